/*
 * Maps a robot count to an image row. For example, count 50 with S = 100 and height 200 gives y =
 * 100 and row 99.
 */
#include "workbench/simulation/HistoryGraph.h"

#include <algorithm>
#include <cmath>

namespace zandrel::workbench {

int HistoryRow(int32_t count, int32_t boardFields, int32_t maxMyBots, int height)
{
    // At least 1, so an empty board or zero MaxMyBots does not divide by zero.
    const double scale = std::max(std::min(boardFields, maxMyBots), 1);
    int y = static_cast<int>(std::lround(count / scale * height));
    y = std::clamp(y, 0, std::max(height - 1, 0));
    return height - y - 1;
}

} // namespace zandrel::workbench
