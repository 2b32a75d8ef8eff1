/*
 * Tests the schedule arithmetic. BuildPairings lists pairs in a fixed order: the first program
 * against each other for FirstVsAll, and every pair once in index order for EachVsAll.
 * PairingCount must agree with that list. SimulationTotal multiplies passes by pairings in 64
 * bits, and SimulationAt maps a 1-based simulation number to its pass and pairing index.
 */
#include "tournament/Schedule.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace zandrel {
namespace {

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

Pairs PairsOf(TTourSchedule schedule, int32_t n)
{
    Pairs pairs;
    for (const TTourPairing& pairing : BuildPairings(schedule, n)) {
        // New pairings start with no wins and no ties.
        EXPECT_EQ(pairing.FirstWins + pairing.SecondWins + pairing.Ties, 0);
        pairs.emplace_back(pairing.FirstIndex, pairing.SecondIndex);
    }
    return pairs;
}

TEST(Schedule, PairingOrderOfBothSchedules)
{
    struct TCase {
        TTourSchedule Schedule;
        int32_t Programs;
        Pairs Expected;
    };
    const std::vector<TCase> cases = {
        {TTourSchedule::FirstVsAll, 0, {}},
        {TTourSchedule::FirstVsAll, 1, {}},
        {TTourSchedule::FirstVsAll, 2, {{0, 1}}},
        {TTourSchedule::FirstVsAll, 5, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {TTourSchedule::EachVsAll, 1, {}},
        {TTourSchedule::EachVsAll, 2, {{0, 1}}},
        {TTourSchedule::EachVsAll, 3, {{0, 1}, {0, 2}, {1, 2}}},
        {TTourSchedule::EachVsAll, 4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(PairsOf(c.Schedule, c.Programs), c.Expected) << c.Programs << " programs";
        EXPECT_EQ(PairingCount(c.Schedule, c.Programs), static_cast<int32_t>(c.Expected.size()));
    }
}

TEST(Schedule, EachAgainstAllCountIsEveryPairOnce)
{
    for (int32_t n = 0; n <= 60; ++n) {
        // n(n - 1)/2 each-against-all pairs; for n = 60 that is 1770, checked against both
        // PairingCount and the built list.
        EXPECT_EQ(PairingCount(TTourSchedule::EachVsAll, n), n < 2 ? 0 : n * (n - 1) / 2) << n;
        EXPECT_EQ(BuildPairings(TTourSchedule::EachVsAll, n).size(), static_cast<size_t>(n < 2 ? 0 : n * (n - 1) / 2));
    }
}

// Three programs each against all, two passes: numbered 1..6 pass by pass.
TEST(Schedule, SimulationsGoPassByPassThroughTheSchedule)
{
    const std::vector<TTourPairing> pairings = BuildPairings(TTourSchedule::EachVsAll, 3);
    const auto count = static_cast<int32_t>(pairings.size());
    // Two passes of three pairings make 6 simulations.
    ASSERT_EQ(SimulationTotal(2, count), 6);
    const Pairs expectedPairs = {{0, 1}, {0, 2}, {1, 2}, {0, 1}, {0, 2}, {1, 2}};
    const std::vector<int32_t> expectedPasses = {1, 1, 1, 2, 2, 2};
    for (int32_t number = 1; number <= 6; ++number) {
        // Worked case: number 4 is pass 2 with pairing 0, that is programs (0,1) again.
        const TScheduledSimulation at = SimulationAt(number, count);
        EXPECT_EQ(at.Number, number);
        EXPECT_EQ(at.Pass, expectedPasses[static_cast<size_t>(number - 1)]);
        const TTourPairing& pairing = pairings[static_cast<size_t>(at.Pairing)];
        EXPECT_EQ(std::make_pair(pairing.FirstIndex, pairing.SecondIndex), expectedPairs[static_cast<size_t>(number - 1)]);
    }
}

TEST(Schedule, TotalOfLargeRunsIsNotCutShort)
{
    // The product of passes and pairings is beyond 32 bits here, and the full 64-bit value must
    // come back.
    EXPECT_EQ(SimulationTotal(1'000'000, 1'225'000), int64_t{1'225'000'000'000});
}

} // namespace
} // namespace zandrel
