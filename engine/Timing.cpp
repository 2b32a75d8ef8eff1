/*
 * Works out how many cycles the current instruction of a robot's current task takes.
 * CalcTimeNeeded sends Create and Sleep to their own formulas and every other instruction to
 * LimitedDuration, which uses the PlainTimings table where the cost is a base duration plus remote
 * surcharges and computes the rest from operands, bank lengths and the robot in front. It also
 * records whether the result depends only on the options, and rejects durations above MaxInstrDur
 * except for Create and Sleep, which are capped instead. PlainDurationsOf copies the table's
 * values for one option set into TPlainDurations for the faster overload.
 */
#include "engine/Timing.h"

#include "core/Errors.h"
#include "engine/Arithmetic.h"
#include "engine/Execute.h"
#include "engine/RoboSim.h"
#include "engine/Robot.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace zandrel {
namespace {

// A null bank, an empty slot, counts as length 0.
int32_t BankLength(const TBank* bank) { return bank ? bank->Count() : 0; }

void RequireInstrSet(const TRobot& robot, int32_t level)
{
    // Any level other than 1 reports the set-2 error.
    if (robot.InstrSet < level)
        Fatal(level == 1 ? TFatalCode::InstructionSet1Required : TFatalCode::InstructionSet2Required);
}

int32_t TransDuration(TRobot& robot, const TOptionSet& options)
{
    RequireInstrSet(robot, 1);
    const int32_t source = ReadParam(robot, 1);
    // Bank numbers are 1-based and must name one of the robot's own slots; an empty slot in that
    // range is allowed and costs only durTrans1.
    if (source < 1 || source > robot.BankCount())
        Fatal(TFatalCode::SourceBankDoesNotExist);
    return WrapAdd(options.durTrans1, WrapMul(BankLength(robot.BankAt(source)), options.durTrans2));
}

int32_t RTransDuration(TRobot& robot, const TOptionSet& options)
{
    RequireInstrSet(robot, 1);
    const int32_t source = ReadParam(robot, 1);
    // The source is a slot of the robot in front, so it is checked only against MaxBanks; with no
    // robot in front nothing is copied and the cost is durRTrans1 alone. For example a
    // 5-instruction source bank with durRTrans2 = 2 adds 10.
    if (source < 1 || source > MaxBanks)
        Fatal(TFatalCode::SourceBankDoesNotExist);
    const int32_t destination = ReadParam(robot, 2);
    if (destination < 1 || destination > robot.BankCount())
        Fatal(TFatalCode::InvalidDestinationBank);
    const TRobot* front = robot.FrontRobot();
    const int32_t copied = front ? BankLength(front->BankAt(source)) : 0;
    return WrapAdd(options.durRTrans1, WrapMul(copied, options.durRTrans2));
}

int32_t FarScanDuration(TRobot& robot, const TOptionSet& options)
{
    RequireInstrSet(robot, 1);
    // Range 0 costs only durFarScan; a negative range is fatal.
    const int32_t range = ReadParam(robot, 3);
    if (range < 0)
        Fatal(TFatalCode::InvalidParameter);
    return WrapAdd(options.durFarScan, WrapMul(range, options.durFarScanPerField));
}

// Create is expensive, grows with banks, mobility, the child's level and the creator's
// generation, and is capped rather than refused.
int32_t CreateDuration(TRobot& robot, const TOptionSet& options)
{
    RequireInstrSet(robot, 2);
    int32_t t = options.durCreate1;
    const int32_t banks = ReadParam(robot, 2);
    if (banks < 1 || banks > MaxBanks)
        Fatal(TFatalCode::InvalidNumberOfBanks);
    t = WrapAdd(t, WrapMul(banks, options.durCreate2));
    const int32_t mobile = ReadParam(robot, 3);
    // Mobility multiplies everything so far by durCreate3, then adds durCreate3a.
    if (mobile == 1)
        t = WrapAdd(WrapMul(t, options.durCreate3), options.durCreate3a);
    else if (mobile != 0)
        Fatal(TFatalCode::ZeroOrOneExpected);
    switch (ReadParam(robot, 1)) {
    case 0: break;
    case 1: t = WrapAdd(t, options.durCreate4); break;
    case 2: t = WrapAdd(t, options.durCreate5); break;
    default: Fatal(TFatalCode::InvalidInstructionSet);
    }
    t = WrapAdd(t, RemoteSurcharge(robot.CurrentTask().Instr, options.durRemoteAcc, 3));
    // Generation is masked to 0..31 so the shift stays defined; for example ExpoCreateX100 = 50 at
    // generation 3 gives 50 * 8 = 400, which adds 4 cycles.
    const int32_t doubling = WrapMul(options.ExpoCreateX100, static_cast<int32_t>(1u << (robot.Generation & 31)));
    t = WrapAdd(t, doubling / 100);
    // Create is capped at MaxCreateDur and never checked against MaxInstrDur.
    return std::min(t, options.MaxCreateDur);
}

int32_t SleepDuration(TRobot& robot, const TOptionSet& options)
{
    int32_t t = ReadParam(robot, 1);
    // A remote duration operand makes the sleep last at least durRemoteAcc; the result is then
    // clamped to 1..MaxSleepDur, so 0 or a negative value sleeps 1 cycle.
    if (robot.CurrentTask().Instr.IsRemote(1))
        t = std::max(t, options.durRemoteAcc);
    if (t < 1)
        t = 1;
    if (t > options.MaxSleepDur)
        t = options.MaxSleepDur;
    return t;
}

// Durations of the instructions without checks: base duration plus the remote-access
// surcharge of the operands that count.
// (A flag of its own: GCC 12 gets null member pointers in constant tables wrong.)
struct TPlainTiming {
    bool Known = false;
    // Entries never set keep Known false; Base then only holds a valid default pointer.
    int32_t TOptionSet::* Base = &TOptionSet::durDie;
    int RemoteOperands = 0;
};

// Built at compile time with CodeCount entries, indexed by the op's numeric value.
constexpr std::array<TPlainTiming, CodeCount> PlainTimings = [] {
    std::array<TPlainTiming, CodeCount> table{};
    const auto set = [&table](TOp op, int32_t TOptionSet::* base, int remoteOperands) {
        table[static_cast<size_t>(op)] = {true, base, remoteOperands};
    };
    set(TOp::Die, &TOptionSet::durDie, 0);
    set(TOp::Turn, &TOptionSet::durTurn, 1);
    set(TOp::Jump, &TOptionSet::durJump, 1);
    set(TOp::Set, &TOptionSet::durSet, 2);
    set(TOp::Add, &TOptionSet::durAdd, 2);
    set(TOp::Sub, &TOptionSet::durSub, 2);
    set(TOp::BJump, &TOptionSet::durBJump, 2);
    set(TOp::Comp, &TOptionSet::durComp, 2);
    set(TOp::NComp, &TOptionSet::durNComp, 2);
    set(TOp::LComp, &TOptionSet::durLComp, 2);
    set(TOp::GComp, &TOptionSet::durGComp, 2);
    set(TOp::Random, &TOptionSet::durRandom, 2); // the range operand costs nothing
    set(TOp::Min, &TOptionSet::durMin, 2);
    set(TOp::Max, &TOptionSet::durMax, 2);
    set(TOp::AJump, &TOptionSet::durAJump, 1);
    set(TOp::Init, &TOptionSet::durInit, 2);
    set(TOp::Seize, &TOptionSet::durSeize, 0);
    set(TOp::Resume, &TOptionSet::durResume, 0);
    set(TOp::Break, &TOptionSet::durBreak, 0);
    set(TOp::Quit, &TOptionSet::durQuit, 0);
    set(TOp::Mul, &TOptionSet::durMul, 2);
    set(TOp::Div, &TOptionSet::durDiv, 2);
    set(TOp::Mod, &TOptionSet::durMod, 2);
    return table;
}();

// Every instruction but Create and Sleep; checked against the dawdle limit.
int32_t LimitedDuration(TRobot& robot, const TOptionSet& options)
{
    const TInstruction& instr = robot.CurrentTask().Instr;
    const TOp op = instr.Operation();
    const TPlainTiming& plain = PlainTimings[instr.Code()];
    // Table instructions skip every check below.
    if (plain.Known)
        return WrapAdd(options.*plain.Base, RemoteSurcharge(instr, options.durRemoteAcc, plain.RemoteOperands));
    switch (op) {
    case TOp::Move:
        // Move on a robot that is not mobile is fatal before any duration is returned.
        if (!robot.Mobile)
            Fatal(TFatalCode::RobotNotMobile);
        return options.durMove;
    case TOp::Scan:
        RequireInstrSet(robot, 1);
        return WrapAdd(options.durScan, RemoteSurcharge(instr, options.durRemoteAcc, 1));
    case TOp::Trans:
        return WrapAdd(TransDuration(robot, options), RemoteSurcharge(instr, options.durRemoteAcc, 2));
    case TOp::RTrans:
        return WrapAdd(RTransDuration(robot, options), RemoteSurcharge(instr, options.durRemoteAcc, 2));
    case TOp::FarScan:
        return WrapAdd(FarScanDuration(robot, options), RemoteSurcharge(instr, options.durRemoteAcc, 3));
    case TOp::BCopy: throw std::runtime_error("BCopy not supported");
    default: throw std::runtime_error("[CalcTimeNeeded]: wrong instruction " + std::to_string(instr.Code()));
    }
}

} // namespace

