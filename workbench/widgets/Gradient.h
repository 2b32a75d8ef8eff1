#pragma once
// Colour arithmetic of the gradient fills. Colours are R + 256 G + 65536 B.
#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel::workbench {

// The colour of column x of a fill from `left` (colour a) to `right` (colour b).
// A rectangle without width takes colour a.
int32_t GradientFillColor(int32_t a, int32_t b, int left, int right, int x);

// Colour k of n steps from `begin` to `end`, as the gradient button paints its bands.
int32_t GradientStepColor(int32_t begin, int32_t end, int k, int n);

// A button caption as drawn: every single "&" removed, "&&" kept as one "&".
std::string StripAccelerators(std::string_view caption);

} // namespace zandrel::workbench
