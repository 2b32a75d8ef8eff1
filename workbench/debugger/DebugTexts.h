#pragma once
// What the debugger shows of a robot: its task's share of the processor, the
// instruction a task is at, bank list rows and code lines.
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {
class TBank;
class TRobot;
struct TRoboTask;
}

namespace zandrel::workbench {

// "NO TASKS" (no task shown), "  0% CPU" (suspended), "SEIZING", "ASLEEP", else
// 100 div (tasks not at Sleep) followed by "% CPU".
std::string LabelPriorityText(const TRobot& robot, int shownTask);

// "[bank, position]", or "[?,?]" in a secret bank.
std::string InstrPositionText(const TRoboTask& task);
// The instruction's text, or "???" in a secret bank.
std::string CurrentInstrText(const TRoboTask& task);

// "number,owner,count,name" with the count "[?]" for a secret bank; `index` is 0-based.
std::string BankRowText(int index, const TBank& bank);
// "[secret]", "[empty]", or one line per instruction.
std::vector<std::string> CodeLines(const TBank& bank);

// Bank index in the high 16 bits, line index in the low 16 bits, both 0-based.
constexpr int32_t BreakpointKey(int32_t bankIndex, int32_t lineIndex)
{
    return bankIndex * 65536 + lineIndex;
}
constexpr int32_t BreakpointBank(int32_t key)
{
    return key / 65536;
}

// "", "Bank" or "Code in Bank" as the window's client width allows.
std::string CodeInBankCaption(int clientWidth);

} // namespace zandrel::workbench
