// Going to any cycle of a recorded 1,000,000-cycle game, as the replay window's slider
// does: a sample replicator against a sample hunter, hundreds of robots on the board.
// The snapshots are taken once, before the timing, as the window takes them when the
// game is first played. The target is 0.2 s for any seek.
#include "bench/LongGame.h"
#include "engine/ReplayRun.h"
#include "engine/ReplaySeeker.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace zandrel {
namespace {

using bench::LongGameCycles;

// The long game, recorded and played through once; built at the first use.
struct TSeekGame {
    TSeekGame() : Replay(bench::RecordLongGame())
    {
        Seeker = std::make_unique<TReplaySeeker>(Sim, Replay, "bench");
        Seeker->SeekTo(LongGameCycles);
    }
    TReplay Replay;
    TRandom Random;
    TRoboSim Sim{Random};
    std::unique_ptr<TReplaySeeker> Seeker;
};

TSeekGame& Game()
{
    static TSeekGame game;
    return game;
}

// Cycles spread over the game in an order that jumps back and forth.
void BM_SeekToAnyCycle(benchmark::State& state)
{
    TSeekGame& game = Game();
    bench::TSeekCycles cycles;
    for (auto _ : state) {
        game.Seeker->SeekTo(cycles.Next());
        benchmark::DoNotOptimize(game.Sim.Time);
    }
}
BENCHMARK(BM_SeekToAnyCycle)->Unit(benchmark::kMillisecond);

// One cycle back from the cycle just after a snapshot: the worst case of the button.
void BM_StepBackOneCycle(benchmark::State& state)
{
    TSeekGame& game = Game();
    for (auto _ : state) {
        state.PauseTiming();
        game.Seeker->SeekTo(LongGameCycles / 2 + SnapshotInterval);
        state.ResumeTiming();
        game.Seeker->SeekTo(game.Seeker->Cycle() - 1);
    }
}
BENCHMARK(BM_StepBackOneCycle)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zandrel
