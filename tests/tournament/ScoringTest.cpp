/*
 * Checks that outcome codes are tallied per pairing, that each program's totals gather its own
 * side of every pairing it plays, and that result texts and grid rows show those totals. Counted
 * replays outcome codes into a pairing, TotalsOf sums one program index, and the text functions
 * format the result. A win is worth 3 and a tie 1, so 1:1:1 scores 4.
 */
#include "tournament/CellTexts.h"
#include "tournament/Scoring.h"
#include "tournament/TourGrids.h"

#include <gtest/gtest.h>

#include <vector>

namespace zandrel {
namespace {

// Takes the pairing by value and returns the tallied copy, so a case can start from a fresh
// {first, second} pair written inline.
TTourPairing Counted(TTourPairing pairing, const std::vector<int32_t>& results)
{
    for (const int32_t result : results)
        CountOutcome(pairing, result);
    return pairing;
}

TEST(Counting, EachOutcomeHasItsCounterAndNoOutcomeCountsNothing)
{
    struct TCase {
        std::vector<int32_t> Results;
        int32_t FirstWins, SecondWins, Ties;
    };
    // Code 0 credits the first program and 1 the second; NoOutcome and any other value, such as 2,
    // 7 or -3, leave all three counters at zero.
    const std::vector<TCase> cases = {
        {{0}, 1, 0, 0},
        {{1}, 0, 1, 0},
        {{TieOutcome}, 0, 0, 1},
        {{NoOutcome}, 0, 0, 0},
        {{2, 7, -3}, 0, 0, 0},
        {{0, 1, TieOutcome, NoOutcome, 0}, 2, 1, 1},
    };
    for (const TCase& c : cases) {
        const TTourPairing pairing = Counted({0, 1}, c.Results);
        EXPECT_EQ(pairing.FirstWins, c.FirstWins);
        EXPECT_EQ(pairing.SecondWins, c.SecondWins);
        EXPECT_EQ(pairing.Ties, c.Ties);
    }
}

TEST(Scoring, OnePairingWonOnceByEachAndTiedOnce)
{
    const std::vector<TTourPairing> pairings = {Counted({0, 1}, {0, 1, TieOutcome})};
    EXPECT_EQ(PairingResultText(pairings[0]), "1:1:1");
    EXPECT_EQ(ProgramResultText(TotalsOf(pairings, 0)), "1:1:1  (4)");
    EXPECT_EQ(ProgramResultText(TotalsOf(pairings, 1)), "1:1:1  (4)");
}

// Program 1 is second in (0,1) and first in (1,2): its wins come from both sides.
TEST(Scoring, TotalsTakeEachProgramsOwnSide)
{
    // Program 1 is second in (0,1), where results 1,1 are its wins, 0 its loss, plus one tie. It
    // is first in (1,2), with one win, one loss and one tie. That gives 3:2:2, scoring 3 * 3 + 2 =
    // 11. Program 3 plays no pairing, so it gets 0:0:0.
    const std::vector<TTourPairing> pairings = {
        Counted({0, 1}, {1, 1, 0, TieOutcome}),
        Counted({0, 2}, {0, 0, 0}),
        Counted({1, 2}, {0, 1, TieOutcome}),
    };
    const TProgramTotals second = TotalsOf(pairings, 1);
    EXPECT_EQ(second.Wins, 3);
    EXPECT_EQ(second.Losses, 2);
    EXPECT_EQ(second.Ties, 2);
    EXPECT_EQ(second.Score(), 11);
    EXPECT_EQ(ProgramResultText(second), "3:2:2  (11)");
    EXPECT_EQ(ProgramResultText(TotalsOf(pairings, 0)), "4:2:1  (13)");
    EXPECT_EQ(ProgramResultText(TotalsOf(pairings, 2)), "1:4:1  (4)");
    EXPECT_EQ(ProgramResultText(TotalsOf(pairings, 3)), "0:0:0  (0)");
    EXPECT_EQ(ProgramResultText({3, 1, 2}), "3:1:2  (11)");
}

TEST(Grids, FillTextsDependOnTheSchedule)
{
    const std::vector<std::string> names = {"A", "B", "C"};
    const TTourGrids each = FilledGrids(TTourSchedule::EachVsAll, names);
    ASSERT_EQ(each.Pairings.size(), 3u);
    EXPECT_EQ(each.Pairings[2].Program, "B");
    EXPECT_EQ(each.Pairings[2].Opponent, "C");
    EXPECT_EQ(each.Pairings[2].Result, "0:0 (0)");
    const TTourGrids first = FilledGrids(TTourSchedule::FirstVsAll, names);
    ASSERT_EQ(first.Pairings.size(), 2u);
    EXPECT_EQ(first.Pairings[1].Program, "A");
    EXPECT_EQ(first.Pairings[1].Opponent, "C");
    EXPECT_EQ(first.Pairings[1].Result, "0:0:0");
    ASSERT_EQ(first.Programs.size(), 3u);
    for (const TProgramRow& row : first.Programs)
        EXPECT_EQ(row.Result, "0:0:0 (0)");
    EXPECT_EQ(first.Programs[2].Program, "C");
}

TEST(Grids, FewerThanTwoProgramsLeaveTheGridsAlone)
{
    EXPECT_TRUE(FilledGrids(TTourSchedule::EachVsAll, {"Alone"}).Pairings.empty());
    EXPECT_TRUE(FilledGrids(TTourSchedule::FirstVsAll, {"Alone"}).Programs.empty());
}

// Pairing 2 is (1,2), so outcome 0 credits program 1. Row 0 and program 0 keep their fill texts,
// which have one space before the score, while computed totals have two.
TEST(Grids, APairingsResultRewritesItsRowAndBothProgramsOnly)
{
    TTourGrids grids = FilledGrids(TTourSchedule::EachVsAll, {"A", "B", "C"});
    std::vector<TTourPairing> pairings = BuildPairings(TTourSchedule::EachVsAll, 3);
    CountOutcome(pairings[2], 0);
    ShowPairingResult(grids, pairings, 2);
    EXPECT_EQ(grids.Pairings[2].Result, "1:0:0");
    EXPECT_EQ(grids.Pairings[0].Result, "0:0 (0)");
    EXPECT_EQ(grids.Programs[0].Result, "0:0:0 (0)");
    EXPECT_EQ(grids.Programs[1].Result, "1:0:0  (3)");
    EXPECT_EQ(grids.Programs[2].Result, "0:1:0  (0)");
}

} // namespace
} // namespace zandrel
