#pragma once
// The long game the seeking benchmarks move about in: a sample replicator against a sample
// hunter for 1,000,000 cycles, and the cycles they jump to.
#include "core/FileIo.h"
#include "engine/ReplayRun.h"

#include <cstdint>
#include <string>

namespace zandrel::bench {

constexpr int64_t LongGameCycles = 1'000'000;

inline TReplay RecordLongGame()
{
    TGameSetup game;
    for (const char* name : {"breeder.zrb", "assassin.zrb"}) {
        const std::string path = std::string(ZANDREL_SOURCE_DIR) + "/data/Programs/" + name;
        game.Programs.push_back({path, ReadFileBytes(path, TFileKind::Source)});
    }
    game.Seed = 2026;
    game.Limits = {LongGameCycles, LongGameCycles};
    TRandom random;
    TRoboSim recording(random);
    SetUpGame(recording, game, "bench");
    return RecordGame(recording, game).Replay;
}

// Cycles spread over the long game in an order that jumps back and forth, the same in
// every run.
class TSeekCycles {
public:
    int64_t Next()
    {
        Draw = Draw * 134775813u + 1u;
        return static_cast<int64_t>((uint64_t{Draw} * LongGameCycles) >> 32);
    }

private:
    uint32_t Draw = 1;
};

} // namespace zandrel::bench
