/*
 * Formats the texts of the tournament grid cells from pairing results, program totals and their
 * Elo estimate.
 */
#include "tournament/CellTexts.h"

#include "tournament/EloEstimate.h"

#include <fmt/format.h>

namespace zandrel {

std::string PairingResultText(const TTourPairing& pairing)
{
    return fmt::format("{}:{}:{}", pairing.FirstWins, pairing.SecondWins, pairing.Ties);
}

std::string ProgramResultText(const TProgramTotals& totals)
{
    return fmt::format("{}:{}:{}  ({})", totals.Wins, totals.Losses, totals.Ties, totals.Score());
}

std::string ProgramEloText(const TProgramTotals& totals)
{
    const std::optional<TEloEstimate> estimate = EstimateElo(totals);
    // A program that has played no games shows "-".
    if (!estimate)
        return "-";
    const std::string error = EloErrorText(*estimate, "\xB1 ");
    // The error text is empty when the Elo is infinite, so "+inf" stands without a trailing space.
    return SignedEloText(estimate->Elo) + (error.empty() ? "" : " " + error);
}

} // namespace zandrel
