#pragma once
// The contents of the tournament's two grids below their header rows: the pairing
// grid (program, opponent, result) and the program grid (program, W:L:T and score,
// and once a run has ended the Elo difference).
// The tournament window shows them; the results file is written from them.
#include "tournament/Schedule.h"
#include "tournament/TourPairing.h"

#include <span>
#include <string>
#include <vector>

namespace zandrel {

struct TPairingRow {
    std::string Program;
    std::string Opponent;
    std::string Result;
};

struct TProgramRow {
    std::string Program;
    std::string Result;
    std::string Elo; // empty until a run has ended
};

struct TTourGrids {
    std::vector<TPairingRow> Pairings; // row r of the grid is entry r - 1
    std::vector<TProgramRow> Programs; // row i + 1 is program i
};

// The grids filled for the programs (by name) with the fill texts. With fewer than two
// programs a grid is not refilled: the result then holds no rows, and the caller
// keeps what it shows.
TTourGrids FilledGrids(TTourSchedule schedule, const std::vector<std::string>& names);

// Shows what a finished (or stopped) simulation of pairing k changed: the pairing's
// result and the totals of both its programs over all pairing records of the run.
void ShowPairingResult(TTourGrids& grids, std::span<const TTourPairing> pairings, size_t k);

// Shows every program's Elo difference over the pairing records of a run that ended.
void ShowEloColumn(TTourGrids& grids, std::span<const TTourPairing> pairings);

} // namespace zandrel
