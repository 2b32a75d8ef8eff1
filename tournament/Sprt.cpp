/*
 * Parses SPRT plans and computes the log-likelihood ratio of a program's results under two Elo
 * hypotheses. TSprt applies that ratio one outcome at a time and freezes at the first decision.
 */
#include "tournament/Sprt.h"

#include "tournament/EloEstimate.h"
#include "tournament/TourPairing.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>
#include <vector>

namespace zandrel {
namespace {

// The log-likelihood of the results under the best trinomial distribution whose
// expected score is s (0 < s < 1). A count of 0 adds nothing, whatever its chance.
double BestLogLikelihood(const TProgramTotals& results, double s)
{
    const auto w = static_cast<double>(results.Wins);
    const auto l = static_cast<double>(results.Losses);
    const auto t = static_cast<double>(results.Ties);
    const double n = w + l + t;
    if (n <= 0)
        return 0;
    // b and c are the coefficients of n d^2 - b d + c = 0 for the tie chance d. Ten ties at s =
    // 0.5 give b = 20, c = 10 and d = 1, and a log-likelihood of 0.
    const double b = 2 * t + w * (2 - 2 * s) + l * 2 * s;
    const double c = 4 * t * s * (1 - s);
    // The discriminant is clamped at 0 so that rounding cannot make the square root fail.
    const double tie = (b - std::sqrt(std::max(0.0, b * b - 4 * n * c))) / (2 * n);
    const auto term = [](double count, double chance) { return count > 0 ? count * std::log(chance) : 0.0; };
    return term(w, s - tie / 2) + term(l, 1 - s - tie / 2) + term(t, tie);
}

std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> numbers;
    // Using <= makes an empty text, or the empty part after a trailing comma, one more part, which
    // is then refused.
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        size_t used = 0;
        try {
            numbers.push_back(std::stod(part, &used));
        } catch (const std::exception&) {
            used = 0;
        }
        // Partly parsed parts such as "5x" are refused, and so are infinities and NaN. back() is
        // read only after a push succeeded.
        if (used == 0 || used != part.size() || !std::isfinite(numbers.back()))
            throw std::invalid_argument(fmt::format("\"{}\" is not a number", part));
        start = comma + 1;
    }
    return numbers;
}

} // namespace

TSprtPlan ReadSprtPlan(const std::string& text)
{
    const std::vector<double> numbers = Numbers(text);
    if (numbers.size() != 2 && numbers.size() != 4)
        throw std::invalid_argument("give ELO0,ELO1 or ELO0,ELO1,ALPHA,BETA");
    TSprtPlan plan{numbers[0], numbers[1]};
    if (numbers.size() == 4) {
        plan.Alpha = numbers[2];
        plan.Beta = numbers[3];
    }
    if (!(plan.Elo0 < plan.Elo1) || plan.Elo0 < -MaxSprtElo || plan.Elo1 > MaxSprtElo)
        throw std::invalid_argument(fmt::format("ELO0 must be below ELO1, both within -{0}..{0}", MaxSprtElo));
    // Alpha + Beta below 1 keeps the lower bound below 0 and the upper bound above 0.
    if (!(plan.Alpha > 0 && plan.Beta > 0 && plan.Alpha + plan.Beta < 1))
        throw std::invalid_argument("ALPHA and BETA must be above 0, and below 1 together");
    return plan;
}

double TSprtPlan::LowerBound() const
{
    // Alpha = Beta = 0.05 give bounds of about -2.944 and +2.944.
    return std::log(Beta / (1 - Alpha));
}

double TSprtPlan::UpperBound() const
{
    return std::log((1 - Beta) / Alpha);
}

double SprtLogLikelihoodRatio(const TProgramTotals& results, double elo0, double elo1)
{
    return BestLogLikelihood(results, ScoreOfElo(elo1)) - BestLogLikelihood(results, ScoreOfElo(elo0));
}

const char* SprtDecisionText(TSprtDecision decision)
{
    switch (decision) {
    case TSprtDecision::AcceptH0:
        return "H0 accepted";
    case TSprtDecision::AcceptH1:
        return "H1 accepted";
    case TSprtDecision::None:
        break;
    }
    return "no decision";
}

bool TSprt::Add(int32_t result)
{
    if (FDecision != TSprtDecision::None)
        return false;
    ++FSimulations;
    // Comparing the game count before and after shows whether the outcome counted anything. If it
    // did not, the ratio is left as it was.
    const int64_t games = Results.FirstWins + Results.SecondWins + Results.Ties;
    CountOutcome(Results, result);
    if (Results.FirstWins + Results.SecondWins + Results.Ties == games)
        return false;
    // FirstWins are the first program's wins and SecondWins its losses.
    FLlr = SprtLogLikelihoodRatio({Results.FirstWins, Results.SecondWins, Results.Ties}, FPlan.Elo0, FPlan.Elo1);
    if (FLlr >= FPlan.UpperBound())
        FDecision = TSprtDecision::AcceptH1;
    else if (FLlr <= FPlan.LowerBound())
        FDecision = TSprtDecision::AcceptH0;
    return FDecision != TSprtDecision::None;
}

} // namespace zandrel
