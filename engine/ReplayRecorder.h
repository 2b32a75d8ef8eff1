#pragma once
// Recording a game as the workbench plays it. Its simulations draw from one shared
// generator, so the seed alone does not tell what this game drew: before each cycle the
// recorder notes the generator whenever something else moved it since this game's last
// cycle (another simulation, or a program loaded elsewhere). Replaying sets it there.
#include "engine/Replay.h"

#include <cstdint>

namespace zandrel {

class TReplayRecorder {
public:
    // At cycle 0 of the simulation, which `game` (programs, option set, loads, start
    // positions) set up; limits and generator settings are filled in here. Throws
    // std::runtime_error saying why when setting the game up again from `game` gives
    // another state than the simulation's (a program file changed since it was loaded).
    TReplayRecorder(TRoboSim& sim, TGameSetup game);

    void BeforeCycle(TRoboSim& sim);
    void AfterCycle(TRoboSim& sim);
    // No further cycle is recorded; the replay ends with the cycle played last.
    void End(const TRoboSim& sim);

    bool Ended() const { return FEnded; }
    int64_t Cycles() const { return Played; }
    // The game from cycle 0 to the last recorded cycle, which the simulation is at
    // unless the recording ended.
    TReplay Replay(const TRoboSim& sim) const;

private:
    TReplay Recorded;
    int64_t Played = 0;
    bool SeedKnown = false;
    uint32_t SeedAfter = 0;
    bool FEnded = false;
};

} // namespace zandrel
