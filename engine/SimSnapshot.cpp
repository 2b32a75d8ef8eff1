#include "engine/SimSnapshot.h"

namespace zandrel {

// The copies hold their counters as they stand at `clock`, are visited every cycle and
// watched by nobody: a debugger watching a robot may be gone when the copy comes back.
std::vector<std::unique_ptr<TRobot>> TSimSnapshot::CopiedRobots(const std::vector<std::unique_ptr<TRobot>>& robots,
                                                                int64_t clock)
{
    std::vector<std::unique_ptr<TRobot>> copies;
    copies.reserve(robots.size());
    for (const auto& robot : robots) {
        auto copy = std::unique_ptr<TRobot>(new TRobot(*robot));
        if (copy->Parked)
            copy->CatchUp(clock);
        copy->LeaveParking();
        copy->Due = -1;
        copy->OnChange = nullptr;
        copy->OnBankChange = nullptr;
        copy->OnInstrFetched = nullptr;
        copies.push_back(std::move(copy));
    }
    return copies;
}

TSimSnapshot::TSimSnapshot(const TRoboSim& sim)
    : Robots(CopiedRobots(sim.Robots, sim.Clock)), Counts(sim.Counts), LastCounts(sim.LastCounts), LiveCounts(sim.LiveCounts),
      SimTime(sim.Time), Pub(sim.Pub), Steps(sim.Steps), Finished(sim.Finished), Seed(sim.Rng->Seed),
      BankSerial(sim.BankSerial)
{
    for (size_t i = 0; i < sim.Robots.size(); ++i) {
        const TRobot& robot = *sim.Robots[i];
        if (sim.Board.At(robot.X, robot.Y) == &robot)
            Fields.emplace_back(static_cast<int32_t>(i), robot.X * BoardSize + robot.Y);
    }
}

void TSimSnapshot::Restore(TRoboSim& sim) const
{
    sim.StopFiling();
    sim.Robots = CopiedRobots(Robots, sim.Clock);
    // The option set may have changed since the snapshot was taken.
    sim.ForgetFixedTimes();
    sim.ParkedRobots = 0;
    sim.CountingRobots = 0;
    sim.Walk = {};
    sim.Board.Clear();
    for (const auto& [index, field] : Fields)
        sim.Board.Put(field / BoardSize, field % BoardSize, sim.Robots[static_cast<size_t>(index)].get());
    sim.Counts = Counts;
    sim.LastCounts = LastCounts;
    sim.LiveCounts = LiveCounts;
    sim.Time = SimTime;
    sim.Pub = Pub;
    sim.Steps = Steps;
    sim.Finished = Finished;
    sim.Rng->Seed = Seed;
    sim.BankSerial = BankSerial;
}

} // namespace zandrel
