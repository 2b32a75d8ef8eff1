#pragma once
// The tournament results text file: the pairings (program and opponent, without
// results) and the programs with their W:L:T and score, names padded with a row of
// dots so that the second column lines up. CR LF line ends.
#include "tournament/TourGrids.h"

#include <filesystem>
#include <string>

namespace zandrel {

std::string ResultsFileText(const TTourGrids& grids);

// Replaces the file as a whole or leaves it untouched; throws std::runtime_error
// "Cannot create file <name>".
void SaveResultsFile(const std::filesystem::path& fileName, const TTourGrids& grids);

} // namespace zandrel
