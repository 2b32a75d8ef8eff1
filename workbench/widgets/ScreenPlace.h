#pragma once
// Where a new window goes so that all of it, frame included, is on the screen: moved
// as little as possible from where it was meant to appear.

namespace zandrel::workbench {

// The start of a window `length` long on one axis, moved from `start` into the area;
// a window longer than the area starts with it.
int KeptInside(int start, int length, int areaStart, int areaLength);

} // namespace zandrel::workbench
