/*
 * Sums a program's wins, losses and ties over every pairing it plays in, swapping FirstWins and
 * SecondWins when it is the second program.
 */
#include "tournament/Scoring.h"

namespace zandrel {

TProgramTotals TotalsOf(std::span<const TTourPairing> pairings, int32_t program)
{
    TProgramTotals totals;
    for (const TTourPairing& pairing : pairings) {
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
