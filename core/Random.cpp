/*
 * Holds the workbench's shared generator and seeds generators from the clock.
 */
#include "core/Random.h"

#include <chrono>

namespace zandrel {

TRandom& ProcessRandom()
{
    static TRandom random;
    return random;
}

void SeedFromClock(TRandom& random)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Keeps only the low 32 bits of the microsecond count.
    random.Seed = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

} // namespace zandrel
