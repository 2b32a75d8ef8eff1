/*
 * Reads start position files and places robots on their start fields. Each non-blank line is split
 * at commas, parsed into a TStartPosition, and passed through AddStartPosition, whose checks apply
 * equally to positions built elsewhere. ApplyStartPositions then moves each robot to the entry
 * indexed by its program number.
 */
#include "engine/StartPositions.h"

#include "core/FileIo.h"
#include "core/Text.h"
#include "engine/RoboSim.h"

#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace zandrel {
namespace {

std::vector<std::string> SplitAtCommas(const std::string& line)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Every comma ends a part, so "a,,b" gives "a", "" and "b", a trailing comma gives an empty
    // last part, and a line without commas gives one part.
    for (size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', start)) {
        parts.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    parts.push_back(line.substr(start));
    return parts;
}

TStartPosition ParseLine(const std::string& line, const std::string& where)
{
    const std::vector<std::string> parts = SplitAtCommas(line);
    // Requiring exactly four parts means the path itself cannot contain a comma.
    if (parts.size() != 4 || Trim(parts[0]).empty())
        throw std::runtime_error(where + ": expected path,x,y,direction");
    TStartPosition position{Trim(parts[0])};
    // Pairs each field with its name for the error message, so the three numbers share one parse
    // loop.
    const std::pair<int32_t*, const char*> numbers[] = {
        {&position.X, "x"}, {&position.Y, "y"}, {&position.Direction, "direction"}};
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<int32_t> value = ParseInt32(Trim(parts[i + 1]));
        if (!value)
            throw std::runtime_error(fmt::format("{}: {} is not a number", where, numbers[i].second));
        *numbers[i].first = *value;
    }
    return position;
}

} // namespace

void AddStartPosition(std::vector<TStartPosition>& positions, TStartPosition position, int32_t fields,
                      const std::string& where)
{
    // Checked before anything else, so the 51st entry fails with this message even if it is
    // otherwise bad too.
    if (positions.size() == MaxStartPositions)
        throw std::runtime_error(fmt::format("{}: more than {} programs", where, MaxStartPositions));
    if (position.X < 0 || position.X >= fields || position.Y < 0 || position.Y >= fields)
        throw std::runtime_error(fmt::format("{}: field ({}, {}) is off the board of {} x {} fields", where,
                                             position.X, position.Y, fields, fields));
    if (position.Direction < 0 || position.Direction > 3)
        throw std::runtime_error(where + ": direction must be 0, 1, 2 or 3");
    // A linear scan is enough with at most 50 entries.
    for (const TStartPosition& other : positions)
        if (other.X == position.X && other.Y == position.Y)
            throw std::runtime_error(fmt::format("{}: another program already starts on field ({}, {})", where,
                                                 position.X, position.Y));
    positions.push_back(std::move(position));
}

std::vector<TStartPosition> ReadStartPositions(const std::string& fileName, int32_t fields)
{
    std::vector<TStartPosition> positions;
    const std::vector<std::string> lines = ReadFileLines(fileName, TFileKind::StartPositions);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (Trim(lines[i]).empty())
            continue;
        // Line numbers count from 1 and include skipped blank lines, so they match the file as an
        // editor shows it.
        const std::string where = fmt::format("{} line {}", fileName, i + 1);
        AddStartPosition(positions, ParseLine(lines[i], where), fields, where);
    }
    return positions;
}

void ApplyStartPositions(TRoboSim& sim, const std::vector<TStartPosition>& positions)
{
    // All robots are lifted before any is set down, so a start field is empty even if another
    // robot stood there before.
    for (int32_t i = 0; i < sim.RobotCount(); ++i)
        sim.LiftRobot(sim.Robot(i));
    for (int32_t i = 0; i < sim.RobotCount(); ++i) {
        TRobot& robot = sim.Robot(i);
        // at() throws std::out_of_range when a robot's program has no entry.
        const TStartPosition& start = positions.at(static_cast<size_t>(robot.Program()));
        sim.SetDownRobot(robot, start.X, start.Y);
        robot.Tasks.front().Direction = static_cast<uint8_t>(start.Direction);
        robot.Tasks.front().StartDirection = static_cast<uint8_t>(start.Direction);
    }
}

} // namespace zandrel
