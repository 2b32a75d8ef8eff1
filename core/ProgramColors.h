#pragma once
// The 16-entry palette of program colours (R + 256 G + 65536 B) and the one
// process-wide lookup through which it is read; the workbench replaces the lookup
// with the colours of its settings.
#include <array>
#include <cstdint>
#include <functional>

namespace zandrel {

constexpr int32_t RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }

constexpr std::array<int32_t, 16> ProgramColors{
    RGB(255, 156, 0), RGB(138, 138, 255), RGB(194, 192, 194), RGB(0, 246, 0),
    RGB(151, 244, 185), RGB(255, 255, 255), RGB(255, 153, 239), RGB(199, 196, 151),
    RGB(81, 138, 160), RGB(183, 79, 0), RGB(255, 156, 0), RGB(138, 138, 255),
    RGB(194, 192, 194), RGB(0, 246, 0), RGB(151, 244, 185), RGB(255, 255, 255)};

using ColorLookup = std::function<int32_t(int index)>;

int32_t ProgramColor(int index);
// An empty lookup restores the palette.
void SetProgramColorLookup(ColorLookup lookup);

} // namespace zandrel
