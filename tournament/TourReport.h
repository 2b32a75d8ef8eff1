#pragma once
// The report of a tournament run for people: the cross table of the pairings, the
// programs ranked by score with their score rate and Elo difference, and, for a
// sequential test, its outcome. Plain lines ending in a line feed; names as their bytes.
#include "tournament/EloEstimate.h"
#include "tournament/Sprt.h"
#include "tournament/TourPairing.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zandrel {

// Row program's wins:losses:ties against each column program; programs that did not
// meet leave their cell empty.
std::string CrossTableText(const std::vector<std::string>& names, std::span<const TTourPairing> pairings);

// By score, highest first; programs with the same score keep their order.
std::string RankingText(const std::vector<std::string>& names, std::span<const TTourPairing> pairings);

// "SPRT: H1 accepted  LLR 3.02  bounds -2.94 2.94  Elo0 0  Elo1 10  34 simulations"
std::string SprtText(const TSprt& sprt);

// The three together, a blank line between them; the SPRT only when there is one.
std::string TourReportText(const std::vector<std::string>& names, std::span<const TTourPairing> pairings,
                           const TSprt* sprt);

} // namespace zandrel
