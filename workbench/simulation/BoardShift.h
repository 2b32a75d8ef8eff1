#pragma once
// Moves every robot of a simulation by the same offset, wrapping around the board:
// the right click that brings a field to the centre.
#include <cstdint>

namespace zandrel {
class TRoboSim;
}

namespace zandrel::workbench {

void ShiftBoard(TRoboSim& sim, int32_t dx, int32_t dy);
// The shift that brings field (x, y) to the centre (half the board size) of the board.
void CentreField(TRoboSim& sim, int32_t x, int32_t y);

} // namespace zandrel::workbench
