/*
 * Clamps a window's start on one axis so its whole length fits the area.
 */
#include "workbench/widgets/ScreenPlace.h"

#include <algorithm>

namespace zandrel::workbench {

int KeptInside(int start, int length, int areaStart, int areaLength)
{
    // For example, start 90, length 30 and area 0+100 give min(90, 70) = 70.
    return std::max(std::min(start, areaStart + areaLength - length), areaStart);
}

} // namespace zandrel::workbench
