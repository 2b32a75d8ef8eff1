/*
 * Turns win, loss and tie counts into a score rate, its Elo difference and the half width of a 95
 * % interval. The interval ends are converted through EloOfScore, and the texts for the grid cells
 * are formatted from the result.
 */
#include "tournament/EloEstimate.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace zandrel {
namespace {

constexpr double Z95 = 1.959963984540054; // the 97.5 % quantile of the normal distribution

} // namespace

double ScoreOfElo(double elo)
{
    // An Elo of 0 gives a score of 0.5; an Elo of 400 gives 1 / (1 + 0.1) = 0.909.
    return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0));
}

double EloOfScore(double score)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (score >= 1)
        return infinity;
    if (score <= 0)
        return -infinity;
    // A score of 0.75 gives 1 / 0.75 - 1 = 1/3, and -400 * log10(1/3) = +191.
    return -400.0 * std::log10(1.0 / score - 1.0);
}

std::optional<TEloEstimate> EstimateElo(const TProgramTotals& totals)
{
    const double games = static_cast<double>(totals.Wins + totals.Losses + totals.Ties);
    if (games <= 0)
        return std::nullopt;
    TEloEstimate estimate;
    // For 3 wins, 1 loss and 2 ties: (3 + 1) / 6 = 0.667.
    const double s = (static_cast<double>(totals.Wins) + 0.5 * static_cast<double>(totals.Ties)) / games;
    estimate.Score = s;
    estimate.Elo = EloOfScore(s);
    const double variance = (static_cast<double>(totals.Wins) * (1 - s) * (1 - s) +
                             static_cast<double>(totals.Losses) * s * s +
                             static_cast<double>(totals.Ties) * (0.5 - s) * (0.5 - s)) /
                            games;
    const double margin = Z95 * std::sqrt(variance / games);
    const double lower = EloOfScore(s - margin);
    const double upper = EloOfScore(s + margin);
    // When the margin pushes an end to 0 or 1, EloOfScore makes that end infinite, and so the
    // error is infinite too.
    estimate.Error = std::isfinite(lower) && std::isfinite(upper) ? (upper - lower) / 2
                                                                  : std::numeric_limits<double>::infinity();
    return estimate;
}

std::string SignedEloText(double elo)
{
    if (std::isinf(elo))
        return elo > 0 ? "+inf" : "-inf";
    const long long rounded = std::llround(elo);
    // Only a positive value gets a "+". Zero shows as "0", and a negative value carries its own
    // "-".
    return fmt::format("{}{}", rounded > 0 ? "+" : "", rounded);
}

std::string EloErrorText(const TEloEstimate& estimate, std::string_view plusMinus)
{
    if (std::isinf(estimate.Elo))
        return "";
    return fmt::format("{}{}", plusMinus,
                       std::isinf(estimate.Error) ? std::string("inf") : std::to_string(std::llround(estimate.Error)));
}

} // namespace zandrel
