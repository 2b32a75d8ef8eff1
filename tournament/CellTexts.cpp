#include "tournament/CellTexts.h"

#include <fmt/format.h>

namespace zandrel {

std::string PairingResultText(const TourPairing& pairing)
{
    return fmt::format("{}:{}:{}", pairing.FirstWins, pairing.SecondWins, pairing.Ties);
}

std::string ProgramResultText(const ProgramTotals& totals)
{
    return fmt::format("{}:{}:{}  ({})", totals.Wins, totals.Losses, totals.Ties, totals.Score());
}

} // namespace zandrel
