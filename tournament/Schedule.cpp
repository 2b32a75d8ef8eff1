/*
 * Builds the pairings of a schedule and maps a 1-based simulation number to its pass and pairing.
 */
#include "tournament/Schedule.h"

#include <cstddef>

namespace zandrel {

int32_t PairingCount(TTourSchedule schedule, int32_t programCount)
{
    const int32_t n = programCount;
    if (n < 2)
        return 0;
    if (schedule == TTourSchedule::FirstVsAll)
        return n - 1;
    // This is n(n-1)/2 with the even factor halved first: n = 5 gives 2 * 5 = 10, and n = 4 gives
    // 2 * 3 = 6.
    return (n / 2) * (2 * ((n + 1) / 2) - 1);
}

std::vector<TTourPairing> BuildPairings(TTourSchedule schedule, int32_t programCount)
{
    std::vector<TTourPairing> pairings;
    pairings.reserve(static_cast<std::size_t>(PairingCount(schedule, programCount)));
    if (programCount < 2)
        return pairings;
    // FirstVsAll stops after first = 0, which leaves only the n - 1 pairings of program 0.
    const int32_t lastFirst = schedule == TTourSchedule::FirstVsAll ? 0 : programCount - 2;
    for (int32_t first = 0; first <= lastFirst; ++first)
        for (int32_t second = first + 1; second < programCount; ++second)
            pairings.push_back(TTourPairing{first, second});
    return pairings;
}

int64_t SimulationTotal(int32_t count, int32_t pairingCount)
{
    return static_cast<int64_t>(count) * pairingCount;
}

TScheduledSimulation SimulationAt(int32_t number, int32_t pairingCount)
{
    // With 3 pairings, number 7 gives index 6, which is pass 3, pairing 0. pairingCount must be
    // above 0.
    const int32_t index = number - 1;
    return {number, index / pairingCount + 1, index % pairingCount};
}

} // namespace zandrel
