#pragma once
// How long the current task's instruction takes; refuses instructions that cannot start.
#include "core/Instruction.h"
#include "core/OptionSet.h"

#include <array>
#include <cstdint>

namespace zandrel {

class TRobot;

// The option values durations are computed from, and whether they are computed again
// when an instruction falls due; fixed durations stay valid while these do.
using TTimingValues = std::array<int32_t, 45>;
TTimingValues TimingValues(const TOptionSet& options);

// The durations of the instructions that read no operand (Move and Scan included),
// under one option set.
struct TPlainDurations {
    std::array<int32_t, CodeCount> Base{};
    int32_t Move = 0;
    int32_t Scan = 0;
    int32_t RemoteAccess = 0;
    int32_t MaxInstrDur = 0;
};
TPlainDurations PlainDurationsOf(const TOptionSet& options);

// The duration of an instruction that reads no operand for it and that the robot is
// always allowed to start, before the dawdle limit is checked; false for any other.
// (Not an optional: returned through memory, its two parts cost a stall on every fetch.)
bool FixedDuration(const TRobot& robot, const TInstruction& instr, const TPlainDurations& durations, int32_t& duration);

// Sets the current task's TimeNeeded from the option set and the operands as they
// read now. Raises EFatalErr for an instruction that cannot start (and error 19 after
// storing a duration beyond MaxInstrDur), and an internal error for unknown codes.
// Sets TimeFixed when the duration depends on nothing but the instruction, the option
// set and what a robot cannot change about itself (Mobile, InstrSet).
void CalcTimeNeeded(TRobot& robot);
// The same, with the durations of instructions that read no operand taken from
// `plain`, made from the simulation's option set as it is now.
void CalcTimeNeeded(TRobot& robot, const TPlainDurations& plain);

} // namespace zandrel
