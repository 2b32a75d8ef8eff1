// What the instructions do: arithmetic folded into 16 bits, comparisons, indirect
// variables, the elimination trigger, scans, transfers and remote writes, and how
// often they read their operands.
#include "EngineFixture.h"
#include "engine/Arithmetic.h"
#include "core/Errors.h"
#include "engine/Execute.h"

#include <climits>
#include <utility>

namespace zandrel::test {
namespace {

TEST(Wrap16Test, FoldsIntoSixteenBitsAsTheLanguageDoes)
{
    const std::pair<int64_t, int32_t> cases[] = {
        {0, 0},           {32767, 32767},   {-32768, -32768}, {32768, -32768},        {40000, -25536},
        {-32769, 32767},  {65536, -32768},  {90000, -8304},   {int64_t{1} << 31, -32768}, {INT_MIN, 0}};
    for (const auto& [value, folded] : cases)
        EXPECT_EQ(Wrap16(value), folded) << value;
}

using Vars = std::vector<std::pair<int, int32_t>>; // variable number, value

struct TEffectCase {
    const char* Line;
    Vars Before;
    Vars After;
};
std::ostream& operator<<(std::ostream& out, const TEffectCase& c) { return out << c.Line; }

class EffectTest : public EngineTest, public testing::WithParamInterface<TEffectCase> {};

// The line runs once (bank 1 continues with a long Sleep); #5 is set after it unless
// the line skips that instruction.
TEST_P(EffectTest, InstructionChangesTheVariables)
{
    Sim.OptionSet.EnableElim = false;
    TRobot& robot = Load(std::string("bank Main\n") + GetParam().Line + "\nset #5, 1\nsleep 1000\n");
    for (const auto& [number, value] : GetParam().Before)
        robot.Vars[static_cast<size_t>(number - 1)] = value;
    Cycles(40); // ample: no line and the Set after it take more than 6 + 5 cycles
    EXPECT_TRUE(EventsOf("fatal").empty());
    for (const auto& [number, value] : GetParam().After)
        EXPECT_EQ(robot.Vars[static_cast<size_t>(number - 1)], value) << "#" << number;
}

INSTANTIATE_TEST_SUITE_P(Instructions, EffectTest, testing::Values(
    TEffectCase{"add #1, 1", {{1, 32767}}, {{1, -32768}, {5, 1}}},
    TEffectCase{"sub #1, 1", {{1, -32768}}, {{1, 32767}}},
    TEffectCase{"mul #1, 300", {{1, 300}}, {{1, -8304}}},
    TEffectCase{"div #1, 2", {{1, -7}}, {{1, -3}}},
    TEffectCase{"mod #1, 2", {{1, -7}}, {{1, -1}}},
    TEffectCase{"div #1, -1", {{1, INT_MIN}}, {{1, -32768}}},
    TEffectCase{"mod #1, -1", {{1, INT_MIN}}, {{1, 0}}},
    TEffectCase{"set #2, ##1", {{1, 3}, {3, 42}}, {{2, 42}}},
    TEffectCase{"set ##1, 7", {{1, 3}}, {{3, 7}}},
    TEffectCase{"set ##1, 7", {{1, 25}}, {{1, 25}, {5, 1}}},
    TEffectCase{"set #2, ##1", {{1, 0}, {2, 9}}, {{2, 0}}},
    TEffectCase{"min #1, 3", {{1, 5}}, {{1, 3}}},
    TEffectCase{"min #1, 7", {{1, 5}}, {{1, 5}}},
    TEffectCase{"max #1, 9", {{1, 5}}, {{1, 9}}},
    TEffectCase{"random #1, 7, 0", {}, {{1, 7}}},
    TEffectCase{"random #1, 7, -1", {}, {{1, 7}}},
    TEffectCase{"comp 3, 3", {}, {{5, 0}}},
    TEffectCase{"ncomp 3, 3", {}, {{5, 1}}},
    TEffectCase{"lcomp 3, 3", {}, {{5, 0}}},
    TEffectCase{"gcomp 3, 3", {}, {{5, 0}}},
    TEffectCase{"lcomp 4, 3", {}, {{5, 1}}},
    TEffectCase{"gcomp 2, 3", {}, {{5, 1}}},
    TEffectCase{"set #1, $maxvars", {}, {{1, 20}}},
    TEffectCase{"set #1, $timeout", {}, {{1, -1}}},
    TEffectCase{"set #1, $elimtrigger", {}, {{1, -1}}},
    TEffectCase{"set #1, %banks", {}, {{1, 0}}},
    TEffectCase{"jump 2", {}, {{5, 0}}},
    TEffectCase{"ajump 3", {}, {{5, 0}}}));

TEST_F(EngineTest, RandomStaysWithinBasePlusRange)
{
    TRobot& robot = Load("bank Main\nrandom #1, 5, 10\n");
    int32_t low = INT32_MAX;
    int32_t high = INT32_MIN;
    Cycles(1);
    for (int draw = 0; draw < 200; ++draw) {
        Cycles(6); // one draw per durRandom
        low = std::min(low, robot.Vars[0]);
        high = std::max(high, robot.Vars[0]);
    }
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 15);
}

TEST_F(EngineTest, DivisionByZeroIsFatalWhenCarriedOut)
{
    Load("bank Main\ndiv #1, 0\n");
    Cycles(6); // carried out in cycle 1 + durDiv = 7
    EXPECT_TRUE(EventsOf("fatal").empty());
    Cycles(1);
    EXPECT_EQ(EventsOf("fatal"), (std::vector<TEvent>{{7, "fatal", 0, 17}}));
}

// A write to a literal or a read-only variable kills only the robot that tries it.
TEST_F(EngineTest, WriteToALiteralOrReadOnlyVariableIsFatalErrorTwentyOne)
{
    Load("bank Main\nmin 5, 3\n", 0, 0);
    Load("bank Main\nrandom 5, 1, 2\n", 2, 2);
    Load("bank Main\nmax $time, 3\n", 4, 4);
    TRobot& harmless = Load("bank Main\nmin 3, 5\nset #1, 1\nsleep 1000\n", 6, 6);
    Cycles(10); // Min and Max (3 cycles) are carried out in cycle 4, Random (6) in cycle 7
    EXPECT_EQ(EventsOf("fatal"),
              (std::vector<TEvent>{{4, "fatal", 0, 21}, {4, "fatal", 2, 21}, {7, "fatal", 1, 21}}));
    EXPECT_EQ(harmless.Vars[0], 1);
}

struct TElimCase {
    bool Enabled;
    int32_t Start;
    const char* Op;
    bool Eliminated;
};
std::ostream& operator<<(std::ostream& out, const TElimCase& c) { return out << c.Op << " from " << c.Start; }

class ElimTest : public EngineTest, public testing::WithParamInterface<TElimCase> {};

// Set runs in cycle 6, the Add or Sub in cycle 12.
TEST_P(ElimTest, CrossingTheTriggerDestroysTheRobot)
{
    Sim.OptionSet.EnableElim = GetParam().Enabled;
    Load("bank Main\nset #1, " + std::to_string(GetParam().Start) + "\n" + GetParam().Op + " #1, 1\nsleep 1000\n");
    Cycles(11);
    EXPECT_TRUE(EventsOf("elim").empty());
    Cycles(1);
    EXPECT_EQ(EventsOf("elim").size(), GetParam().Eliminated ? 1u : 0u);
    EXPECT_EQ(Sim.RobotCount(), GetParam().Eliminated ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Trigger, ElimTest, testing::Values(
    TElimCase{true, 50, "add", true},
    TElimCase{true, 51, "sub", true},
    TElimCase{true, -50, "sub", true},
    TElimCase{true, 49, "add", false},
    TElimCase{true, 32767, "add", false},
    TElimCase{false, 50, "add", false}));

// The dead robot fetches nothing more: the immobile Move after it is never reported.
TEST_F(EngineTest, RobotThatDiesOfItsOwnInstructionIsReportedOnce)
{
    Load("bank Main\nset #1, 50\nadd #1, 1\nmove\n", 0, 0);
    Load("bank Main\ndie\nmove\n", 5, 5);
    Cycles(12); // Die (1 cycle) in cycle 2; Set (5) in cycle 6, Add (6) in cycle 12
    EXPECT_TRUE(EventsOf("fatal").empty());
    EXPECT_EQ(EventsOf("elim"), (std::vector<TEvent>{{12, "elim", 0, 0}}));
    EXPECT_EQ(EventsOf("removed"), (std::vector<TEvent>{{2, "removed", 1, 0}, {12, "removed", 0, 0}}));
}

TEST_F(EngineTest, ScanTellsEmptyForeignAndOwnFields)
{
    const char* scanner = "bank Main\nscan #1\nsleep 1000\n";
    TRobot& facingNothing = Load(scanner, 0, 0, 1);
    TRobot& facingForeign = Load(scanner, 0, 5, 1);
    TRobot& facingOwn = Load(scanner, 0, 10, 1);
    Sim.AddRobot(1, 5, 0, 2, 0, Sim.Program(0).Banks, false, 0);
    Sim.AddRobot(1, 10, 2, 2, 0, Sim.Program(2).Banks, false, 0);
    Cycles(7); // carried out in cycle 1 + durScan = 7
    EXPECT_EQ(facingNothing.Vars[0], 0);
    EXPECT_EQ(facingForeign.Vars[0], 1);
    EXPECT_EQ(facingOwn.Vars[0], 2);
}

TEST_F(EngineTest, FarScanFindsTheNearestRobotInLineInItsTwentySeventhCycle)
{
    TRobot& scanner = Load("bank Main\nfarscan #1, #2, 10\nsleep 1000\n", 2, 4, 3);
    Load("bank Main\nsleep 1000\n", 15, 4);
    Cycles(26); // durFarScan 6 + 10 fields x durFarScanPerField 2 = 26: carried out in cycle 27
    EXPECT_EQ(scanner.Vars[0], 0);
    Cycles(1);
    EXPECT_EQ(scanner.Vars[0], 1);
    EXPECT_EQ(scanner.Vars[1], 3);
}

TEST_F(EngineTest, FarScanWithRangeZeroFindsNothingAndAroundTheBoardFindsItself)
{
    Sim.OptionSet.Fields = 8;
    TRobot& blind = Load("bank Main\nset #1, 9\nset #2, 9\nfarscan #1, #2, 0\nsleep 1000\n", 0, 0, 1);
    TRobot& circling = Load("bank Main\nfarscan #1, #2, 30\nsleep 1000\n", 3, 3, 2);
    Cycles(100); // ample: the longer FarScan takes 6 + 30 x 2 = 66 cycles
    EXPECT_EQ(blind.Vars[0], 0);
    EXPECT_EQ(blind.Vars[1], 0);
    EXPECT_EQ(circling.Vars[0], 2);
    EXPECT_EQ(circling.Vars[1], 8);
}

// Trans of a 2-instruction bank takes 5 + 2 x 3 cycles: done in cycle 12.
TEST_F(EngineTest, TransPutsTheBankIntoTheRobotInFrontOnceAndNotAgain)
{
    Load("bank Main\ntrans 2, 1\nbank Payload\nsleep 1000\nsleep 1000\n", 5, 5, 1);
    TRobot& target = Load("bank Main\nsleep 1000\n", 6, 5);
    std::vector<int32_t> changedSlots;
    target.OnBankChange = [&changedSlots](TRobot&, int32_t slot) { changedSlots.push_back(slot); };
    Cycles(11);
    EXPECT_EQ(target.Banks[0], Sim.Program(1).Banks[0]);
    Cycles(1);
    EXPECT_EQ(target.Banks[0], Sim.Program(0).Banks[1]);
    Cycles(30);
    EXPECT_EQ(changedSlots, std::vector<int32_t>{0});
}

TEST_F(EngineTest, SetBankOfABankWithTheSameSerialChangesNothing)
{
    TRobot& robot = Load("bank Main\nsleep 1000\n");
    robot.Changed = false;
    int notifications = 0;
    robot.OnBankChange = [&notifications](TRobot&, int32_t) { ++notifications; };
    auto copy = std::make_shared<TBank>(*robot.Banks[0]);
    SetBank(robot, 1, copy);
    EXPECT_NE(robot.Banks[0], copy);
    EXPECT_FALSE(robot.Changed);
    EXPECT_EQ(notifications, 0);
    SetBank(robot, 2, Sim.Program(0).EmptyBank);
    EXPECT_EQ(notifications, 0);
}

// The program change check of a robot that is not stepping looks at the task its
// next step visits first.
TEST_F(EngineTest, BankTransferIntoTheSlotOfTheNextTaskChangesTheProgram)
{
    Sim.OptionSet.ColorChange = true;
    Load("bank Main\nsleep 1000\n", 0, 0);
    TRobot& target = Load("bank Main\nsleep 1000\nbank Two\nsleep 1000\n", 5, 5);
    target.Tasks.emplace_back(uint8_t{0}, 2, 1);
    target.CurTask = 0;
    SetBank(target, 2, Sim.Program(0).Banks[0]);
    EXPECT_EQ(target.Program(), 1);
    target.CurTask = 1;
    SetBank(target, 2, Sim.Program(1).Banks[0]);
    SetBank(target, 2, Sim.Program(0).Banks[0]);
    EXPECT_EQ(target.Program(), 0);
    EXPECT_TRUE(target.ProgramChanged);
    EXPECT_EQ(Sim.LiveRobotsOf(0), 2);
    EXPECT_EQ(Sim.LiveRobotsOf(1), 0);
}

TEST_F(EngineTest, ProgramWhoseRobotsAreAllTakenOverLoses)
{
    Sim.OptionSet.ColorChange = true;
    Load("bank Main\ntrans 1, 1\nsleep 1000\n", 5, 5, 1);
    TRobot& victim = Load("bank Main\nsleep 1000\n", 6, 5);
    Cycles(12); // Trans of a 2-instruction bank takes 5 + 2 x 3 cycles: done in cycle 12
    EXPECT_EQ(victim.Program(), 0);
    EXPECT_EQ(Events, (std::vector<TEvent>{{12, "win", 0, 0}}));
}

TEST_F(EngineTest, WritingActiveOfTheRobotInFrontStopsItButItStillCounts)
{
    Sim.OptionSet.EnableElim = false;
    Load("bank Main\nset %active, 0\nsleep 1000\n", 5, 5, 1);
    TRobot& stopped = Load("bank Main\nadd #1, 1\n", 6, 5);
    Cycles(14); // Set with a remote operand takes 5 + 8 cycles: done in cycle 14
    EXPECT_EQ(stopped.Active, 0);
    const int32_t frozen = stopped.Vars[0];
    Cycles(30);
    EXPECT_EQ(stopped.Vars[0], frozen);
    EXPECT_EQ(Sim.LastRobotCounts(1), 1);
    EXPECT_EQ(Sim.RobotAt(6, 5), &stopped);
}

TEST_F(EngineTest, BJumpOutsideTheBankRangeIsFatal)
{
    TRobot& jumper = Load("bank Main\nbjump 2, 1\nbank Two\nset #1, 1\nsleep 1000\n", 0, 0);
    Load("bank Main\nbjump 51, 1\n", 5, 5);
    Cycles(11); // BJump (5 cycles) in cycle 6, the Set after it (5) in cycle 11
    EXPECT_EQ(jumper.Vars[0], 1);
    EXPECT_EQ(EventsOf("fatal"), (std::vector<TEvent>{{6, "fatal", 1, 18}}));
}

// With one field per side a robot stands in front of itself.
TEST_F(EngineTest, OnABoardOfOneFieldTheRobotFacesItself)
{
    Sim.OptionSet.Fields = 1;
    Sim.OptionSet.FirstRobotMobile = true;
    TRobot& robot = Load("bank Main\nmove\nscan #1\nsleep 1000\n");
    Cycles(30); // ample: Move (18) in cycle 19, Scan (6) in cycle 25
    EXPECT_EQ(robot.Vars[0], 2);
    EXPECT_EQ(robot.X, 0);
}


// Every read of $RandNum is a fresh draw, so how often an instruction reads an operand
// decides the game. The robot takes up the first instruction of its program as if it
// had fetched it, and the generator starts from a known state, so the draws of the
// instruction's own reads are known. Worked out by hand: a draw first steps the state,
// state <- state x 134775813 + 1 (mod 2^32), and $RandNum is (state x 50) div 2^32 + 1.
//   From state 0 the states run 1, 134775814, 3698175007, 870078620, 1172187917,
//   2884733762, 1368768587, 694906232, 1598751577, 1828254910, 352239543,
//   so the draws are 1, 2, 44, 11, 14, 34, 16, 9, 19, 22, 5
//   (e.g. 3698175007 x 50 = 184908750350, div 2^32 = 43, draw 44).
//   State 4275872522 comes two draws before 0: it steps to 649090867 (draw 8), then to 0
//   (draw 1).
class DrawTest : public EngineTest {
protected:
    // The robot stands on (5, 5) facing right, towards (6, 5).
    TRobot& Prepare(const std::string& line, uint32_t seed, int32_t x = 5, int32_t y = 5)
    {
        TRobot& robot = Load("bank Main\n" + line + "\nsleep 1000\n", x, y, 1);
        robot.CurrentTask().Instr = *robot.Banks[0]->Instr(1);
        Random.Seed = seed;
        return robot;
    }
    // The fatal error code of carrying the instruction out, 0 for none.
    static int32_t Finish(TRobot& robot)
    {
        try {
            FinishInstr(robot);
        } catch (const EFatalErr& error) {
            return error.Code;
        }
        return 0;
    }
};

struct TDivisionCase {
    const char* Line;
    uint32_t Seed;
    int32_t Before;
    int32_t After;
    uint32_t SeedAfter;
};
std::ostream& operator<<(std::ostream& out, const TDivisionCase& c) { return out << c.Line << " from " << c.Seed; }

class DivisionDrawTest : public DrawTest, public testing::WithParamInterface<TDivisionCase> {};

// The check draws the divisor, the division draws it again.
TEST_P(DivisionDrawTest, DividesByTheSecondDrawOfTheDivisor)
{
    TRobot& robot = Prepare(GetParam().Line, GetParam().Seed);
    robot.Vars[0] = GetParam().Before;
    EXPECT_EQ(Finish(robot), 0);
    EXPECT_EQ(robot.Vars[0], GetParam().After);
    EXPECT_EQ(Random.Seed, GetParam().SeedAfter);
}

INSTANTIATE_TEST_SUITE_P(RandomDivisor, DivisionDrawTest, testing::Values(
    TDivisionCase{"div #1, $randnum", 0, 1001, 500, 134775814},              // draws 1, 2
    TDivisionCase{"mod #1, $randnum", 1, 1001, 33, 3698175007},              // draws 2, 44
    TDivisionCase{"mod #1, $randnum", 134775814, -1000, -10, 870078620}));   // draws 44, 11

struct TFarScanCase {
    int32_t Distance; // of the robot in line
    int32_t Result;
    int32_t Found;
    uint32_t SeedAfter;
};
std::ostream& operator<<(std::ostream& out, const TFarScanCase& c) { return out << "robot at " << c.Distance; }

class FarScanDrawTest : public DrawTest, public testing::WithParamInterface<TFarScanCase> {};

// From state 0 the check draws 1, then the steps draw 2, 44, 11, 14, 34, 16, 9, 19, 22
// (all at least their step) and 5 before step 10, which ends the search. A find at step
// d has made 1 + d draws and makes no more.
TEST_P(FarScanDrawTest, ReadsTheRangeBeforeEachStepAndNotAfterAFind)
{
    Load("bank Main\nsleep 1000\n", 5 + GetParam().Distance, 5);
    TRobot& scanner = Prepare("farscan #1, #2, $randnum", 0);
    scanner.Vars[0] = scanner.Vars[1] = 99;
    EXPECT_EQ(Finish(scanner), 0);
    EXPECT_EQ(scanner.Vars[0], GetParam().Result);
    EXPECT_EQ(scanner.Vars[1], GetParam().Found);
    EXPECT_EQ(Random.Seed, GetParam().SeedAfter);
}

INSTANTIATE_TEST_SUITE_P(RandomRange, FarScanDrawTest, testing::Values(
    TFarScanCase{1, 1, 1, 134775814},   // 2 draws
    TFarScanCase{9, 1, 9, 1828254910},  // 10 draws
    TFarScanCase{10, 0, 0, 352239543})); // 11 draws: range 5 at step 10

// From state 4275872522 the checks draw 8 banks, mobile 1, instruction set 1; the child
// is then made with instruction set 2, mobile 44 (no) and 11 banks.
TEST_F(DrawTest, CreateReadsInstructionSetMobileAndBanksAfterTheChecks)
{
    TRobot& parent = Prepare("create $randnum, $randnum, $randnum", 4275872522);
    EXPECT_EQ(Finish(parent), 0);
    EXPECT_EQ(Random.Seed, 870078620u);
    const TRobot* child = Sim.RobotAt(6, 5);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->InstrSet, 2);
    EXPECT_FALSE(child->Mobile);
    EXPECT_EQ(child->BankCount(), 11);
    EXPECT_EQ(child->Generation, 1);
}

// From state 0 the checks draw 1 bank, then mobile 2: refused before the instruction set
// is read.
TEST_F(DrawTest, CreateChecksBanksThenMobile)
{
    TRobot& parent = Prepare("create $randnum, $randnum, $randnum", 0);
    EXPECT_EQ(Finish(parent), 14);
    EXPECT_EQ(Random.Seed, 134775814u);
    EXPECT_EQ(Sim.RobotAt(6, 5), nullptr);
}

struct TWriteCase {
    const char* Line;
    int32_t FatalCode;
    int32_t FrontActive;
};
std::ostream& operator<<(std::ostream& out, const TWriteCase& c) { return out << c.Line; }

class WriteDrawTest : public DrawTest, public testing::WithParamInterface<TWriteCase> {};

// From state 1 $RandNum draws 2, then 44 or Random's 0 for range 0: Random writes 2.
// Of the robot in front only %Active takes it; its other variables ignore writes, while
// a write to the robot's own read-only variable or to a literal is fatal error 21.
TEST_P(WriteDrawTest, OnlyActiveOfTheRobotInFrontIsWritten)
{
    TRobot& front = Load("bank Main\nsleep 1000\n", 6, 5);
    front.SetActive(1);
    TRobot& writer = Prepare(GetParam().Line, 1);
    EXPECT_EQ(Finish(writer), GetParam().FatalCode);
    EXPECT_EQ(front.Active, GetParam().FrontActive);
    EXPECT_EQ(front.BankCount(), 1);
    EXPECT_FALSE(front.Mobile);
    EXPECT_EQ(front.InstrSet, 2);
    EXPECT_EQ(front.Generation, 0);
}

INSTANTIATE_TEST_SUITE_P(Destinations, WriteDrawTest, testing::Values(
    TWriteCase{"random %active, $randnum, 0", 0, 2},
    TWriteCase{"random %banks, $randnum, 0", 0, 1},
    TWriteCase{"random %mobile, $randnum, 0", 0, 1},
    TWriteCase{"random %instrset, $randnum, 0", 0, 1},
    TWriteCase{"max %banks, $randnum", 0, 1},
    TWriteCase{"random %age, $randnum, 0", 0, 1},
    TWriteCase{"random $banks, $randnum, 0", 21, 1},
    TWriteCase{"random $randnum, 1, 0", 21, 1},
    TWriteCase{"min 5, $randnum", 21, 1}));

} // namespace
} // namespace zandrel::test
