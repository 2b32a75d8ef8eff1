#pragma once
// The board: a fixed 128 x 128 grid of robot references, so the field in front of a
// robot is found by index. Only the square 0..Fields-1 is used; it wraps around at
// its edges in both axes.
#include <algorithm>
#include <array>
#include <cstdint>

namespace zandrel {

class TRobot;

constexpr int32_t BoardSize = 128;

// Directions: 0 up (y - 1), 1 right (x + 1), 2 down (y + 1), 3 left (x - 1).
struct TFieldPos {
    int32_t X;
    int32_t Y;
};

// The board side the engine uses: the option set's value kept within 1..128, so no
// rule set can make the engine look outside its grid.
constexpr int32_t UsableFields(int32_t fields) { return std::clamp(fields, 1, BoardSize); }

// The field `distance` steps from (x, y) in `direction`, wrapping around a board of
// `fields` per side; the result always lies on the board, whatever the distance.
constexpr TFieldPos FieldAhead(int32_t x, int32_t y, int direction, int32_t distance, int32_t fields)
{
    // The neighbour of a field on the board, as robots ask for it all the time, without division.
    if (distance == 1 && x >= 0 && x < fields && y >= 0 && y < fields) {
        const auto next = [fields](int32_t v) { return v + 1 == fields ? 0 : v + 1; };
        const auto previous = [fields](int32_t v) { return v == 0 ? fields - 1 : v - 1; };
        switch (direction & 3) {
        case 0: return {x, previous(y)};
        case 1: return {next(x), y};
        case 2: return {x, next(y)};
        default: return {previous(x), y};
        }
    }
    const auto wrap = [fields](int64_t v) { return static_cast<int32_t>(((v % fields) + fields) % fields); };
    switch (direction & 3) {
    case 0: return {x, wrap(int64_t{y} - distance)};
    case 1: return {wrap(int64_t{x} + distance), y};
    case 2: return {x, wrap(int64_t{y} + distance)};
    default: return {wrap(int64_t{x} - distance), y};
    }
}

class TBoard {
public:
    TRobot* At(int32_t x, int32_t y) const { return Cells[Index(x, y)]; }
    void Put(int32_t x, int32_t y, TRobot* robot) { Cells[Index(x, y)] = robot; }
    void Clear() { Cells.fill(nullptr); }

private:
    static size_t Index(int32_t x, int32_t y) { return static_cast<size_t>(x) * BoardSize + static_cast<size_t>(y); }
    std::array<TRobot*, BoardSize * BoardSize> Cells{};
};

} // namespace zandrel