TTimingValues TimingValues(const TOptionSet& o)
{
    // Aggregate initialisation by position: this order must match the order of TTimingValues'
    // members.
    return {o.durDie,      o.durMove,     o.durTurn,    o.durJump,           o.durSet,         o.durAdd,
            o.durSub,      o.durMul,      o.durDiv,     o.durMod,            o.durBJump,       o.durScan,
            o.durFarScan,  o.durFarScanPerField,        o.durComp,           o.durTrans1,      o.durTrans2,
            o.durBCopy1,   o.durBCopy2,   o.durCreate1, o.durCreate2,        o.durCreate3,     o.durCreate3a,
            o.durCreate4,  o.durCreate5,  o.durNComp,   o.durLComp,          o.durGComp,       o.durRandom,
            o.durMin,      o.durMax,      o.durRTrans1, o.durRTrans2,        o.durAJump,       o.durInit,
            o.durSeize,    o.durResume,   o.durBreak,   o.durQuit,           o.durRemoteAcc,   o.MaxInstrDur,
            o.MaxCreateDur, o.MaxSleepDur, o.ExpoCreateX100, o.StaticTiming};
}

TPlainDurations PlainDurationsOf(const TOptionSet& options)
{
    TPlainDurations durations;
    for (size_t code = 0; code < PlainTimings.size(); ++code) {
        const TPlainTiming& plain = PlainTimings[code];
        // -1 marks codes with no table entry; their Base stays as TPlainDurations leaves it.
        durations.RemoteOperands[code] = static_cast<int8_t>(plain.Known ? plain.RemoteOperands : -1);
        if (plain.Known)
            durations.Base[code] = options.*plain.Base;
    }
    durations.Move = options.durMove;
    durations.Scan = options.durScan;
    durations.RemoteAccess = options.durRemoteAcc;
    durations.MaxInstrDur = options.MaxInstrDur;
    return durations;
}

