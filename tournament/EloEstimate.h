#pragma once
// What a series of wins, losses and ties says about the strength of the side that
// played them: the score rate (a tie is half a win), the Elo difference it stands for,
// and the half width of its 95 % interval, computed from the three outcomes as chess
// tournament tools do.
#include "tournament/Scoring.h"

#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

// 1 / (1 + 10^(-elo/400)), and back: -400 log10(1/score - 1), +-infinity at 1 and 0.
double ScoreOfElo(double elo);
double EloOfScore(double score);

struct TEloEstimate {
    double Score = 0; // (W + T/2) / N
    double Elo = 0;   // +-infinity when every game was won, or every game lost
    // Half the distance between the Elo of the score's interval ends; infinity when an
    // end reaches 0 or 1 (the sample does not bound the difference on that side).
    double Error = 0;
};

// Nothing without games. The interval: the per-game variance of the score
// v = (W (1-s)^2 + L s^2 + T (1/2-s)^2) / N, its ends s -+ 1.96 sqrt(v/N).
std::optional<TEloEstimate> EstimateElo(const TProgramTotals& totals);

// Rounded to whole points with its sign: "+191", "0", "-45", "+inf".
std::string SignedEloText(double elo);
// `plusMinus` and the error: "+/- 45", "+/- inf"; nothing when the Elo difference
// itself is infinite.
std::string EloErrorText(const TEloEstimate& estimate, std::string_view plusMinus);

} // namespace zandrel
