/*
 * Builds a TReplay while the workbench plays. The constructor fixes the setup at the simulation's
 * current state. BeforeCycle and AfterCycle, called around each cycle, note outside generator
 * changes and take checkpoints until End. Replay returns a copy with a final checkpoint and an
 * exact bound at any point.
 */
#include "engine/ReplayRecorder.h"

#include "engine/ReplayRun.h"
#include "engine/StateSignature.h"

#include <stdexcept>

namespace zandrel {
namespace {

// Replays the setup into a fresh simulation and compares option sets and state signatures, so a
// recording whose setup would not reproduce cycle 0 is refused at once.
void CheckSetsUpAgain(const TRoboSim& sim, const TGameSetup& game)
{
    TRandom random;
    TRoboSim again(random);
    SetUpGame(again, game, "the game");
    if (again.OptionSet != sim.OptionSet || StateSignature(again) != StateSignature(sim))
        throw std::runtime_error("its start cannot be set up again from the program files as they are now "
                                 "(one changed since it was loaded, or the game was changed by hand)");
}

} // namespace

TReplayRecorder::TReplayRecorder(TRoboSim& sim, TGameSetup game)
{
    if (!game.Workbench)
        game.Workbench.emplace();
    game.Workbench->BankSerial = sim.BankSerial;
    game.Workbench->Steps = sim.Steps;
    game.Seed = sim.Random().Seed;
    // Draw states from any earlier recording would not belong to this one.
    game.DrawStates.clear();
    CheckSetsUpAgain(sim, game);
    Recorded.Game = std::move(game);
    Recorded.Checkpoints = {{0, StateSignature(sim)}};
}

void TReplayRecorder::BeforeCycle(TRoboSim& sim)
{
    if (FEnded)
        return;
    const uint32_t seed = sim.Random().Seed;
    // The seed at cycle 0 is part of the setup.
    if (SeedKnown ? seed != SeedAfter : seed != Recorded.Game.Seed)
        Recorded.Game.DrawStates.push_back({Played, seed});
    SeedKnown = true;
}

void TReplayRecorder::AfterCycle(TRoboSim& sim)
{
    if (FEnded)
        return;
    ++Played;
    SeedAfter = sim.Random().Seed;
    // Played counts completed cycles, so checkpoint 1000 is taken after the thousandth cycle.
    if (Played % CheckpointInterval == 0)
        Recorded.Checkpoints.push_back({Played, StateSignature(sim)});
}

void TReplayRecorder::End(const TRoboSim& sim)
{
    if (FEnded)
        return;
    AddLastCheckpoint(Recorded, sim, Played);
    FEnded = true;
}

TReplay TReplayRecorder::Replay(const TRoboSim& sim) const
{
    TReplay replay = Recorded;
    if (!FEnded)
        AddLastCheckpoint(replay, sim, Played);
    // The bound becomes exact at the cycles played, so the replay must run exactly that long.
    replay.Game.Limits = {Played, Played};
    return replay;
}

} // namespace zandrel
