#include "engine/ReplaySeeker.h"

#include "engine/ReplayRun.h"
#include "engine/StateSignature.h"

#include <algorithm>

namespace zandrel {

TReplaySeeker::TReplaySeeker(TRoboSim& sim, const TReplay& replay, const std::string& where)
    : Sim(sim), Checkpoints(replay.Checkpoints), DrawStates(replay.Game.DrawStates)
{
    SetUpGame(sim, replay.Game, where);
    Check();
    Snapshots.emplace_back(sim);
}

void TReplaySeeker::SeekTo(int64_t cycle)
{
    cycle = std::clamp<int64_t>(cycle, 0, LastCycle());
    // The last snapshot at or before the cycle, when going back or when it lies ahead.
    const size_t from = std::min(static_cast<size_t>(cycle / SnapshotInterval), Snapshots.size() - 1);
    const int64_t snapshotCycle = static_cast<int64_t>(from) * SnapshotInterval;
    if (cycle < Played || snapshotCycle > Played) {
        Snapshots[from].Restore(Sim);
        Played = snapshotCycle;
    }
    PlayTo(cycle);
}

// The cycles a recorded game was played with never end it before its last cycle, so
// plain cycles replay it; notifications stay with whoever watches the simulation.
void TReplaySeeker::PlayTo(int64_t cycle)
{
    cycle = std::min(cycle, LastCycle());
    while (Played < cycle) {
        Sim.Cycle();
        ++Played;
        if (Played % CheckpointInterval == 0 || Played == LastCycle())
            Check();
        SetGeneratorAt(Sim, DrawStates, Played);
        if (Played % SnapshotInterval == 0 && static_cast<size_t>(Played / SnapshotInterval) == Snapshots.size())
            Snapshots.emplace_back(Sim);
    }
}

void TReplaySeeker::Check() const
{
    const TCheckpoint& checkpoint =
        Played == LastCycle() ? Checkpoints.back() : Checkpoints.at(static_cast<size_t>(Played / CheckpointInterval));
    if (checkpoint.Signature != StateSignature(Sim))
        throw EReplayDiverges(Played);
}

} // namespace zandrel
