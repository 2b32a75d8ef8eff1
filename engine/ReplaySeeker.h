#pragma once
// A replay watched at will: any cycle of the game, forwards or back. Snapshots are
// taken every SnapshotInterval cycles as the game is first played, so going to a cycle
// restores the last snapshot before it and replays at most one interval. Checkpoints
// are compared whenever the game passes one.
#include "engine/Replay.h"
#include "engine/SimSnapshot.h"

#include <cstdint>
#include <vector>

namespace zandrel {

constexpr int64_t SnapshotInterval = 2000;

class TReplaySeeker {
public:
    // Sets the game up in the simulation (which draws from its own generator); throws
    // what SetUpGame throws, and EReplayDiverges when cycle 0 disagrees.
    TReplaySeeker(TRoboSim& sim, const TReplay& replay, const std::string& where);

    int64_t Cycle() const { return Played; }
    int64_t LastCycle() const { return Checkpoints.back().Cycle; }
    // Cycles kept within 0..LastCycle. Throws EReplayDiverges.
    void SeekTo(int64_t cycle);
    // Plays on cycle by cycle up to `cycle` (at most LastCycle) and never restores a
    // snapshot, so whoever watches the simulation sees every cycle. Throws EReplayDiverges.
    void PlayTo(int64_t cycle);

private:
    void Check() const;

    TRoboSim& Sim;
    std::vector<TCheckpoint> Checkpoints;
    std::vector<TDrawState> DrawStates;
    std::vector<TSimSnapshot> Snapshots; // at cycles 0, SnapshotInterval, ...
    int64_t Played = 0;
};

} // namespace zandrel
