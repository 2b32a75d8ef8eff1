#pragma once
// The sequential probability ratio test of "the first program is Elo1 stronger than
// the second" (H1) against "Elo0 stronger" (H0), on the wins, losses and ties of the
// first program. Each hypothesis fixes the expected score s = 1 / (1 + 10^(-elo/400));
// its likelihood is that of the trinomial distribution with that expected score which
// fits the results best, and the test's statistic is the log of the ratio of the two
// likelihoods. The test stops when the statistic leaves
// [ln(beta / (1 - alpha)), ln((1 - beta) / alpha)].
#include "tournament/Scoring.h"
#include "tournament/TourPairing.h"

#include <cstdint>
#include <string>

namespace zandrel {

struct TSprtPlan {
    double Elo0 = 0;
    double Elo1 = 5;
    double Alpha = 0.05; // the chance of accepting H1 when H0 holds
    double Beta = 0.05;  // the chance of accepting H0 when H1 holds

    double LowerBound() const;
    double UpperBound() const;
};

// Elo differences beyond this mean a score rate too close to 0 or 1 to test.
constexpr double MaxSprtElo = 1000;

// "ELO0,ELO1" or "ELO0,ELO1,ALPHA,BETA"; throws std::invalid_argument saying what is
// wrong with it.
TSprtPlan ReadSprtPlan(const std::string& text);

// With p = (win, loss, tie) chances of mean score s, the tie chance d that maximises
// W ln(s - d/2) + L ln(1 - s - d/2) + T ln d is the smaller root of
// N d^2 - (2T + W (2 - 2s) + L 2s) d + 4 T s (1 - s) = 0.
double SprtLogLikelihoodRatio(const TProgramTotals& results, double elo0, double elo1);

enum class TSprtDecision { None, AcceptH0, AcceptH1 };

// "H1 accepted", "H0 accepted", "no decision"
const char* SprtDecisionText(TSprtDecision decision);

class TSprt {
public:
    explicit TSprt(const TSprtPlan& plan) : FPlan(plan) {}

    // One more simulation, in simulation number order, as the tournament records its
    // outcome (0: the first program won, 1: the second, a tie, or nothing). Nothing more
    // counts once the test has decided. True when this outcome decided it.
    bool Add(int32_t result);

    TSprtDecision Decision() const { return FDecision; }
    double Llr() const { return FLlr; }
    const TSprtPlan& Plan() const { return FPlan; }
    // Simulations added until the decision (or so far), those without outcome included.
    int32_t Simulations() const { return FSimulations; }

private:
    TSprtPlan FPlan;
    TTourPairing Results; // the first program's side is FirstWins
    double FLlr = 0;
    int32_t FSimulations = 0;
    TSprtDecision FDecision = TSprtDecision::None;
};

} // namespace zandrel
