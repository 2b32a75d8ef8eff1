#pragma once
// The simulation window's start positions: recorded from the board after loading and
// written as a start position file (".rsp"), one line "path,x,y,direction" per program.
#include "engine/StartPositions.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zandrel::workbench {

// One entry per program: its file, and where its robot stands and which way its
// first task faces (the last robot of the program wins, as they are recorded in turn).
std::vector<TStartPosition> RecordStartPositions(const TRoboSim& sim);

std::string StartPositionText(const std::vector<TStartPosition>& positions);
// Written whole or not at all; throws std::runtime_error naming the file on failure.
void WriteStartPositions(const std::filesystem::path& file, const std::vector<TStartPosition>& positions);

} // namespace zandrel::workbench
