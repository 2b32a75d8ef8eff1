#pragma once
// One simulation of a tournament pairing, played to its end without drawing: a fresh
// simulation with the run's option set and a generator of its own, the pairing's first
// program loaded first, then cycles until an end notification, a stop request or the
// cycle limit.
#include "engine/RoboSim.h"
#include "tournament/TourField.h"
#include "tournament/TourPairing.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace zandrel {

struct TTourSimulationHooks {
    // Before the cycles that start at Time 0, 50, 100, ...: where the window updates its
    // status labels and lets pending input through.
    std::function<void(const TRoboSim& sim)> EveryFiftyCycles;
    // Once the cycles have ended, with the outcome (NoOutcome, TieOutcome, 0 or 1).
    std::function<void(const TRoboSim& sim, int32_t result)> Ended;
    // Read after every cycle; when set the simulation ends there, and counts only an
    // outcome that its end notifications reported before.
    const std::atomic<bool>* Stop = nullptr;
};

// A stop flag that may be absent.
inline bool StopFlagRaised(const std::atomic<bool>* stop)
{
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// 0 or less: no limit, the simulation ends only by notification or Stop.
// Returns the outcome; internal errors of the engine pass to the caller.
int32_t PlayTourSimulation(const TTourField& field, const TTourPairing& pairing, uint32_t seed, int64_t maxCycles,
                           const TTourSimulationHooks& hooks);

} // namespace zandrel
