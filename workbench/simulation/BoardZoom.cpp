/*
 * Step and fit arithmetic for the board's square size and its offset in pixels.
 */
#include "workbench/simulation/BoardZoom.h"

#include <algorithm>

namespace zandrel::workbench {

int ZoomIn(int squareSize)
{
    return squareSize < 65 ? squareSize + 4 : squareSize;
}

int ZoomOut(int squareSize)
{
    // Sizes 12..15 go to 12, so zooming out never goes below MinSquareSize.
    return squareSize < 16 ? MinSquareSize : squareSize - 4;
}

int ZoomToFit(int clientWidth, int clientHeight, int cols)
{
    // Zero columns count as one. A 400×300 area with 20 columns gives (300 − 1) / 20 = 14.
    return std::max((std::min(clientWidth, clientHeight) - 1) / std::max(cols, 1), MinSquareSize);
}

int CentredOffset(int box, int grid)
{
    // Box 100 and grid 80: 80 < 94, so the offset is 10 − 3 = 7.
    return grid < box - 6 ? (box - grid) / 2 - 3 : 0;
}

} // namespace zandrel::workbench
