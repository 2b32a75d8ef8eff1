/*
 * Turns one robot's state into what its board field shows: background, disc colour,
 * instruction-set mark, a direction mark per running task, the cross for a dead robot, and a text
 * chosen by display mode. Colours come from the simulation's programs, and OwnerColor falls back
 * to the robot's own program for banks whose owner is out of range.
 */
#include "workbench/widgets/RobotDisplay.h"

#include "engine/RoboSim.h"

#include <algorithm>

namespace zandrel::workbench {
namespace {

// Calls perTask for each task in order and joins the results with ':'; a robot with no tasks gives
// an empty string.
template <class PerTask>
std::string JoinTasks(const TRobot& robot, PerTask perTask)
{
    std::string text;
    for (const TRoboTask& task : robot.Tasks) {
        if (!text.empty())
            text += ':';
        text += perTask(task);
    }
    return text;
}

} // namespace

int32_t OwnerColor(const TRoboSim& sim, const TRobot& robot, int32_t owner)
{
    // Any owner outside 0..ProgramCount−1, such as −1, uses the robot's own program instead.
    const bool loaded = owner >= 0 && owner < sim.ProgramCount();
    return sim.Program(loaded ? owner : robot.Program()).Color;
}

std::string FieldText(const TRobot& robot, TDisplayMode mode)
{
    switch (mode) {
    case TDisplayMode::NumBanks:
        return std::to_string(robot.BankCount());
    case TDisplayMode::Gen:
        return std::to_string(robot.Generation);
    case TDisplayMode::RunBank:
        return JoinTasks(robot, [](const TRoboTask& task) { return std::to_string(task.Bank); });
    case TDisplayMode::NumIns:
        return JoinTasks(robot, [&robot](const TRoboTask& task) -> std::string {
            const TBank* bank = robot.BankAt(task.Bank);
            // A task whose bank is missing counts as 0 instructions.
            if (!bank)
                return "0";
            return bank->Secret ? "?" : std::to_string(bank->Count());
        });
    case TDisplayMode::Plain:
    // These modes carry no text, so DrawField draws none.
    case TDisplayMode::Origins:
        break;
    }
    return {};
}

TFieldContent RobotFieldContent(const TRoboSim& sim, const TRobot& robot, TDisplayMode mode, bool selected,
                                int32_t boardColor)
{
    TFieldContent content;
    content.Background = selected ? SelectedFieldColor : boardColor;
    content.RobotColor = sim.Program(robot.Program()).Color;
    content.InstrSet = robot.InstrSet;
    content.InstrSetColor = InstrSetMarkColor;
    // Tasks whose bank is missing get no direction mark.
    for (const TRoboTask& task : robot.Tasks)
        if (const TBank* bank = robot.BankAt(task.Bank))
            content.Directions.push_back({task.Direction, OwnerColor(sim, robot, bank->Owner)});
    content.Alive = robot.Alive();
    content.Text = FieldText(robot, mode);
    return content;
}

std::vector<int32_t> BankOriginColors(const TRoboSim& sim, const TRobot& robot)
{
    std::vector<int32_t> colors;
    for (const BankRef& bank : robot.Banks) {
        if (!bank)
            continue;
        const int32_t color = OwnerColor(sim, robot, bank->Owner);
        // A linear search keeps the first occurrence, so owner colours A, B, A give A, B.
        if (std::find(colors.begin(), colors.end(), color) == colors.end())
            colors.push_back(color);
    }
    return colors;
}

} // namespace zandrel::workbench
