#pragma once
// Start position files (".rsp"): one line per program, "path,x,y,direction".
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

class TRoboSim;

struct TStartPosition {
    std::string Path;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Direction = 0;
};

constexpr size_t MaxStartPositions = 50;

// Blank lines are skipped. Throws std::runtime_error naming the file and line for a
// malformed line, more than 50 programs, a field or direction off a board of
// `fields` per side, or two programs on one field; "Cannot open file %s".
std::vector<TStartPosition> ReadStartPositions(const std::string& fileName, int32_t fields);

// Appends the position after the checks every start position passes (at most 50
// programs, on the board, direction 0..3, a field of its own); the errors begin with
// `where`.
void AddStartPosition(std::vector<TStartPosition>& positions, TStartPosition position, int32_t fields,
                      const std::string& where);

// After a reset: lifts every robot off the board, then sets each program's robot
// down on its start field with its first task facing the start direction.
// positions[p] belongs to program p.
void ApplyStartPositions(TRoboSim& sim, const std::vector<TStartPosition>& positions);

} // namespace zandrel
