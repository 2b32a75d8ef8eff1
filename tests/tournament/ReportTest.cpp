/*
 * Tests the text reports built from pairing records {first, second, first wins, second wins,
 * ties}: the cross table, the ranking with score, rate and Elo with its 95 % interval, the SPRT
 * line at the end of a report, and the Elo column of the window grids. Every text is compared
 * whole, so spacing and order are part of what is checked.
 */
#include "tournament/CellTexts.h"
#include "tournament/TourGrids.h"
#include "tournament/TourReport.h"

#include <gtest/gtest.h>

#include <vector>

namespace zandrel {
namespace {

const std::vector<std::string> Names = {"Sniper", "Hydra", "Wanderer"};

// Sniper 5:1:2 (17), Hydra 1:3:0 (3), Wanderer 0:2:2 (2); Hydra and Wanderer never
// finished a simulation against each other.
const std::vector<TTourPairing> EachVsAll = {{0, 1, 3, 1, 0}, {0, 2, 2, 0, 2}, {1, 2, 0, 0, 0}};

TEST(TourReport, CrossTableShowsEachPairingFromBothSides)
{
    // Each pairing fills two cells: the row of its first program reads wins:losses:ties, and the
    // mirrored cell swaps wins and losses. A pairing with no finished simulation still shows
    // 0:0:0.
    EXPECT_EQ(CrossTableText(Names, EachVsAll),
              "Cross table (wins:losses:ties of the row program against the column program)\n"
              "\n"
              "             1      2      3\n"
              "1  Sniper    -      3:1:0  2:0:2\n"
              "2  Hydra     1:3:0  -      0:0:0\n"
              "3  Wanderer  0:2:2  0:0:0  -\n");
    // First against all: the others never meet, their cells stay empty.
    EXPECT_EQ(CrossTableText(Names, std::vector<TTourPairing>{{0, 1, 1, 0, 0}, {0, 2, 0, 1, 0}}),
              "Cross table (wins:losses:ties of the row program against the column program)\n"
              "\n"
              "             1      2      3\n"
              "1  Sniper    -      1:0:0  0:1:0\n"
              "2  Hydra     0:1:0  -\n"
              "3  Wanderer  1:0:0         -\n");
}

// Sniper scores 0.75: +191 Elo; the per-game variance (5/16 + 9/16 + 2/16) / 8 = 1/8
// gives 0.75 -+ 1.96 * 0.125, that is +3 .. +920 Elo, +/- 458. Hydra's interval,
// 0.25 -+ 1.96 * sqrt(3/64), reaches below a score of 0.
TEST(TourReport, RankingByScoreWithRateAndElo)
{
    // The names are given Hydra first, but ranks follow the score: 17, 3, 2, 0. Wanderer's two
    // ties give a per-game variance of 1/16, so over four games it has the same 0.125 as Sniper
    // and the same +/- 458. Idler met no one and shows dashes.
    EXPECT_EQ(RankingText({"Hydra", "Sniper", "Wanderer", "Idler"},
                          std::vector<TTourPairing>{{1, 0, 3, 1, 0}, {1, 2, 2, 0, 2}, {1, 3, 0, 0, 0}}),
              "Ranking (score: 3 per win, 1 per tie; rate: a tie is half a win; Elo difference to the opponents "
              "met, with its 95 % interval)\n"
              "\n"
              "Rank  Program   W:L:T  Score    Rate   Elo  95 %\n"
              "   1  Sniper    5:1:2     17  75.0 %  +191  +/- 458\n"
              "   2  Hydra     1:3:0      3  25.0 %  -191  +/- inf\n"
              "   3  Wanderer  0:2:2      2  25.0 %  -191  +/- 458\n"
              "   4  Idler     0:0:0      0       -     -\n");
}

TEST(TourReport, EndsWithTheSprtOutcome)
{
    // Plan with Elo0 0 and Elo1 100. The loop feeds results 0 until Add reports that a bound is
    // crossed.
    TSprt sprt(TSprtPlan{0, 100});
    while (!sprt.Add(0)) {
    }
    // Each win adds ln(0.6401 / 0.5) = 0.247: the twelfth passes ln 19 = 2.94.
    const std::string report = TourReportText({"Sniper", "Hydra"}, std::vector<TTourPairing>{{0, 1, 12, 0, 0}}, &sprt);
    // The report ends with a blank line and then the SPRT summary, with the decision, LLR, bounds,
    // plan and count.
    const std::string last = "\n\nSPRT: H1 accepted  LLR 2.96  bounds -2.94 2.94  Elo0 0  Elo1 100  12 simulations\n";
    ASSERT_GE(report.size(), last.size());
    EXPECT_EQ(report.substr(report.size() - last.size()), last);
    // Without an SPRT the report has no SPRT section at all.
    EXPECT_EQ(TourReportText({"Sniper", "Hydra"}, std::vector<TTourPairing>{{0, 1, 9, 0, 0}}, nullptr).find("SPRT"),
              std::string::npos);
}

TEST(TourGrids, EloColumnFollowsTheTotalsOnceShown)
{
    TTourGrids grids = FilledGrids(TTourSchedule::EachVsAll, Names);
    // The Elo column stays empty until ShowEloColumn fills it from the pairings.
    EXPECT_EQ(grids.Programs[0].Elo, "");
    ShowEloColumn(grids, EachVsAll);
    // Same numbers as the ranking text: +191 and 458 for Sniper, an unbounded interval for Hydra.
    EXPECT_EQ(grids.Programs[0].Elo, "+191 \xB1 458");
    EXPECT_EQ(grids.Programs[1].Elo, "-191 \xB1 inf");
    // All wins gives an infinite difference; no simulations gives a dash.
    EXPECT_EQ(ProgramEloText({4, 0, 0}), "+inf");
    EXPECT_EQ(ProgramEloText({0, 0, 0}), "-");
}

} // namespace
} // namespace zandrel
