#pragma once
// Running a simulation headless to its end, as `zandrel run` does, with every
// notification recorded as an event.
#include "engine/RoboSim.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// What happened: a robot's death (with its program and field, a fatal one with its code)
// or the end of the game.
enum class TEventKind { Fatal, DataHunger, Elim, Win, NoneLeft, Timeout };

struct RunEvent {
    int32_t Cycle = 0;
    TEventKind Kind = TEventKind::Fatal;
    std::optional<int32_t> Program;
    std::optional<int32_t> X;
    std::optional<int32_t> Y;
    std::optional<int32_t> Code;
};

enum class RunOutcome { Win, NoneLeft, Timeout, Limit };

struct RunLimits {
    // Exactly this many cycles, whatever is reported; otherwise until the first end
    // notification or MaxCycles.
    std::optional<int64_t> ExactCycles;
    int64_t MaxCycles = 1'000'000;
};

struct RunResult {
    RunOutcome Outcome = RunOutcome::Limit; // the first end notification of the run
    std::optional<int32_t> Winner;          // only with Outcome Win
    std::vector<RunEvent> Events;
};

// Binds the simulation's notifications for the run and cycles it. Internal errors of
// the engine pass to the caller.
RunResult PlaySimulation(TRoboSim& sim, const RunLimits& limits);

const char* OutcomeName(RunOutcome outcome);
// The kind as reports write it: "fatal", "data_hunger", "elim", "win", "none_left", "timeout".
const char* EventKindName(TEventKind kind);

} // namespace zandrel
