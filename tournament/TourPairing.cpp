/*
 * Adds one simulation result to a pairing's tallies, where 0 is a win of the first program and 1
 * of the second.
 */
#include "tournament/TourPairing.h"

namespace zandrel {

void CountOutcome(TTourPairing& pairing, int32_t simResult)
{
    switch (simResult) {
    case 0:
        ++pairing.FirstWins;
        break;
    case 1:
        ++pairing.SecondWins;
        break;
    case TieOutcome:
        ++pairing.Ties;
        break;
    default:
        break;
    }
}

} // namespace zandrel
