#pragma once
// Playing a game from its setup: once to record it (checkpoints taken as it goes) and
// again from a replay (checkpoints compared as it goes). Both set the simulation up
// exactly as `zandrel run` does, so both report what that run reported.
#include "engine/Replay.h"

#include <stdexcept>

namespace zandrel {

// A replay whose game the engine no longer plays the same: "replay diverges at cycle N",
// N being the first cycle at which the difference was seen.
class EReplayDiverges : public std::runtime_error {
public:
    explicit EReplayDiverges(int64_t cycle);
    int64_t Cycle;
};

// Option set, seed, programs in order and start positions, as the run loaded them.
// Throws what loading throws; start positions that do not fit the board are refused
// with an error that begins with `where`.
void SetUpGame(TRoboSim& sim, const TGameSetup& game, const std::string& where);

// Sets the generator where the game's recording set it once `cycle` cycles were played.
void SetGeneratorAt(TRoboSim& sim, const std::vector<TDrawState>& states, int64_t cycle);

struct TRecordedRun {
    TRunResult Result;
    TReplay Replay;
};

// Takes the checkpoint after `played` cycles, the game's last, unless it was taken as a
// regular one.
void AddLastCheckpoint(TReplay& replay, const TRoboSim& sim, int64_t played);

// Plays the set-up simulation to the game's bound, taking the checkpoints.
TRecordedRun RecordGame(TRoboSim& sim, const TGameSetup& game);

// Plays the set-up simulation as the replay was played, stopping after `stopAt` cycles
// when given; throws EReplayDiverges at the first checkpoint that disagrees, and when
// the game ends earlier or goes on longer than the recorded one.
TRunResult PlayReplay(TRoboSim& sim, const TReplay& replay, std::optional<int64_t> stopAt);

} // namespace zandrel
