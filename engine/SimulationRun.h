#pragma once
// Running a simulation headless to its end, as `zandrel run` does, with every
// notification recorded as an event when the caller wants the list.
#include "engine/RoboSim.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// What happened: a robot's death (with its program and field, a fatal one with its code)
// or the end of the game.
enum class TEventKind { Fatal, DataHunger, Elim, Win, NoneLeft, Timeout };

struct TRunEvent {
    int32_t Cycle = 0;
    TEventKind Kind = TEventKind::Fatal;
    std::optional<int32_t> Program;
    std::optional<int32_t> X;
    std::optional<int32_t> Y;
    std::optional<int32_t> Code;
};

enum class TRunOutcome { Win, NoneLeft, Timeout, Limit };

struct TRunLimits {
    // Exactly this many cycles, whatever is reported; otherwise until the first end
    // notification or MaxCycles.
    std::optional<int64_t> ExactCycles;
    int64_t MaxCycles = 1'000'000;
    // Without the list, TRunResult::Events stays empty and a long run holds constant memory.
    bool KeepEvents = true;
};

struct TRunResult {
    TRunOutcome Outcome = TRunOutcome::Limit; // the first end notification of the run
    std::optional<int32_t> Winner;          // only with Outcome Win
    std::vector<TRunEvent> Events;
};

// Called after every cycle with the number of cycles played so far; it may end the
// run by throwing.
using CycleObserver = std::function<void(int64_t cyclesDone)>;

// Binds the simulation's notifications for the run and cycles it. Internal errors of
// the engine pass to the caller.
TRunResult PlaySimulation(TRoboSim& sim, const TRunLimits& limits, const CycleObserver& afterCycle = {});

const char* OutcomeName(TRunOutcome outcome);
// The kind as reports write it: "fatal", "data_hunger", "elim", "win", "none_left", "timeout".
const char* EventKindName(TEventKind kind);

} // namespace zandrel
