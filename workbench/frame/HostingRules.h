#pragma once
// The arithmetic of the hosted-window toolbar: where buttons go, which window becomes
// active when one closes, and how far the toolbar may scroll.
#include <cstdint>

namespace zandrel::workbench {

constexpr int ToolbarButtonWidth = 69;
constexpr int ToolbarButtonHeight = 21;
constexpr int ToolbarButtonPitch = 78;
constexpr int ToolbarScrollStep = 30;
constexpr int ToolbarScrollIntervalMs = 30;

constexpr int ToolbarButtonLeft(int index) { return index * ToolbarButtonPitch; }

// The inner toolbar panel holding `count` buttons.
constexpr int ToolbarWidth(int count) { return count * ToolbarButtonPitch - 5; }

// After closing window `closed` of `countBefore` windows: the window now at the same
// index, or the one before it when the last one closed, or -1 when none is left.
int ActiveIndexAfterClose(int closed, int countBefore);

// The inner panel's left edge after one scroll step, never beyond either end:
// 0 at the start, outer − inner at the end. Scrolling left moves towards the start.
int ScrolledToolbarLeft(int left, bool towardsStart, int innerWidth, int outerWidth);

constexpr bool ToolbarNeedsScrolling(int innerWidth, int outerWidth) { return innerWidth > outerWidth; }

// The status line clears 700 ms + 8 ms per character after it was set.
constexpr int StatusClearIntervalMs(int64_t textLength) { return static_cast<int>(700 + 8 * textLength); }

} // namespace zandrel::workbench
