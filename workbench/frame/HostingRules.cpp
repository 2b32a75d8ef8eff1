/*
 * Pure helpers for the host toolbar: which window follows a closed one, and a scroll position
 * clamped to the panel.
 */
#include "workbench/frame/HostingRules.h"

#include <algorithm>

namespace zandrel::workbench {

int ActiveIndexAfterClose(int closed, int countBefore)
{
    const int countAfter = countBefore - 1;
    if (countAfter <= 0)
        return -1;
    // Closing index 2 of 3 leaves two windows and picks 1; closing index 0 of 3 picks 0.
    return std::min(closed, countAfter - 1);
}

int ScrolledToolbarLeft(int left, bool towardsStart, int innerWidth, int outerWidth)
{
    const int lowest = std::min(0, outerWidth - innerWidth);
    const int moved = towardsStart ? left + ToolbarScrollStep : left - ToolbarScrollStep;
    return std::clamp(moved, lowest, 0);
}

} // namespace zandrel::workbench
