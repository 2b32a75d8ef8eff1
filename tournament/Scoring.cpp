#include "tournament/Scoring.h"

namespace zandrel {

ProgramTotals TotalsOf(std::span<const TourPairing> pairings, int32_t program)
{
    ProgramTotals totals;
    for (const TourPairing& pairing : pairings) {
        if (pairing.FirstIndex == program) {
            totals.Wins += pairing.FirstWins;
            totals.Losses += pairing.SecondWins;
            totals.Ties += pairing.Ties;
        } else if (pairing.SecondIndex == program) {
            totals.Wins += pairing.SecondWins;
            totals.Losses += pairing.FirstWins;
            totals.Ties += pairing.Ties;
        }
    }
    return totals;
}

} // namespace zandrel
