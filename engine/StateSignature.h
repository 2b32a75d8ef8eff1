#pragma once
// A 64-bit hash of a simulation's state: time, #Pub, the programs' counters and IDs,
// and every robot with its variables, bank slots and tasks. Two simulations that
// behaved alike hash alike; `zandrel bench` combines these into its signature, so
// that a change of the engine's behaviour shows as a changed signature.
#include "engine/RoboSim.h"

#include <cstdint>
#include <span>

namespace zandrel {

uint64_t StateSignature(const TRoboSim& sim);

// The signatures of several simulations, in their order, as one.
uint64_t CombinedSignature(std::span<const uint64_t> signatures);

} // namespace zandrel
