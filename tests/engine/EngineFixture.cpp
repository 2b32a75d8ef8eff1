/*
 * Sets up the engine fixture. The constructor fixes the generator's seed and routes every
 * simulation notification into Events, stamped with the cycle it came in. The helpers write source
 * files, load them as programs placed on a chosen field, run cycles and filter the recorded
 * events.
 */
#include "EngineFixture.h"

namespace zandrel::test {

// This lets gtest print events in failure messages.
std::ostream& operator<<(std::ostream& out, const TEvent& event)
{
    return out << "{cycle " << event.Cycle << ", " << event.Kind << ", program " << event.Program << ", code "
               << event.Code << "}";
}

EngineTest::EngineTest()
{
    Random.Seed = 4711;
    // Each event is stamped with Sim.Time at the moment the notification fires. The program is -1
    // when no robot is involved.
    const auto record = [this](std::string kind, const TRobot* robot, int32_t code) {
        Events.push_back({Sim.Time, std::move(kind), robot ? robot->Program() : -1, code});
    };
    Sim.OnWin = [this](TRoboSim&, int32_t program) { Events.push_back({Sim.Time, "win", program, 0}); };
    Sim.OnNoProgramLeft = [record](TRoboSim&) { record("none_left", nullptr, 0); };
    Sim.OnTimeout = [record](TRoboSim&) { record("timeout", nullptr, 0); };
    Sim.OnDataHunger = [record](TRobot& robot) { record("data_hunger", &robot, 0); };
    Sim.OnElim = [record](TRobot& robot) { record("elim", &robot, 0); };
    Sim.OnFatalError = [record](TRoboSim&, TRobot& robot, int32_t code) { record("fatal", &robot, code); };
    Sim.OnRobotRemoved = [record](TRoboSim&, TRobot& robot) { record("removed", &robot, 0); };
}

std::string EngineTest::WriteFile(const std::string& name, std::string_view text)
{
    return Folder.Write(name, std::string(text)).string();
}

TRobot& EngineTest::Load(std::string_view source, int32_t x, int32_t y, uint8_t direction)
{
    // The program count before loading equals the index the new program receives.
    const int32_t index = Sim.ProgramCount();
    Sim.LoadProgram(WriteFile("program" + std::to_string(index) + ".zrb", source));
    // This assumes the load appends the program's first robot at the end of the robot list; the
    // next line checks the program index.
    TRobot& robot = Sim.Robot(Sim.RobotCount() - 1);
    EXPECT_EQ(robot.Program(), index);
    // A robot already on the target field is moved to the new robot's field first, so the move
    // below finds (x, y) free.
    if (TRobot* other = Sim.RobotAt(x, y); other && other != &robot)
        Sim.MoveRobot(*other, robot.X, robot.Y);
    Sim.MoveRobot(robot, x, y);
    // Only the first task's direction is set.
    robot.Tasks.front().Direction = direction;
    return robot;
}

void EngineTest::Cycles(int count)
{
    for (int i = 0; i < count; ++i)
        Sim.Cycle();
}

std::vector<TEvent> EngineTest::EventsOf(std::string_view kind) const
{
    std::vector<TEvent> found;
    for (const TEvent& event : Events)
        if (kind.empty() || event.Kind == kind)
            found.push_back(event);
    return found;
}

} // namespace zandrel::test
