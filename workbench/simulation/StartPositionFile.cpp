/*
 * Records where each program's robot stands in a loaded simulation and turns that list into the
 * text of a start position file, one line per program in program order.
 */
#include "workbench/simulation/StartPositionFile.h"

#include "core/FileIo.h"
#include "engine/RoboSim.h"

#include <fmt/format.h>
#include <stdexcept>

namespace zandrel::workbench {

std::vector<TStartPosition> RecordStartPositions(const TRoboSim& sim)
{
    std::vector<TStartPosition> positions(static_cast<size_t>(sim.ProgramCount()));
    for (int32_t p = 0; p < sim.ProgramCount(); ++p)
        positions[static_cast<size_t>(p)].Path = sim.Program(p).FileName;
    for (int32_t i = 0; i < sim.RobotCount(); ++i) {
        const TRobot& robot = sim.Robot(i);
        // The robot's Program() indexes the vector directly, so it must lie below ProgramCount; a
        // program without robots keeps its entry's default place.
        TStartPosition& slot = positions[static_cast<size_t>(robot.Program())];
        slot.X = robot.X;
        slot.Y = robot.Y;
        slot.Direction = robot.Tasks.empty() ? 0 : robot.Tasks.front().Direction;
    }
    return positions;
}

std::string StartPositionText(const std::vector<TStartPosition>& positions)
{
    std::string text;
    for (const TStartPosition& position : positions)
        text += fmt::format("{},{},{},{}\n", position.Path, position.X, position.Y, position.Direction);
    return text;
}

void WriteStartPositions(const std::filesystem::path& file, const std::vector<TStartPosition>& positions)
{
    // A failed write throws here instead of returning, so callers get the file's name.
    if (!WriteFileAtomically(file, StartPositionText(positions)))
        throw std::runtime_error("Cannot write file " + file.string());
}

} // namespace zandrel::workbench
