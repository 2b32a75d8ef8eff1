/*
 * Sets a simulation up from a TGameSetup and plays it, either recording checkpoints or comparing
 * them against a replay's. SetUpGame fixes the one setup order: option set, seed, programs,
 * optional reset, start positions, then workbench counters and generator. During play a per-cycle
 * callback takes or checks state signatures and, for replays, restores the generator at each
 * recorded draw state.
 */
#include "engine/ReplayRun.h"

#include "engine/StateSignature.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel {

EReplayDiverges::EReplayDiverges(int64_t cycle)
    : std::runtime_error(fmt::format("replay diverges at cycle {}", cycle)), Cycle(cycle)
{
}

namespace {

// Each program loaded with the generator and the bank serial counter it was loaded with
// in the workbench, or one after the other from the seed.
void LoadPrograms(TRoboSim& sim, const TGameSetup& game)
{
    for (size_t p = 0; p < game.Programs.size(); ++p) {
        if (game.Workbench) {
            // at() throws if Loads has fewer entries than Programs.
            const TProgramLoad& load = game.Workbench->Loads.at(p);
            sim.Random().Seed = load.Seed;
            sim.BankSerial = load.BankSerial;
        }
        sim.LoadProgramBytes(game.Programs[p].Name, game.Programs[p].Bytes);
    }
}

// Start positions follow a reset; a workbench game was reset from its own seed.
void ResetForStart(TRoboSim& sim, const TGameSetup& game)
{
    // Workbench games reset only with a reset seed; other games reset only when they have start
    // positions.
    if (game.Workbench ? !game.Workbench->ResetSeed : !game.Positions)
        return;
    if (game.Workbench)
        sim.Random().Seed = *game.Workbench->ResetSeed;
    sim.Reset();
}

} // namespace

void SetUpGame(TRoboSim& sim, const TGameSetup& game, const std::string& where)
{
    if (game.OptionSet)
        sim.OptionSet.LoadFromBytes(game.OptionSet->Name, game.OptionSet->Bytes);
    // After the simulation seeded itself from the clock and before anything draws.
    sim.Random().Seed = game.Seed;
    // Positions are checked against the field count before any program is loaded.
    std::vector<TStartPosition> positions;
    if (game.Positions)
        for (const TStartPosition& position : *game.Positions)
            AddStartPosition(positions, position, sim.FieldCount(),
                             fmt::format("{}: start position {}", where, positions.size() + 1));
    LoadPrograms(sim, game);
    ResetForStart(sim, game);
    if (game.Positions)
        ApplyStartPositions(sim, positions);
    if (game.Workbench) {
        sim.BankSerial = game.Workbench->BankSerial;
        sim.Steps = game.Workbench->Steps;
        // Restores the counters and generator as they stood at cycle 0, undoing what loading and
        // the reset changed.
        sim.Random().Seed = game.Seed;
    }
    // A draw state at cycle 0 overrides the seed before the first cycle.
    SetGeneratorAt(sim, game.DrawStates, 0);
}

void SetGeneratorAt(TRoboSim& sim, const std::vector<TDrawState>& states, int64_t cycle)
{
    // Binary search over cycle-sorted DrawStates; only an exact cycle match changes the seed, so
    // calling this every cycle leaves other cycles untouched.
    const auto state = std::lower_bound(states.begin(), states.end(), cycle,
                                        [](const TDrawState& each, int64_t at) { return each.Cycle < at; });
    if (state != states.end() && state->Cycle == cycle)
        sim.Random().Seed = state->Seed;
}

TRecordedRun RecordGame(TRoboSim& sim, const TGameSetup& game)
{
    TReplay replay{game, {{0, StateSignature(sim)}}};
    int64_t played = 0;
    TRunResult result = PlaySimulation(sim, game.Limits, [&](int64_t cycle) {
        // The last cycle seen is where the final checkpoint goes.
        played = cycle;
        if (cycle % CheckpointInterval == 0)
            replay.Checkpoints.push_back({cycle, StateSignature(sim)});
    });
    AddLastCheckpoint(replay, sim, played);
    return {std::move(result), std::move(replay)};
}

void AddLastCheckpoint(TReplay& replay, const TRoboSim& sim, int64_t played)
{
    // Needs a non-empty list; at played 2000 nothing is added, since the regular checkpoint is
    // already there.
    if (replay.Checkpoints.back().Cycle != played)
        replay.Checkpoints.push_back({played, StateSignature(sim)});
}

namespace {

// Compares the simulation with the replay's checkpoints in cycle order.
class TCheckpointCheck {
public:
    TCheckpointCheck(const TRoboSim& sim, const std::vector<TCheckpoint>& checkpoints)
        : Sim(sim), Checkpoints(checkpoints)
    {
    }
    int64_t LastCycle() const { return Checkpoints.back().Cycle; }
    void At(int64_t cycle)
    {
        // A cycle past the last checkpoint means this game outran the recording.
        if (cycle > LastCycle())
            throw EReplayDiverges(cycle); // the recorded game had ended before
        if (Checkpoints[Next].Cycle != cycle)
            return;
        if (Checkpoints[Next].Signature != StateSignature(Sim))
            throw EReplayDiverges(cycle);
        // Next stays on the last checkpoint once reached, so Checkpoints[Next] stays in range.
        Next = std::min(Next + 1, Checkpoints.size() - 1);
    }

private:
    const TRoboSim& Sim;
    const std::vector<TCheckpoint>& Checkpoints;
    size_t Next = 0;
};

TRunLimits StoppedAt(TRunLimits limits, std::optional<int64_t> stopAt)
{
    if (stopAt) {
        // stopAt only ever shortens the bound.
        limits.MaxCycles = std::min(limits.MaxCycles, *stopAt);
        if (limits.ExactCycles)
            limits.ExactCycles = std::min(*limits.ExactCycles, *stopAt);
    }
    return limits;
}

} // namespace

TRunResult PlayReplay(TRoboSim& sim, const TReplay& replay, std::optional<int64_t> stopAt)
{
    TCheckpointCheck check(sim, replay.Checkpoints);
    check.At(0);
    int64_t played = 0;
    TRunResult result = PlaySimulation(sim, StoppedAt(replay.Game.Limits, stopAt), [&](int64_t cycle) {
        played = cycle;
        check.At(cycle);
        SetGeneratorAt(sim, replay.Game.DrawStates, cycle);
    });
    // The recorded game went on where this one ended.
    if (played < check.LastCycle() && played != stopAt)
        throw EReplayDiverges(played);
    return result;
}

} // namespace zandrel
