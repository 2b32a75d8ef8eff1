#include "tournament/EloEstimate.h"
#include "tournament/Sprt.h"
#include "tournament/TourPairing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace zandrel {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The log-likelihood of the results under the best trinomial distribution with mean
// score s, found by a ternary search over the tie chance rather than by formula.
double SearchedLogLikelihood(const TProgramTotals& r, double s)
{
    const auto logLikelihood = [&](double tie) {
        const auto term = [](int64_t count, double chance) { return count > 0 ? count * std::log(chance) : 0.0; };
        return term(r.Wins, s - tie / 2) + term(r.Losses, 1 - s - tie / 2) + term(r.Ties, tie);
    };
    double low = 0;
    double high = std::min(2 * s, 2 - 2 * s);
    for (int step = 0; step < 200; ++step) {
        const double a = low + (high - low) / 3;
        const double b = high - (high - low) / 3;
        if (logLikelihood(a) < logLikelihood(b))
            low = a;
        else
            high = b;
    }
    return logLikelihood((low + high) / 2);
}

double Score(double elo)
{
    return 1 / (1 + std::pow(10, -elo / 400));
}

TEST(EloEstimate, ScoreRatesGiveTheEloOfTheLogisticCurve)
{
    EXPECT_NEAR(EloOfScore(0.75), 400 * std::log10(3.0), 1e-9); // 190.85
    EXPECT_NEAR(EloOfScore(0.25), -400 * std::log10(3.0), 1e-9);
    EXPECT_EQ(EloOfScore(0.5), 0);
    EXPECT_EQ(EloOfScore(1), Infinity);
    EXPECT_EQ(EloOfScore(0), -Infinity);
    EXPECT_NEAR(ScoreOfElo(EloOfScore(0.3)), 0.3, 1e-12);
}

// Worked by hand: 6 wins, 2 losses, 2 ties score 0.7 with a per-game variance of
// (6 * 0.09 + 2 * 0.49 + 2 * 0.04) / 10 = 0.16; the interval of the score is
// 0.7 -+ 1.96 * sqrt(0.016) = 0.4521 .. 0.9479, that is -33.4 .. +504.0 Elo.
TEST(EloEstimate, IntervalOfASmallSample)
{
    const std::optional<TEloEstimate> estimate = EstimateElo({6, 2, 2});
    ASSERT_TRUE(estimate);
    EXPECT_DOUBLE_EQ(estimate->Score, 0.7);
    EXPECT_NEAR(estimate->Elo, 147.19, 0.01);
    EXPECT_NEAR(estimate->Error, 268.72, 0.01);
}

TEST(EloEstimate, EdgesOfTheScale)
{
    EXPECT_FALSE(EstimateElo({0, 0, 0}));
    struct TCase {
        TProgramTotals Totals;
        double Elo, Error;
    };
    const std::vector<TCase> cases = {
        {{0, 0, 7}, 0, 0},               // all ties: no spread at all
        {{5, 0, 0}, Infinity, Infinity}, // all won: no finite difference
        {{0, 5, 0}, -Infinity, Infinity},
        {{3, 1, 0}, EloOfScore(0.75), Infinity}, // the interval reaches beyond a score of 1
    };
    for (const TCase& c : cases) {
        const std::optional<TEloEstimate> estimate = EstimateElo(c.Totals);
        ASSERT_TRUE(estimate);
        EXPECT_EQ(estimate->Elo, c.Elo) << c.Totals.Wins << ":" << c.Totals.Losses << ":" << c.Totals.Ties;
        EXPECT_EQ(estimate->Error, c.Error) << c.Totals.Wins << ":" << c.Totals.Losses << ":" << c.Totals.Ties;
    }
}

TEST(Sprt, BoundsFollowAlphaAndBeta)
{
    const TSprtPlan plan{0, 10};
    EXPECT_NEAR(plan.LowerBound(), -std::log(19.0), 1e-12); // ln(0.05 / 0.95)
    EXPECT_NEAR(plan.UpperBound(), std::log(19.0), 1e-12);
    const TSprtPlan uneven{0, 10, 0.05, 0.1};
    EXPECT_NEAR(uneven.LowerBound(), std::log(0.1 / 0.95), 1e-12);
    EXPECT_NEAR(uneven.UpperBound(), std::log(0.9 / 0.05), 1e-12);
}

