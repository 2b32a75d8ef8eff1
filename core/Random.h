#pragma once
// The game's random generator: seed <- seed * 134775813 + 1 (mod 2^32); a draw in
// 0..n-1 is the upper 32 bits of the 64-bit product of the new seed and n.
#include <cstdint>

namespace zandrel {

class TRandom {
public:
    TRandom() = default;
    explicit TRandom(uint32_t seed) : Seed(seed) {}

    uint32_t Next(uint32_t n)
    {
        Seed = Seed * 134775813u + 1u;
        return static_cast<uint32_t>((static_cast<uint64_t>(Seed) * n) >> 32);
    }
    // A draw for a signed count as the rules use it (the count taken as unsigned).
    int32_t Draw(int32_t n) { return static_cast<int32_t>(Next(static_cast<uint32_t>(n))); }

    uint32_t Seed = 0;
};

// The one generator the workbench's simulations share.
TRandom& ProcessRandom();
// Seeds a generator from the clock.
void SeedFromClock(TRandom& random);

} // namespace zandrel
