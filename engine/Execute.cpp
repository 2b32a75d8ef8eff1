/*
 * Carries out a task's instruction. FinishInstr dispatches on the operation to one handler per
 * instruction. Each handler reads its operands through ReadParam, writes through WriteParam and
 * advances the task's InstrPos itself unless it jumps, quits or dies. An operand is a literal, one
 * of the robot's own variables, an own variable named by another, a system value of the robot or
 * simulation, or a value of the robot in front. FinishPrivately is a narrower path for
 * instructions whose operands and effects stay inside the robot: it first checks every condition
 * under which the full handler would fail or kill, and returns false without acting if one holds.
 */
#include "engine/Execute.h"

#include "core/Errors.h"
#include "engine/Arithmetic.h"
#include "engine/RoboSim.h"
#include "engine/Robot.h"

#include <cstdlib>
#include <stdexcept>

namespace zandrel {
namespace {

bool IsOwnVar(int32_t n) { return n >= var::FirstOwn && n <= var::LastOwn; }
bool InRange(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }
// Counters kept in cycles are shown to programs in thousands, rounded toward zero: 12345 cycles
// read as 12.
int32_t PerThousand(int32_t cycles) { return cycles / 1000; }

// Own variable n lives in Vars[n - 1]. A number outside the own range reads 0, so an indirect read
// through a variable holding 0 or a system number yields 0 and touches no other variable.
int32_t ReadOwnVar(const TRobot& robot, int32_t n) { return IsOwnVar(n) ? robot.Vars[static_cast<size_t>(n - 1)] : 0; }

// Values of the executing robot and of the simulation. Numbers not listed read 0, and limits
// switched off in the options read -1.
int32_t ReadSystem(TRobot& robot, uint16_t number)
{
    TRoboSim& sim = *robot.Sim;
    const TOptionSet& options = sim.OptionSet;
    switch (number) {
    case var::Banks: return robot.BankCount();
    case var::Mobile: return robot.Mobile ? 1 : 0;
    case var::InstrSet: return robot.InstrSet;
    case var::Active: return robot.Active;
    case var::Fields: return options.Fields;
    case var::Generation: return robot.Generation;
    case var::Time: return PerThousand(sim.Time);
    case var::MyBots: return sim.LiveRobotsOf(robot.Program());
    // Every robot on the board minus this program's live ones, so robots of all other programs are
    // counted together.
    case var::OtherBots: return sim.RobotCount() - sim.LiveRobotsOf(robot.Program());
    case var::Pub: return sim.Pub;
    // Draws from the simulation's shared generator on every read, so the order in which operands
    // are read decides which value each one gets.
    case var::RandNum: return sim.Random().Draw(50) + 1;
    case var::InstrPos: return robot.CurrentTask().InstrPos;
    case var::Tasks: return robot.TaskCount();
    case var::ID: return sim.Program(robot.Program()).ID;
    case var::Timeout: return options.EnableTimeout ? PerThousand(options.AutoTimeout) : -1;
    case var::MaxLifetime: return options.EnableLifetime ? PerThousand(options.MaxLifetime) : -1;
    case var::ElimTrigger: return options.EnableElim ? options.ElimTrigger : -1;
    case var::MaxVars: return var::OwnCount;
    case var::MaxTasks: return options.MaxTasks;
    case var::MaxGeneration: return options.MaxGeneration;
    case var::MaxMyBots: return options.MaxMyBots;
    case var::Age: return PerThousand(robot.Age);
    default: return 0;
    }
}

// Only the front robot's own values can be read remotely. Simulation-wide numbers and any other
// number read 0, as does an empty field.
int32_t ReadRemote(const TRobot* front, uint16_t number)
{
    if (!front)
        return 0;
    switch (number) {
    case var::Banks: return front->BankCount();
    case var::Mobile: return front->Mobile ? 1 : 0;
    case var::InstrSet: return front->InstrSet;
    case var::Active: return front->Active;
    case var::Generation: return front->Generation;
    case var::Age: return PerThousand(front->Sim->Current(*front).Age);
    default: return 0;
    }
}

// Only %Active can be written; a write to any other number of the robot in front, like
// one with nobody in front, does nothing.
void WriteRemote(TRobot& robot, uint16_t number, int32_t value)
{
    TRobot* front = robot.FrontRobot();
    if (front && number == var::Active)
        front->SetActive(value);
}

void WriteLocal(TRobot& robot, uint16_t number, int32_t value)
{
    // Own variables, %Active and the shared $Pub are written. An indirect number writes the own
    // variable its pointer names, or nothing if the pointer holds a number outside the own range.
    // Numbers past all these ranges are dropped without error.
    if (IsOwnVar(number))
        robot.SetVar(number, value);
    else if (number == var::Active)
        robot.SetActive(value);
    else if (number == var::Pub)
        robot.Sim->Pub = value;
    else if (number >= var::FirstIndirect && number <= var::LastIndirect) {
        const int32_t target = ReadOwnVar(robot, number - var::IndirectBase);
        if (IsOwnVar(target))
            robot.SetVar(target, value);
    } else if (number >= var::Banks && number <= var::Age)
        Fatal(TFatalCode::InvalidParameter); // read-only system variable
}

TRoboTask& Task(TRobot& robot) { return robot.CurrentTask(); }
// Both operands, read in order (a fresh $RandNum draw each).
struct TOperandPair {
    int32_t A;
    int32_t B;
};
TOperandPair ReadBoth(TRobot& robot)
{
    const int32_t a = ReadParam(robot, 1);
    return {a, ReadParam(robot, 2)};
}

// InstrPos advances with the language's 32-bit wrap-around instead of overflowing.
void Next(TRobot& robot) { Task(robot).InstrPos = WrapAdd(Task(robot).InstrPos, 1); }
// The comparisons skip the next instruction when `skip` holds for their operands.
template <class Skip>
void CompareAndSkip(TRobot& robot, Skip skip)
{
    const TOperandPair p = ReadBoth(robot);
    // A true comparison adds 2 and a false one adds 1: with InstrPos 7, a true comparison
    // continues at 9 and a false one at 8.
    Task(robot).InstrPos = WrapAdd(Task(robot).InstrPos, skip(p.A, p.B) ? 2 : 1);
}

// Relative jump: the operand is added to this instruction's own position, so an operand of 0 runs
// the same instruction again.
void JumpBy(TRobot& robot) { Task(robot).InstrPos = WrapAdd(Task(robot).InstrPos, ReadParam(robot, 1)); }
void JumpTo(TRobot& robot) { Task(robot).InstrPos = ReadParam(robot, 1); }
void Set(TRobot& robot)
{
    WriteParam(robot, 1, ReadParam(robot, 2));
    Next(robot);
}
bool Equal(int32_t a, int32_t b) { return a == b; }
bool Unequal(int32_t a, int32_t b) { return a != b; }
bool NotAbove(int32_t a, int32_t b) { return a <= b; }
bool NotBelow(int32_t a, int32_t b) { return a >= b; }

void Move(TRobot& robot)
{
    const TFieldPos front = robot.Front();
    // The robot moves only onto an empty field. A blocked move still advances, and Changed is set
    // only when the robot actually moved.
    if (!robot.Sim->Occupant(front.X, front.Y)) {
        robot.Sim->MoveRobot(robot, front.X, front.Y);
        robot.Changed = true;
    }
    Next(robot);
}

void Trans(TRobot& robot)
{
    // The source bank is checked before the destination is read. An empty front field, or a
    // destination slot the front robot lacks, makes the transfer a silent no-op through SetBank.
    const int32_t source = ReadParam(robot, 1);
    if (!InRange(source, 1, robot.BankCount()))
        Fatal(TFatalCode::SourceBankDoesNotExist);
    const int32_t destination = ReadParam(robot, 2);
    if (TRobot* front = robot.FrontRobot())
        SetBank(*front, destination, robot.Banks[static_cast<size_t>(source - 1)]);
    Next(robot);
}

void RTrans(TRobot& robot)
{
    // Pulls bank `source` of the front robot into the robot's own slot `destination`. The
    // destination must exist here, while the source need only be a valid bank number. The bank is
    // copied only if the front robot has at least that many banks.
    const auto [source, destination] = ReadBoth(robot);
    if (!InRange(destination, 1, robot.BankCount()))
        Fatal(TFatalCode::InvalidDestinationBank);
    if (!InRange(source, 1, MaxBanks))
        Fatal(TFatalCode::SourceBankDoesNotExist);
    TRobot* front = robot.FrontRobot();
    if (front && source <= front->BankCount())
        SetBank(robot, destination, front->Banks[static_cast<size_t>(source - 1)]);
    Next(robot);
}

// Results fold into 16 bits: 30000 + 5000 = 35000 keeps 35000 & 32767 = 2232 and becomes 2232 -
// 32768 = -30536.
int32_t AddOrSubResult(TOperandPair p, bool subtract) { return Wrap16(subtract ? WrapSub(p.A, p.B) : WrapAdd(p.A, p.B)); }
bool CrossesTrigger(const TOptionSet& options, int32_t before, int32_t after)
{
    // Crossing means passing from inside the band |v| <= |ElimTrigger| to outside it, or back.
    // With trigger 100, 90 to 110 crosses and 110 to 150 does not. llabs works in 64 bits, so
    // -2147483648 has a magnitude.
    const int64_t trigger = std::llabs(options.ElimTrigger);
    return options.EnableElim && (std::llabs(before) <= trigger) != (std::llabs(after) <= trigger);
}

// Add and Sub: a variable that crosses the elimination trigger destroys the robot.
void AddOrSub(TRobot& robot, bool subtract)
{
    const TOperandPair p = ReadBoth(robot);
    WriteParam(robot, 1, AddOrSubResult(p, subtract));
    // The crossing is judged against the value read back from the destination after the write, not
    // against the computed result.
    if (CrossesTrigger(robot.Sim->OptionSet, p.A, ReadParam(robot, 1))) {
        // Kill comes before the callback, so OnElim sees the robot already killed. The task still
        // advances afterwards.
        robot.Kill();
        if (robot.OnElim)
            robot.OnElim(robot);
    }
    Next(robot);
}

void Mul(TRobot& robot)
{
    const TOperandPair p = ReadBoth(robot);
    WriteParam(robot, 1, Wrap16(WrapMul(p.A, p.B)));
    Next(robot);
}

int32_t ReadDivisor(TRobot& robot)
{
    const int32_t divisor = ReadParam(robot, 2);
    if (divisor == 0)
        Fatal(TFatalCode::DivisionByZero);
    return divisor;
}

// The check reads the divisor and the division reads both operands afresh, so a
// $RandNum divisor is drawn twice; one that reads 0 only then is refused as well.
void DivOrMod(TRobot& robot, bool modulo)
{
    ReadDivisor(robot);
    // In 64 bits, so the quotient of -2147483648 by -1 is the true one and does not trap.
    const int64_t a = ReadParam(robot, 1);
    const int64_t b = ReadDivisor(robot);
    // Division truncates toward zero, and % takes the sign of the dividend: -7 / 2 is -3 and -7 %
    // 2 is -1. -2147483648 / -1 gives 2147483648, which Wrap16 folds to -32768.
    WriteParam(robot, 1, Wrap16(modulo ? a % b : a / b));
    Next(robot);
}

void BJump(TRobot& robot)
{
    // Bank 0 passes this check. The operand is then read again together with the position, and the
    // task moves there without Next. CheckProgramChange is called because the task now runs
    // another bank.
    if (!InRange(ReadParam(robot, 1), 0, MaxBanks))
        Fatal(TFatalCode::InvalidDestinationBank);
    const TOperandPair target = ReadBoth(robot);
    Task(robot).Bank = target.A;
    Task(robot).InstrPos = target.B;
    robot.Changed = true;
    robot.CheckProgramChange();
}

void Create(TRobot& robot)
{
    // Checks run in the order instruction set, banks (operand 2), mobile (operand 3), the child's
    // instruction set (operand 1). The first one that fails decides the fatal code.
    if (robot.InstrSet < 2)
        Fatal(TFatalCode::InstructionSet2Required);
    if (!InRange(ReadParam(robot, 2), 1, MaxBanks))
        Fatal(TFatalCode::InvalidNumberOfBanks);
    const int32_t mobile = ReadParam(robot, 3);
    if (mobile != 0 && mobile != 1)
        Fatal(TFatalCode::ZeroOrOneExpected);
    if (!InRange(ReadParam(robot, 1), 0, 2))
        Fatal(TFatalCode::InvalidInstructionSet);
    TRoboSim& sim = *robot.Sim;
    const TOptionSet& options = sim.OptionSet;
    const TFieldPos front = robot.Front();
    // A creation refused by the generation limit, the program's robot limit or an occupied field
    // is silent, and the task still advances.
    if (robot.Generation < options.MaxGeneration && sim.LiveRobotsOf(robot.Program()) < options.MaxMyBots &&
        !sim.Occupant(front.X, front.Y)) {
        // Read afresh, in the order instruction set, mobile, banks (after the checks'
        // banks, mobile, instruction set); with $RandNum the order decides the child.
        const int32_t childInstrSet = ReadParam(robot, 1);
        const bool childMobile = ReadParam(robot, 3) == 1;
        const int32_t bankCount = ReadParam(robot, 2);
        // Every bank starts as the program's EmptyBank. A negative count read here gives no banks.
        std::vector<BankRef> banks(static_cast<size_t>(std::max(bankCount, 0)), sim.Program(robot.Program()).EmptyBank);
        // The child is one generation deeper than its parent and faces the creating task's
        // direction.
        sim.AddRobot(front.X, front.Y, robot.Program(), childInstrSet, robot.Generation + 1, std::move(banks),
                     childMobile, Task(robot).Direction);
    }
    Next(robot);
}

void Scan(TRobot& robot)
{
    const TRobot* front = robot.FrontRobot();
    // Writes 0 for an empty field, 2 for a robot of the same program and 1 for any other robot.
    WriteParam(robot, 1, !front ? 0 : front->Program() == robot.Program() ? 2 : 1);
    Next(robot);
}

void FarScan(TRobot& robot)
{
    // A negative range is fatal. Range 0 scans nothing and writes 0 and 0.
    if (ReadParam(robot, 3) < 0)
        Fatal(TFatalCode::InvalidParameter);
    const TRoboSim& sim = *robot.Sim;
    const int32_t fields = sim.FieldCount();
    // Example: with range 5 and a foreign robot 3 fields ahead, the scan writes 1 and 3, and the
    // loop stops at the find because result is no longer 0. If nothing lies within range, it
    // writes 0 and 0.
    int32_t result = 0;
    int32_t distance = 0;
    // The line repeats after `fields` steps, where a robot on the board finds itself at
    // the latest; the bound only matters for a robot left outside a shrunken board.
    // The range is read afresh before every step but not after a find.
    for (int32_t d = 1; result == 0 && d <= ReadParam(robot, 3) && d <= fields; ++d) {
        const TFieldPos field = FieldAhead(robot.X, robot.Y, Task(robot).Direction, d, fields);
        if (const TRobot* found = sim.Occupant(field.X, field.Y)) {
            result = found->Program() == robot.Program() ? 2 : 1;
            distance = d;
        }
    }
    WriteParam(robot, 1, result);
    WriteParam(robot, 2, distance);
    Next(robot);
}

void RandomInstr(TRobot& robot)
{
    const int32_t base = ReadParam(robot, 2);
    // The count handed to the generator is the operand plus one, taken as unsigned. The draw is
    // added to the base with 32-bit wrap-around.
    const auto count = static_cast<uint32_t>(ReadParam(robot, 3)) + 1u;
    WriteParam(robot, 1, WrapAdd(base, static_cast<int32_t>(robot.Sim->Random().Next(count))));
    Next(robot);
}

void MinOrMax(TRobot& robot, bool max)
{
    const TOperandPair p = ReadBoth(robot);
    // For Max, A 3 and B 8 writes 8, while A 8 and B 3 writes nothing. The value written is B read
    // afresh, not the B just compared.
    if (max ? p.A < p.B : p.A > p.B)
        WriteParam(robot, 1, ReadParam(robot, 2));
    Next(robot);
}

void Init(TRobot& robot)
{
    const TOptionSet& options = robot.Sim->OptionSet;
    // With MaxTasks of 1 or less, Init only advances the position.
    if (options.MaxTasks > 1) {
        if (!InRange(ReadParam(robot, 1), 0, MaxBanks))
            Fatal(TFatalCode::InvalidDestinationBank);
        auto [bank, position] = ReadBoth(robot);
        const TBank* target = robot.BankAt(bank);
        // A missing bank, or a position past the bank's last instruction, starts the new task at
        // bank 1, position 1 instead.
        if (!target || target->Count() < position) {
            bank = 1;
            position = 1;
        }
        TRoboTask fresh(Task(robot).Direction, bank, position);
        // A task started while the current task holds the others seized starts suspended as well.
        fresh.Suspended = Task(robot).Seized;
        if (robot.TaskCount() < options.MaxTasks)
            robot.Tasks.push_back(fresh);
        else {
            // The oldest other task (the first among equals) makes room.
            int32_t oldest = -1;
            // TaskCount is at least MaxTasks, which is above 1 here, so a task other than the
            // current one always exists and oldest ends non-negative.
            for (int32_t i = 0; i < robot.TaskCount(); ++i)
                if (i != robot.CurTask && (oldest < 0 || robot.Tasks[static_cast<size_t>(i)].TaskAge >
                                                             robot.Tasks[static_cast<size_t>(oldest)].TaskAge))
                    oldest = i;
            robot.Tasks[static_cast<size_t>(oldest)] = fresh;
        }
        robot.Changed = true;
    }
    Next(robot);
}

// Seize and Resume: the executing task holds or releases every other task.
void SetSuspension(TRobot& robot, bool seize)
{
    for (int32_t i = 0; i < robot.TaskCount(); ++i)
        if (i != robot.CurTask)
            robot.Tasks[static_cast<size_t>(i)].Suspended = seize;
    // Only other tasks are flagged. The executing task records in Seized that it holds them, and
    // Init and Quit consult that flag.
    Task(robot).Seized = seize;
    Next(robot);
}

void Break(TRobot& robot)
{
    // The executing task is kept as the only task: it is moved to index 0 before the rest are
    // dropped, and then advanced.
    if (robot.CurTask != 0)
        robot.Tasks.front() = Task(robot);
    robot.Tasks.resize(1);
    robot.CurTask = 0;
    Next(robot);
    robot.Changed = true;
}

TTaskFate Quit(TRobot& robot)
{
    // A quitting task that had seized releases every task before it leaves, so no task stays
    // suspended with no holder.
    if (Task(robot).Seized)
        for (TRoboTask& task : robot.Tasks)
            task.Suspended = false;
    // The last task cannot quit: the robot is killed with a fatal error instead.
    if (robot.TaskCount() < 2) {
        robot.Kill();
        Fatal(TFatalCode::Unemployment);
    }
    // The task is erased without advancing any position, and CurTask is left unchanged here.
    robot.Tasks.erase(robot.Tasks.begin() + robot.CurTask);
    robot.Changed = true;
    return TTaskFate::Removed;
}

void Turn(TRobot& robot)
{
    TRoboTask& task = Task(robot);
    // A nonzero operand turns +1 (clockwise) and zero turns +3 mod 4 (counter-clockwise). Facing 0
    // (up), operand 0 gives 3 (left) and operand 1 gives 1 (right).
    task.Direction = static_cast<uint8_t>((task.Direction + (ReadParam(robot, 1) != 0 ? 1 : 3)) % 4);
    robot.Changed = true;
    Next(robot);
}

// What the robot's own instructions alone change, or nothing does; read-only.
bool OwnSystemVar(uint16_t number)
{
    switch (number) {
    case var::Banks:
    case var::Mobile:
    case var::InstrSet:
    case var::Active:
    case var::Generation:
    case var::InstrPos:
    case var::Tasks:
    case var::MaxVars: return true;
    default: return false;
    }
}

// A variable that takes writes of the robot's own, or none (number 0 names nothing).
bool PrivateDestination(const TInstruction& instr, int k)
{
    // Number 0 counts as private: it names nothing, so a write to it has no effect outside the
    // robot.
    const uint16_t number = instr.VariableNumber(k);
    return !instr.IsLiteral(k) && !(instr.Param(k) & RemoteFlag) &&
           (number == 0 || IsOwnVar(number) || (number >= var::FirstIndirect && number <= var::LastIndirect));
}

bool PrivateOperand(const TInstruction& instr, int k)
{
    // Remote-flagged operands are never private. The robot's own system variables count as private
    // only as operands that are read, not as destinations.
    return instr.IsLiteral(k) || PrivateDestination(instr, k) ||
           (!(instr.Param(k) & RemoteFlag) && OwnSystemVar(instr.VariableNumber(k)));
}

bool OnBoard(const TRobot& robot)
{
    const int32_t fields = robot.Sim->FieldCount();
    return InRange(robot.X, 0, fields - 1) && InRange(robot.Y, 0, fields - 1);
}

} // namespace

// All three operand slots are checked, whatever the instruction actually uses.
bool PrivateOperands(const TInstruction& instr)
{
    return PrivateOperand(instr, 1) && PrivateOperand(instr, 2) && PrivateOperand(instr, 3);
}

bool FinishPrivately(TRobot& robot)
{
    const TInstruction& instr = robot.CurrentTask().Instr;
    // With every operand private, no $RandNum draw or remote read can happen. The checks below may
    // therefore read operands early, and the handler then reads the same values.
    if (!PrivateOperands(instr))
        return false;
    // The first operand of these is written: a literal or a system variable there is fatal.
    const bool writable = PrivateDestination(instr, 1);
    switch (instr.Operation()) {
    case TOp::Jump: JumpBy(robot); break;
    case TOp::AJump: JumpTo(robot); break;
    case TOp::Comp: CompareAndSkip(robot, Equal); break;
    case TOp::NComp: CompareAndSkip(robot, Unequal); break;
    case TOp::LComp: CompareAndSkip(robot, NotAbove); break;
    case TOp::GComp: CompareAndSkip(robot, NotBelow); break;
    case TOp::Turn: Turn(robot); break;
    case TOp::Sleep: Next(robot); break;
    case TOp::Set:
        if (!writable)
            return false;
        Set(robot);
        break;
    case TOp::Mul:
        if (!writable)
            return false;
        Mul(robot);
        break;
    case TOp::Min:
    case TOp::Max:
        if (!writable)
            return false;
        MinOrMax(robot, instr.Operation() == TOp::Max);
        break;
    // Reads the field in front: the simulation wakes the robot when a field next to it changes.
    case TOp::Scan:
        // Scan reads the field in front rather than an operand, so it is taken here only while the
        // robot stands on the board.
        if (!(writable && OnBoard(robot)))
            return false;
        Scan(robot);
        break;
    case TOp::Div:
    case TOp::Mod:
        // A zero divisor is left to FinishInstr, where the full handler raises its fatal error.
        if (!writable || ReadParam(robot, 2) == 0)
            return false;
        DivOrMod(robot, instr.Operation() == TOp::Mod);
        break;
    case TOp::BJump:
        // An out-of-range bank number is left to the full path, which raises the fatal error.
        if (!InRange(ReadParam(robot, 1), 0, MaxBanks))
            return false;
        BJump(robot);
        break;
    case TOp::Add:
    case TOp::Sub: {
        // Read back from where the result goes, as AddOrSub does, only for a variable of its own.
        const bool subtract = instr.Operation() == TOp::Sub;
        if (!(writable && IsOwnVar(instr.VariableNumber(1))))
            return false;
        const TOperandPair p = ReadBoth(robot);
        // The destination is an own variable, so the predicted result equals what AddOrSub will
        // read back. An instruction that would destroy the robot is left to FinishInstr.
        if (CrossesTrigger(robot.Sim->OptionSet, p.A, AddOrSubResult(p, subtract)))
            return false;
        AddOrSub(robot, subtract);
        break;
    }
    default: return false;
    }
    return true;
}

int32_t ReadParam(TRobot& robot, int k)
{
    const TInstruction& instr = robot.CurrentTask().Instr;
    if (instr.IsLiteral(k))
        return instr.LiteralValue(k);
    const uint16_t number = instr.VariableNumber(k);
    // Remote reads go to the robot in front. An indirect number reads the own variable whose
    // number is held at number - IndirectBase, and reads 0 if either number is out of range.
    if (instr.Param(k) & RemoteFlag)
        return ReadRemote(robot.FrontRobot(), number);
    if (IsOwnVar(number))
        return robot.Vars[number - 1];
    if (number >= var::FirstIndirect && number <= var::LastIndirect)
        return ReadOwnVar(robot, ReadOwnVar(robot, number - var::IndirectBase));
    return ReadSystem(robot, number);
}

void WriteParam(TRobot& robot, int k, int32_t value)
{
    const TInstruction& instr = robot.CurrentTask().Instr;
    // A literal destination would abort the cycle for every player; it kills only
    // the robot that tries it.
    if (instr.IsLiteral(k))
        Fatal(TFatalCode::InvalidParameter);
    const uint16_t number = instr.VariableNumber(k);
    if (instr.Param(k) & RemoteFlag)
        WriteRemote(robot, number, value);
    else
        WriteLocal(robot, number, value);
}

void SetBank(TRobot& target, int32_t slot, const BankRef& bank)
{
    // A slot outside 1..BankCount, or a null bank, changes nothing and wakes nobody.
    if (!InRange(slot, 1, target.BankCount()) || !bank)
        return;
    // The target is woken before the serial check, so even a transfer of a bank with the same
    // serial wakes it.
    target.Sim->Awake(target);
    BankRef& held = target.Banks[static_cast<size_t>(slot - 1)];
    // With an equal serial, Changed stays unset and neither CheckProgramChange nor OnBankChange
    // runs.
    if (held && held->Serial == bank->Serial)
        return;
    held = bank;
    target.Changed = true;
    // A robot that is not stepping: its current task is the one its next step visits first.
    if (!target.Tasks.empty() && slot == target.CurrentTask().Bank)
        target.CheckProgramChange();
    if (target.OnBankChange)
        target.OnBankChange(target, slot - 1);
}

TTaskFate FinishInstr(TRobot& robot)
{
    switch (robot.CurrentTask().Instr.Operation()) {
    // Die kills without advancing. Every handler except Die, Quit and the jumps advances InstrPos
    // itself.
    case TOp::Die: robot.Kill(); break;
    case TOp::Trans: Trans(robot); break;
    case TOp::Move: Move(robot); break;
    case TOp::Turn: Turn(robot); break;
    case TOp::Jump: JumpBy(robot); break;
    case TOp::Set: Set(robot); break;
    case TOp::Add: AddOrSub(robot, false); break;
    case TOp::Sub: AddOrSub(robot, true); break;
    case TOp::BJump: BJump(robot); break;
    case TOp::BCopy: throw std::runtime_error("BCopy not supported");
    case TOp::Comp: CompareAndSkip(robot, Equal); break;
    case TOp::Create: Create(robot); break;
    case TOp::Scan: Scan(robot); break;
    case TOp::NComp: CompareAndSkip(robot, Unequal); break;
    case TOp::LComp: CompareAndSkip(robot, NotAbove); break;
    case TOp::GComp: CompareAndSkip(robot, NotBelow); break;
    case TOp::Random: RandomInstr(robot); break;
    case TOp::Min: MinOrMax(robot, false); break;
    case TOp::Max: MinOrMax(robot, true); break;
    case TOp::RTrans: RTrans(robot); break;
    case TOp::AJump: JumpTo(robot); break;
    case TOp::Sleep: Next(robot); break;
    case TOp::Init: Init(robot); break;
    case TOp::Seize: SetSuspension(robot, true); break;
    case TOp::Resume: SetSuspension(robot, false); break;
    case TOp::Break: Break(robot); break;
    case TOp::Quit: return Quit(robot);
    case TOp::Mul: Mul(robot); break;
    case TOp::Div: DivOrMod(robot, false); break;
    case TOp::Mod: DivOrMod(robot, true); break;
    case TOp::FarScan: FarScan(robot); break;
    default: throw std::runtime_error("[finish instr]: wrong instruction");
    }
    return TTaskFate::Kept;
}

} // namespace zandrel
