#pragma once
// What the cells of the two tournament grids show: the results of a pairing, a
// program's totals, and the texts the grids are filled with before a run.
#include "tournament/Scoring.h"
#include "tournament/TourPairing.h"

#include <string>

namespace zandrel {

// "Result" cell of a pairing before a run; the two schedules fill it differently.
inline const char* const EachVsAllPairingFill = "0:0 (0)";
inline const char* const FirstVsAllPairingFill = "0:0:0";
// "W:L:T  (Score)" cell of a program before a run (one space, unlike the results).
inline const char* const ProgramFill = "0:0:0 (0)";

// FirstWins:SecondWins:Ties, e.g. "1:1:1".
std::string PairingResultText(const TTourPairing& pairing);
// Wins:Losses:Ties, two spaces and the score in parentheses, e.g. "3:1:2  (11)".
std::string ProgramResultText(const TProgramTotals& totals);
// The Elo difference to the opponents met and its 95 % interval, e.g. "+191 ± 45",
// the ± as its Windows-1252 byte, as the names are; "+inf", "+350 ± inf"; "-" without
// games.
std::string ProgramEloText(const TProgramTotals& totals);

} // namespace zandrel
