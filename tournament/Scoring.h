#pragma once
// A program's totals over the pairing records of a run, from its own side: where it
// is the first program its wins are FirstWins, where the second SecondWins.
#include "tournament/TourPairing.h"

#include <cstdint>
#include <span>

namespace zandrel {

struct TProgramTotals {
    int64_t Wins = 0;
    int64_t Losses = 0;
    int64_t Ties = 0;

    int64_t Score() const { return 3 * Wins + Ties; }
};

TProgramTotals TotalsOf(std::span<const TTourPairing> pairings, int32_t program);

} // namespace zandrel
