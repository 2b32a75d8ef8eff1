#pragma once
// The simulation board's square size steps and its place in the scroll box.

namespace zandrel::workbench {

constexpr int MinSquareSize = 12;

// + 4 while below 65.
int ZoomIn(int squareSize);
// − 4, or 12 from below 16.
int ZoomOut(int squareSize);
// The largest square size that shows all columns in the smaller side of the client
// area, at least 12.
int ZoomToFit(int clientWidth, int clientHeight, int cols);
// The grid's offset on one axis: centred, 3 pixels up/left, while it is smaller than
// the box by more than 6 pixels; else 0.
int CentredOffset(int box, int grid);

} // namespace zandrel::workbench
