// Robot steps per second of the simulation engine: a full 16 x 16 board of busy
// robots, 128 x 128 boards with thousands of busy or mostly waiting robots, and one
// robot with many tasks.
#include "engine/RoboSim.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zandrel {
namespace {

// Scans, counts, compares and turns without end; never crosses the elimination trigger.
const char* const BusyProgram = R"(name Busy
bank Main
@loop
scan #1
add #2, 1
turn #1
comp #2, 40
jump @loop
set #2, 0
move
jump @loop
)";

// Waits most of its time: the engine's cost should follow the instructions carried out.
const char* const WaitingProgram = R"(name Waiting
bank Main
@loop
sleep 40
scan #1
turn 1
jump @loop
)";

// Every task of the robot runs this bank.
const char* const TaskProgram = R"(name Tasks
bank Main
sleep 2000
bank Worker
add #1, 1
sub #1, 1
jump -2
)";

class TBenchSim {
public:
    explicit TBenchSim(int32_t fields) : Sim(Random)
    {
        Random.Seed = 2026;
        Sim.OptionSet.Fields = fields;
        Sim.OptionSet.FirstRobotMobile = true;
    }

    void Load(const char* source)
    {
        const auto file = std::filesystem::temp_directory_path() / "zandrel_engine_bench.zrb";
        std::ofstream(file) << source;
        Sim.LoadProgram(file.string());
        std::filesystem::remove(file);
    }

    // Active, mobile copies of the first robot on every `spacing`-th field still free,
    // up to `limit` robots.
    void Fill(int32_t spacing, int32_t limit = BoardSize * BoardSize)
    {
        const std::vector<BankRef> banks = Sim.Robot(0).Banks;
        for (int32_t x = 0; x < Sim.FieldCount(); x += spacing)
            for (int32_t y = 0; y < Sim.FieldCount() && Sim.RobotCount() < limit; y += spacing)
                if (!Sim.RobotAt(x, y))
                    Sim.AddRobot(x, y, 0, 2, 0, banks, true, static_cast<uint8_t>((x + y) % 4)).SetActive(1);
    }

    void Run(benchmark::State& state)
    {
        int64_t steps = 0;
        for (auto _ : state) {
            Sim.Cycle();
            steps += Sim.RobotCount();
        }
        state.counters["robots"] = Sim.RobotCount();
        state.counters["robot_steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    }

    TRandom Random;
    TRoboSim Sim;
};

void BusyBoard16(benchmark::State& state)
{
    TBenchSim bench(16);
    bench.Load(BusyProgram);
    bench.Fill(1);
    bench.Run(state);
}
BENCHMARK(BusyBoard16);

void LargeBoard128(benchmark::State& state)
{
    TBenchSim bench(128);
    bench.Load(BusyProgram);
    bench.Fill(2);
    bench.Run(state);
}
BENCHMARK(LargeBoard128);

void Board128With4000Robots(benchmark::State& state, const char* program)
{
    TBenchSim bench(128);
    bench.Load(program);
    bench.Fill(2, 4000);
    bench.Run(state);
}
BENCHMARK_CAPTURE(Board128With4000Robots, Busy, BusyProgram);
BENCHMARK_CAPTURE(Board128With4000Robots, Waiting, WaitingProgram);

void RobotWithManyTasks(benchmark::State& state)
{
    const auto tasks = static_cast<int32_t>(state.range(0));
    TBenchSim bench(16);
    bench.Sim.OptionSet.MaxTasks = tasks;
    bench.Sim.OptionSet.EnableElim = false;
    bench.Load(TaskProgram);
    TRobot& robot = bench.Sim.Robot(0);
    for (int32_t t = 1; t < tasks; ++t)
        robot.Tasks.emplace_back(uint8_t{0}, 2, 1);
    int64_t visits = 0;
    for (auto _ : state) {
        bench.Sim.Cycle();
        visits += robot.TaskCount();
    }
    state.counters["task_visits/s"] = benchmark::Counter(static_cast<double>(visits), benchmark::Counter::kIsRate);
}
BENCHMARK(RobotWithManyTasks)->Arg(10)->Arg(1000);

} // namespace
} // namespace zandrel
