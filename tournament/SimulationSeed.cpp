/*
 * Derives each simulation's seed by mixing the run seed with the simulation number, and draws a
 * run seed from the clock.
 */
#include "tournament/SimulationSeed.h"

#include "core/Random.h"

namespace zandrel {

uint32_t SimulationSeed(uint32_t runSeed, int32_t number)
{
    // The number's bits fill the low half unchanged, negative numbers included.
    uint64_t z = (static_cast<uint64_t>(runSeed) << 32) | static_cast<uint32_t>(number);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z >> 32);
}

uint32_t ClockRunSeed()
{
    TRandom clock;
    SeedFromClock(clock);
    return clock.Seed;
}

} // namespace zandrel
