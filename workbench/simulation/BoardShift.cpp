#include "workbench/simulation/BoardShift.h"

#include "engine/RoboSim.h"

namespace zandrel::workbench {

void ShiftBoard(TRoboSim& sim, int32_t dx, int32_t dy)
{
    const int32_t fields = sim.FieldCount();
    const auto wrap = [fields](int32_t v) { return ((v % fields) + fields) % fields; };
    // All robots leave the board first, so no robot is set down on one not yet moved.
    for (int32_t i = 0; i < sim.RobotCount(); ++i)
        sim.LiftRobot(sim.Robot(i));
    for (int32_t i = 0; i < sim.RobotCount(); ++i) {
        TRobot& robot = sim.Robot(i);
        sim.SetDownRobot(robot, wrap(robot.X + dx), wrap(robot.Y + dy));
    }
}

void CentreField(TRoboSim& sim, int32_t x, int32_t y)
{
    const int32_t half = sim.FieldCount() / 2;
    ShiftBoard(sim, half - x, half - y);
}

} // namespace zandrel::workbench