void CalcTimeNeeded(TRobot& robot, const TPlainDurations& durations)
{
    TRoboTask& task = robot.CurrentTask();
    // When Fixed rejects the instruction, the full calculation runs instead and sets TimeFixed
    // itself.
    if (!durations.Fixed(task.Instr, robot.Mobile, robot.InstrSet, task.TimeNeeded))
        return CalcTimeNeeded(robot);
    task.TimeFixed = true;
    // The same dawdle check as the full calculation.
    if (task.TimeNeeded > durations.MaxInstrDur)
        Fatal(TFatalCode::DawdleError);
}

void CalcTimeNeeded(TRobot& robot)
{
    const TOptionSet& options = robot.Sim->OptionSet;
    TRoboTask& task = robot.CurrentTask();
    const TOp op = task.Instr.Operation();
    // Create leaves this false, since its duration depends on operands and on the creator's
    // generation.
    task.TimeFixed = false;
    switch (op) {
    case TOp::Create: task.TimeNeeded = CreateDuration(robot, options); return;
    case TOp::Sleep:
        task.TimeNeeded = SleepDuration(robot, options);
        // Sleep's duration counts as fixed only when its operand is a literal.
        task.TimeFixed = task.Instr.IsLiteral(1);
        return;
    default: break;
    }
    task.TimeNeeded = LimitedDuration(robot, options);
    // Move and Scan depend only on the options and the instruction; Trans, RTrans and FarScan
    // depend on operand values or bank lengths, so they stay unfixed.
    task.TimeFixed = PlainTimings[task.Instr.Code()].Known || op == TOp::Move || op == TOp::Scan;
    if (task.TimeNeeded > options.MaxInstrDur)
        Fatal(TFatalCode::DawdleError);
}

} // namespace zandrel
