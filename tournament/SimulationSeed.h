#pragma once
// The seed of each simulation of a headless run. Every simulation draws from a
// generator of its own, seeded from the run's seed and the simulation's number, so
// that a run gives the same results however its simulations are spread over threads.
#include <cstdint>

namespace zandrel {

// The upper 32 bits of the SplitMix64 finaliser applied to (runSeed << 32 | number):
// neighbouring numbers and neighbouring run seeds give unrelated seeds.
uint32_t SimulationSeed(uint32_t runSeed, int32_t number);

// A run seed from the clock, for runs that were given none.
uint32_t ClockRunSeed();

} // namespace zandrel
