#include "tournament/CellTexts.h"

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

} // namespace zandrel
