#pragma once
// Which programs meet in a run, in which order, and how the simulations of a run are
// numbered: pass after pass, and within a pass every pairing in schedule order.
#include "tournament/TourPairing.h"

#include <cstdint>
#include <vector>

namespace zandrel {

enum class TTourSchedule {
    FirstVsAll, // (0,1), (0,2), ..., (0,n-1)
    EachVsAll,  // every (i, j) with i < j, by i and then by j
};

// No pairing with fewer than two programs.
int32_t PairingCount(TTourSchedule schedule, int32_t programCount);
// The pairing records of a run, counters at 0, in schedule order.
std::vector<TTourPairing> BuildPairings(TTourSchedule schedule, int32_t programCount);

struct TScheduledSimulation {
    int32_t Number = 0;  // 1 .. total
    int32_t Pass = 0;    // 1 .. count
    int32_t Pairing = 0; // index into the pairing records
};

// count simulations per pairing; 64 bits so that a caller can refuse runs too large to number.
int64_t SimulationTotal(int32_t count, int32_t pairingCount);
// Number s = (pairing + 1) + (pass - 1) * pairingCount.
TScheduledSimulation SimulationAt(int32_t number, int32_t pairingCount);

} // namespace zandrel
