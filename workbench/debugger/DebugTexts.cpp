/*
 * Turns a robot's state into the strings the debugger shows. Each function only reads a robot,
 * task or bank and builds text from it. A secret bank hides the task's position and instruction,
 * the bank's count, and every code line behind placeholders.
 */
#include "workbench/debugger/DebugTexts.h"

#include "core/InstructionSet.h"
#include "engine/Robot.h"

#include <algorithm>

namespace zandrel::workbench {

std::string LabelPriorityText(const TRobot& robot, int shownTask)
{
    // The order of checks matters: a suspended task reads 0% even if seized or asleep, and a
    // seized task reads SEIZING even if asleep.
    if (shownTask < 0 || shownTask >= robot.TaskCount())
        return "NO TASKS";
    const TRoboTask& task = robot.Tasks[static_cast<size_t>(shownTask)];
    if (task.Suspended)
        return "  0% CPU";
    if (task.Seized)
        return "SEIZING";
    if (task.IsSleeping())
        return "ASLEEP";
    // The share counts awake tasks across the whole robot, not just the shown one: with 4 tasks of
    // which 1 sleeps, 100 / 3 gives "33% CPU" by integer division.
    const auto awake = std::count_if(robot.Tasks.begin(), robot.Tasks.end(),
                                     [](const TRoboTask& each) { return !each.IsSleeping(); });
    return std::to_string(100 / std::max<std::ptrdiff_t>(awake, 1)) + "% CPU";
}

std::string InstrPositionText(const TRoboTask& task)
{
    if (task.InstrSecret)
        return "[?,?]";
    return "[" + std::to_string(task.Bank) + ", " + std::to_string(task.InstrPos) + "]";
}

std::string CurrentInstrText(const TRoboTask& task)
{
    return task.InstrSecret ? "???" : InstrToText(task.Instr);
}

std::string BankRowText(int index, const TBank& bank)
{
    // Only the count is hidden for a secret bank; its number, owner and name are still shown.
    const std::string count = bank.Secret ? "[?]" : std::to_string(bank.Count());
    // The row number is 1-based: index 0 becomes "1".
    return std::to_string(index + 1) + "," + std::to_string(bank.Owner) + "," + count + "," + bank.Name;
}

// Outside the two placeholder cases, line i is instruction i, so a code line's index can serve as
// an instruction index.
std::vector<std::string> CodeLines(const TBank& bank)
{
    if (bank.Secret)
        return {"[secret]"};
    if (bank.Count() == 0)
        return {"[empty]"};
    std::vector<std::string> lines;
    lines.reserve(bank.Instrs.size());
    for (const TInstruction& instr : bank.Instrs)
        lines.push_back(InstrToText(instr));
    return lines;
}

std::string CodeInBankCaption(int clientWidth)
{
    // Below 170 pixels no caption, 170 to 209 "Bank", 210 and up "Code in Bank".
    if (clientWidth < 170)
        return "";
    return clientWidth < 210 ? "Bank" : "Code in Bank";
}

} // namespace zandrel::workbench
