#pragma once
// How long the current task's instruction takes; refuses instructions that cannot start.
#include "core/Instruction.h"
#include "core/OptionSet.h"
#include "engine/Arithmetic.h"

#include <array>
#include <cstdint>

namespace zandrel {

class TRobot;

// The option values durations are computed from, and whether they are computed again
// when an instruction falls due; fixed durations stay valid while these do.
using TTimingValues = std::array<int32_t, 45>;
TTimingValues TimingValues(const TOptionSet& options);

// The remote-access surcharge of the first `count` operands, counted without a branch
// per operand: every instruction a robot starts passes here.
inline int32_t RemoteSurcharge(const TInstruction& instr, int32_t remoteAccess, int count)
{
    int32_t remote = 0;
    for (int k = 1; k <= 3; ++k)
        remote += (k <= count) & instr.IsRemote(k);
    return WrapMul(remoteAccess, remote);
}

// The durations of the instructions that read no operand (Move and Scan included),
// under one option set.
struct TPlainDurations {
    std::array<int32_t, CodeCount> Base{};
    // Operands whose remote access costs extra; -1 for codes without a plain duration.
    std::array<int8_t, CodeCount> RemoteOperands = [] {
        std::array<int8_t, CodeCount> none{};
        none.fill(-1);
        return none;
    }();
    int32_t Move = 0;
    int32_t Scan = 0;
    int32_t RemoteAccess = 0;
    int32_t MaxInstrDur = 0;

    // The duration of an instruction that reads no operand for it and that a robot of
    // this mobility and instruction set is always allowed to start, before the dawdle
    // limit is checked; false for any other. (Not an optional: returned through memory,
    // its two parts would cost a stall on every fetch.)
    bool Fixed(const TInstruction& instr, bool mobile, int32_t instrSet, int32_t& duration) const
    {
        const uint8_t code = instr.Code();
        if (RemoteOperands[code] >= 0)
            duration = WrapAdd(Base[code], RemoteSurcharge(instr, RemoteAccess, RemoteOperands[code]));
        else if (instr.Operation() == TOp::Move && mobile)
            duration = Move;
        else if (instr.Operation() == TOp::Scan && instrSet >= 1)
            duration = WrapAdd(Scan, RemoteSurcharge(instr, RemoteAccess, 1));
        else
            return false;
        return true;
    }
};
TPlainDurations PlainDurationsOf(const TOptionSet& options);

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
