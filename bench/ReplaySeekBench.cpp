// Going to any cycle of a recorded 1,000,000-cycle game, as the replay window's slider
// does: a sample replicator against a sample hunter, hundreds of robots on the board.
// The snapshots are taken once, before the timing, as the window takes them when the
// game is first played. The target is 0.2 s for any seek.
#include "engine/ReplayRun.h"
#include "engine/ReplaySeeker.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace zandrel {
namespace {

constexpr int64_t GameCycles = 1'000'000;

TGameFile Sample(const std::string& name)
{
    const std::string path = std::string(ZANDREL_SOURCE_DIR) + "/data/Programs/" + name;
    std::ifstream in(path, std::ios::binary);
    return {path, std::string(std::istreambuf_iterator<char>(in), {})};
}

// The game, recorded and played through once; built at the first use.
struct TSeekGame {
    TSeekGame()
    {
        TGameSetup game;
        game.Programs = {Sample("breeder.zrb"), Sample("assassin.zrb")};
        game.Seed = 2026;
        game.Limits = {GameCycles, GameCycles};
        {
            TRandom random;
            TRoboSim recording(random);
            SetUpGame(recording, game, "bench");
            Replay = RecordGame(recording, game).Replay;
        }
        Seeker = std::make_unique<TReplaySeeker>(Sim, Replay, "bench");
        Seeker->SeekTo(GameCycles);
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
    uint32_t draw = 1;
    for (auto _ : state) {
        draw = draw * 134775813u + 1u;
        game.Seeker->SeekTo(static_cast<int64_t>((uint64_t{draw} * GameCycles) >> 32));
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
        game.Seeker->SeekTo(GameCycles / 2 + SnapshotInterval);
        state.ResumeTiming();
        game.Seeker->SeekTo(game.Seeker->Cycle() - 1);
    }
}
BENCHMARK(BM_StepBackOneCycle)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zandrel
