#pragma once
// One pairing of a tournament run: two programs and the outcomes of their
// simulations. In every simulation of the pairing the first program is loaded first,
// so it is the simulation's program 0 and the second is program 1.
#include <cstdint>
#include <optional>

namespace zandrel {

// The outcome of one simulation as the tournament records it.
constexpr int32_t NoOutcome = -2;  // no end notification came (stopped, cycle limit, error)
constexpr int32_t TieOutcome = -1; // no program left, or the cycle limit of the option set
// 0 and 1: the simulation's program 0 or program 1 won.

struct TSimOutcome {
    int32_t Result = NoOutcome;
    std::optional<int64_t> Cycles; // unknown when an internal error of the engine ended it

    bool operator==(const TSimOutcome&) const = default;
};

struct TTourPairing {
    int32_t FirstIndex = 0;
    int32_t SecondIndex = 0;
    int32_t FirstWins = 0;
    int32_t SecondWins = 0;
    int32_t Ties = 0;

    bool operator==(const TTourPairing&) const = default;
};

// Adds the outcome to the pairing; NoOutcome (and any value that is not an outcome)
// counts nothing.
void CountOutcome(TTourPairing& pairing, int32_t simResult);

} // namespace zandrel