TEST(Sprt, LogLikelihoodRatioOfKnownCounts)
{
    struct TCase {
        TProgramTotals Results;
        double Elo0, Elo1;
    };
    const std::vector<TCase> cases = {
        {{60, 40, 100}, 0, 10}, {{40, 60, 100}, 0, 10}, {{120, 90, 30}, -5, 20},
        {{10, 0, 0}, 0, 50},    {{0, 0, 30}, 0, 50},    {{0, 12, 3}, -10, 10},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(SprtLogLikelihoodRatio(c.Results, c.Elo0, c.Elo1),
                    SearchedLogLikelihood(c.Results, Score(c.Elo1)) - SearchedLogLikelihood(c.Results, Score(c.Elo0)),
                    1e-6)
            << c.Results.Wins << ":" << c.Results.Losses << ":" << c.Results.Ties;
    // Without ties the best distribution is the binomial with the hypothesis's score.
    EXPECT_NEAR(SprtLogLikelihoodRatio({7, 3, 0}, 0, 100),
                7 * std::log(Score(100) / 0.5) + 3 * std::log((1 - Score(100)) / 0.5), 1e-9);
    EXPECT_EQ(SprtLogLikelihoodRatio({0, 0, 0}, 0, 10), 0);
}

TEST(Sprt, DecidesOnceAndCountsSimulationsWithoutOutcome)
{
    TSprt wins(TSprtPlan{0, 100});
    int32_t added = 0;
    while (!wins.Add(++added % 5 == 0 ? NoOutcome : 0))
        ASSERT_LT(added, 1000);
    EXPECT_EQ(wins.Decision(), TSprtDecision::AcceptH1);
    EXPECT_GE(wins.Llr(), wins.Plan().UpperBound());
    EXPECT_EQ(wins.Simulations(), added);
    EXPECT_FALSE(wins.Add(1)); // decided: nothing more counts
    EXPECT_EQ(wins.Simulations(), added);

    TSprt ties(TSprtPlan{0, 50});
    while (!ties.Add(TieOutcome))
        ASSERT_LT(ties.Simulations(), 1000);
    EXPECT_EQ(ties.Decision(), TSprtDecision::AcceptH0);
    EXPECT_STREQ(SprtDecisionText(ties.Decision()), "H0 accepted");
}

// Many series of a fair game (40 % wins, 40 % losses, 20 % ties) from fixed seeds:
// H1 (+30 Elo) is accepted no more often than alpha allows.
TEST(Sprt, FairGamesRarelyAcceptH1)
{
    int32_t acceptedH1 = 0;
    constexpr int32_t Series = 400;
    for (uint32_t seed = 1; seed <= Series; ++seed) {
        uint32_t state = seed;
        TSprt sprt(TSprtPlan{0, 30});
        for (int32_t game = 0; game < 20000 && sprt.Decision() == TSprtDecision::None; ++game) {
            state = state * 134775813u + 1;
            const uint32_t draw = static_cast<uint32_t>((static_cast<uint64_t>(state) * 10) >> 32);
            sprt.Add(draw < 4 ? 0 : draw < 8 ? 1 : TieOutcome);
        }
        ASSERT_NE(sprt.Decision(), TSprtDecision::None) << seed;
        acceptedH1 += sprt.Decision() == TSprtDecision::AcceptH1;
    }
    // alpha = 5 %: 20 of 400 expected; 30 is beyond what chance gives one time in a hundred.
    EXPECT_LE(acceptedH1, 30);
}

TEST(Sprt, ReadsItsPlanAndRefusesNonsense)
{
    const TSprtPlan two = ReadSprtPlan("0,10");
    EXPECT_EQ(two.Elo1, 10);
    EXPECT_EQ(two.Alpha, 0.05);
    const TSprtPlan four = ReadSprtPlan("-5,5,0.01,0.1");
    EXPECT_EQ(four.Elo0, -5);
    EXPECT_EQ(four.Alpha, 0.01);
    EXPECT_EQ(four.Beta, 0.1);
    for (const char* text : {"", "10", "10,0", "5,5", "0,10,0.05", "0,10,0,0.05", "0,10,0.6,0.5", "0,x", "0,10,",
                             "0,1e9", "nan,10", "0,10,0.05,0.05,1"})
        EXPECT_THROW(ReadSprtPlan(text), std::invalid_argument) << text;
}

} // namespace
} // namespace zandrel
