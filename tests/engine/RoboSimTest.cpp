// The world of a simulation: the cycle's passes and outcome, removal of dead robots,
// robot counts, reset, loading and removing programs.
#include "EngineFixture.h"
#include "core/CompiledFile.h"
#include "core/Errors.h"
#include "core/ProgramColors.h"

#include <utility>

namespace zandrel::test {
namespace {

const char* const Sleeper = "bank Main\nsleep 1000\n";
const char* const Dier = "bank Main\ndie\n";

// After a reset the finished game plays again and declares its winner again.
TEST_F(EngineTest, LastSurvivingProgramWinsOnceUntilReset)
{
    Load(Sleeper, 0, 0);
    Load(Dier, 5, 5);
    // Dier's program is number 1, so its removal and then program 0's win come in cycle 2.
    Cycles(10); // Die (1 cycle) is carried out in cycle 2
    EXPECT_EQ(Events, (std::vector<TEvent>{{2, "removed", 1, 0}, {2, "win", 0, 0}}));
    EXPECT_TRUE(Sim.Finished);
    // Set so the test can see that Reset clears it.
    Sim.Pub = 7;
    Sim.Reset();
    EXPECT_EQ(Sim.Time, 0);
    EXPECT_EQ(Sim.Pub, 0);
    EXPECT_FALSE(Sim.Finished);
    // The reset puts back the robot removed in cycle 2.
    EXPECT_EQ(Sim.RobotCount(), 2);
    EXPECT_EQ(Sim.LastRobotCounts(1), 1);
    for (int32_t p = 0; p < 2; ++p)
        EXPECT_TRUE(Sim.Program(p).ID >= Sim.OptionSet.MinID && Sim.Program(p).ID <= Sim.OptionSet.MaxID);
    Events.clear();
    Cycles(2);
    // The win comes again in the same cycle as before the reset.
    EXPECT_EQ(EventsOf("win"), (std::vector<TEvent>{{2, "win", 0, 0}}));
}

TEST_F(EngineTest, SingleProgramNeverWinsAndIsToldEveryCycleThatNoneIsLeft)
{
    Load(Dier);
    Cycles(4);
    // Program -1 marks an event that belongs to no program.
    EXPECT_EQ(Events, (std::vector<TEvent>{{2, "removed", 0, 0}, {2, "none_left", -1, 0}, {3, "none_left", -1, 0},
                                          {4, "none_left", -1, 0}}));
}

TEST_F(EngineTest, TwoProgramsDyingInTheSameCycleLeaveNoWinner)
{
    Load(Dier, 0, 0);
    Load(Dier, 5, 5);
    Cycles(2);
    EXPECT_TRUE(EventsOf("win").empty());
    // With both gone in one cycle, only "none_left" is reported, with no win.
    EXPECT_EQ(EventsOf("none_left"), (std::vector<TEvent>{{2, "none_left", -1, 0}}));
}

TEST_F(EngineTest, TimeoutIsReportedOnceInTheCycleThatReachesIt)
{
    Sim.OptionSet.EnableTimeout = true;
    Sim.OptionSet.AutoTimeout = 20;
    Load(Sleeper, 0, 0);
    Load(Sleeper, 5, 5);
    Cycles(30);
    // A single event, in cycle 20, though the game runs on to 30.
    EXPECT_EQ(Events, (std::vector<TEvent>{{20, "timeout", -1, 0}}));
}

TEST_F(EngineTest, RobotOlderThanMaxLifetimeIsRemovedWithCodeTwenty)
{
    Sim.OptionSet.EnableLifetime = true;
    Sim.OptionSet.MaxLifetime = 10;
    Load(Sleeper, 0, 0);
    Load(Sleeper, 5, 5);
    // A robot aged exactly 10 is not yet over the limit.
    Cycles(10);
    EXPECT_TRUE(Events.empty());
    Cycles(1);
    // Both robots go in cycle 11, each with fatal code 20.
    EXPECT_EQ(EventsOf("fatal"), (std::vector<TEvent>{{11, "fatal", 0, 20}, {11, "fatal", 1, 20}}));
    EXPECT_EQ(Sim.RobotCount(), 0);
    EXPECT_EQ(Sim.LastRobotCounts(0), 0);
}

// Robots 0 and 2 die in cycle 2. Each is reported while still in the list, at its
// place among the robots not yet removed, and its field is free at once.
TEST_F(EngineTest, DeadRobotsAreRemovedDuringThePassInOrder)
{
    Load(Dier, 0, 0);
    Load(Sleeper, 1, 1);
    Load(Dier, 2, 2);
    Load(Sleeper, 3, 3);
    struct TRemoval {
        int32_t Count;
        int32_t Index;
        bool FieldHeld;
        bool operator==(const TRemoval&) const = default;
    };
    std::vector<TRemoval> removals;
    // Finds the dying robot's index by address and records whether it still holds its field when
    // reported.
    Sim.OnRobotRemoved = [&removals](TRoboSim& sim, TRobot& robot) {
        int32_t index = 0;
        while (&sim.Robot(index) != &robot)
            ++index;
        removals.push_back({sim.RobotCount(), index, sim.RobotAt(robot.X, robot.Y) == &robot});
    };
    Cycles(2);
    // Robot 0 is reported at index 0 with four in the list; robot 2 then sits at index 1 of the
    // three left.
    EXPECT_EQ(removals, (std::vector<TRemoval>{{4, 0, true}, {3, 1, true}}));
    ASSERT_EQ(Sim.RobotCount(), 2);
    EXPECT_EQ(Sim.Robot(0).Program(), 1);
    EXPECT_EQ(Sim.Robot(1).Program(), 3);
    EXPECT_EQ(Sim.RobotAt(0, 0), nullptr);
    EXPECT_EQ(Sim.RobotAt(2, 2), nullptr);
    EXPECT_EQ(Sim.LastRobotCounts(0), 0);
    EXPECT_EQ(Sim.LastRobotCounts(1), 1);
}

// The dying robot dies in cycle 6; the reader reads in cycle 6 too, after it when
// loaded later (the dead robot is gone) and before it when loaded first.
struct TCountCase {
    bool ReaderFirst;
    int32_t OtherBots;
};
// Run once with the reader loaded first, once with it loaded second.
class RobotCountTest : public EngineTest, public testing::WithParamInterface<TCountCase> {};

TEST_P(RobotCountTest, OtherBotsCountsTheRobotsInTheSimulationAtTheMomentOfReading)
{
    const char* reader = "bank Main\nset #1, $otherbots\nset #2, $mybots\nsleep 1000\n";
    const char* dying = "bank Main\nsleep 4\ndie\n";
    // With the reader second, the comma operator loads the dying robot first and returns the
    // reader.
    TRobot& robot = GetParam().ReaderFirst ? Load(reader, 0, 0) : (Load(dying, 0, 0), Load(reader, 5, 5));
    if (GetParam().ReaderFirst)
        Load(dying, 5, 5);
    Cycles(11); // the reader's two Sets (5 cycles each) are carried out in cycles 6 and 11
    EXPECT_EQ(robot.Vars[0], GetParam().OtherBots);
    // $mybots counts the reader itself.
    EXPECT_EQ(robot.Vars[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Order, RobotCountTest, testing::Values(TCountCase{true, 1}, TCountCase{false, 0}));

TEST_F(EngineTest, CreateStopsAtMaxMyBotsWithoutError)
{
    Sim.OptionSet.MaxMyBots = 1;
    Load("bank Main\ncreate 2, 1, 0\nsleep 1000\n", 5, 5, 1);
    Cycles(200); // Create takes 50 + 1 x 20 + 80 = 150 cycles: one chance to create, in cycle 151
    EXPECT_EQ(Sim.RobotCount(), 1);
    EXPECT_TRUE(EventsOf("fatal").empty());
}

TEST_F(EngineTest, ProgramLoadedOntoAFullBoardGetsNoRobot)
{
    // A 2-field board has 4 fields, so the fifth program finds none free.
    Sim.OptionSet.Fields = 2;
    for (int p = 0; p < 5; ++p)
        Sim.LoadProgram(WriteFile("p" + std::to_string(p) + ".zrb", Sleeper));
    EXPECT_EQ(Sim.RobotCount(), 4);
    // The fifth program still counts one robot until a cycle has passed.
    EXPECT_EQ(Sim.LastRobotCounts(4), 1);
    Cycles(1);
    EXPECT_EQ(Sim.LastRobotCounts(4), 0);
}

TEST_F(EngineTest, ProgramsTakeTheFirstFreePaletteColours)
{
    Load(Sleeper, 0, 0);
    Load(Sleeper, 5, 5);
    EXPECT_EQ(Sim.Program(0).Color, ProgramColor(0));
    EXPECT_EQ(Sim.Program(1).Color, ProgramColor(1));
}

TEST_F(EngineTest, RemovingAProgramRenumbersTheOthersAndTheirBanks)
{
    Load(Sleeper, 0, 0);
    Load(Sleeper, 5, 5);
    TRobot& last = Load(Sleeper, 9, 9);
    // The last robot is given the empty bank and the first bank of program 1, which is then
    // removed.
    last.Banks.push_back(Sim.Program(1).EmptyBank);
    last.Banks.push_back(Sim.Program(1).Banks[0]);
    // Set so the test can see that removing a program clears it.
    Sim.Finished = true;
    Sim.RemoveProgram(1);
    EXPECT_FALSE(Sim.Finished);
    ASSERT_EQ(Sim.ProgramCount(), 2);
    ASSERT_EQ(Sim.RobotCount(), 2);
    // Program 1's robot leaves its field with it.
    EXPECT_EQ(Sim.RobotAt(5, 5), nullptr);
    EXPECT_EQ(last.Program(), 1);
    EXPECT_EQ(last.Banks[0]->Owner, 1);
    // The removed program's empty bank in this robot is replaced by the empty bank of the program
    // now numbered 1.
    EXPECT_EQ(last.Banks[1], Sim.Program(1).EmptyBank);
    EXPECT_EQ(Sim.Program(1).EmptyBank->Owner, 1);
    EXPECT_EQ(last.Banks[2]->Owner, 1);
    EXPECT_EQ(Sim.LiveRobotsOf(1), 1);
    // An index with no program removes nothing.
    Sim.RemoveProgram(7);
    EXPECT_EQ(Sim.ProgramCount(), 2);
}

TEST_F(EngineTest, ProgramThatRequiresAnotherOptionSetIsRefusedUnlessChecksAreSkipped)
{
    const std::string file = WriteFile("req.zrb", "published OptionSetReq Special\nbank Main\nsleep 10\n");
    Sim.OptionSet.OptSetTitle = "Standard";
    try {
        // The option set title differs from the one the program requires, so the load is refused.
        Sim.LoadProgram(file);
        FAIL() << "loaded";
    } catch (const ENeedOptSet& error) {
        EXPECT_EQ(error.RequiredOptSet, "Special");
    }
    // A refused load leaves neither a program nor a robot behind.
    EXPECT_EQ(Sim.ProgramCount(), 0);
    EXPECT_EQ(Sim.RobotCount(), 0);
    Sim.OptionSet.OptSetTitle = "Special";
    Sim.LoadProgram(file);
    Sim.OptionSet.OptSetTitle = "Standard";
    Sim.SkipLoadChecks = true;
    // With checks skipped the mismatched title is accepted, giving two programs in all.
    Sim.LoadProgram(file);
    EXPECT_EQ(Sim.ProgramCount(), 2);
}

// Compiled files are checked for their language version and the features they use.
class CompiledLoadTest : public EngineTest {
protected:
    // Compiles in a scratch simulation, then rewrites the language version stored after the
    // creator text with the given one, keeping its lead byte and setting its length byte.
    std::string Compile(const std::string& source, const std::string& langVersion = "3")
    {
        TRandom random;
        TRoboSim scratch(random);
        // Numbering keeps each compiled file's name distinct within a test.
        const std::string name = "compiled" + std::to_string(++Compiled);
        scratch.LoadProgram(WriteFile(name + ".zrb", source));
        std::string bytes = CompiledFileBytes(scratch.Program(0), 0.0);
        const std::string stored = std::string("\x06\x01") + CompiledLangVersion;
        // Searching from the creator text onward avoids matching the same bytes earlier in the
        // file.
        const size_t at = bytes.find(stored, bytes.find(CompiledCreator));
        bytes.replace(at, stored.size(), std::string("\x06") + static_cast<char>(langVersion.size()) + langVersion);
        return WriteFile(name + ".ZBI", bytes);
    }
    int Compiled = 0;
};

TEST_F(CompiledLoadTest, NewerLanguageVersionIsRefused)
{
    const std::string file = Compile(Sleeper, "3.01");
    try {
        Sim.LoadProgram(file);
        FAIL() << "loaded";
    } catch (const ENeedHigherVersion& error) {
        EXPECT_EQ(std::string(error.what()), "Zandrel version 3.01 or higher needed to execute " + file);
        EXPECT_EQ(error.Version, "3.01");
    }
    EXPECT_EQ(Sim.ProgramCount(), 0);
    Sim.SkipLoadChecks = true;
    Sim.LoadProgram(file);
    EXPECT_EQ(Sim.ProgramCount(), 1);
}

TEST_F(CompiledLoadTest, DisabledFeaturesRefuseTheProgram)
{
    const std::string extended = Compile("bank Main\nncomp 1, 2\n");
    const std::string multitasking = Compile("bank Main\nseize\n");
    Sim.OptionSet.EnableZL3instr = false;
    // The inner catch checks the reason and rethrows, so EXPECT_THROW still sees the exception.
    EXPECT_THROW(
        try { Sim.LoadProgram(extended); } catch (const EBinaryRefused& error) {
            EXPECT_EQ(error.Reason, ReasonExtendedRefused);
            throw;
        },
        EBinaryRefused);
    Sim.OptionSet.EnableZL3instr = true;
    Sim.OptionSet.EnableMultitasking = false;
    EXPECT_THROW(
        try { Sim.LoadProgram(multitasking); } catch (const EBinaryRefused& error) {
            EXPECT_EQ(error.Reason, ReasonMultitaskRefused);
            throw;
        },
        EBinaryRefused);
    Sim.LoadProgram(extended);
    ASSERT_EQ(Sim.ProgramCount(), 1);
    // A program loaded from a compiled file has its banks marked secret.
    EXPECT_TRUE(Sim.Program(0).Banks[0]->Secret);
    EXPECT_EQ(Sim.Program(0).Banks[0]->Owner, 0);
}

} // namespace
} // namespace zandrel::test

namespace zandrel::test {
namespace {

// A bank of the given instructions with the next serial the simulation gives out.
BankRef BankOf(TRoboSim& sim, std::initializer_list<TInstruction> instrs)
{
    auto bank = std::make_shared<TBank>();
    bank->Instrs = instrs;
    bank->Serial = sim.NextBankSerial();
    return bank;
}

TInstruction Make(TOp op)
{
    TInstruction instr;
    instr.SetCode(op);
    return instr;
}

// An internal error leaves the cycle; the robots already visited keep their results
// and the list stays whole, the robot that raised alive and in place.
TEST_F(EngineTest, InternalErrorLeavesTheCycleWithTheRobotListWhole)
{
    Load(Dier, 0, 0);
    TRobot& odd = Load("bank Main\nsleep 1\n", 5, 5);
    TRobot& last = Load(Sleeper, 9, 9);
    // One cycle first, so every robot has started; Dier dies in cycle 2.
    Cycles(1);
    TInstruction unknown;
    // An instruction code the time calculation does not know.
    unknown.Words[0] = 40;
    Sim.Robot(1).Banks[0] = BankOf(Sim, {unknown}); // through the simulation, which wakes the robot
    try {
        Sim.Cycle();
        FAIL() << "no internal error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "[CalcTimeNeeded]: wrong instruction 40");
    }
    // The cycle counter advanced before the error left the cycle.
    EXPECT_EQ(Sim.Time, 2);
    // Dier, visited before the error, is already removed; the other two remain, in order.
    ASSERT_EQ(Sim.RobotCount(), 2);
    EXPECT_EQ(&Sim.Robot(0), &odd);
    EXPECT_EQ(&Sim.Robot(1), &last);
    EXPECT_TRUE(odd.Alive());
    EXPECT_EQ(Sim.RobotAt(0, 0), nullptr);
}

// Variable numbers outside the tables come only from crafted compiled files: they
// read as 0 and take no writes.
TEST_F(EngineTest, VariablesOutsideTheTablesReadZeroAndTakeNoWrites)
{
    TRobot& robot = Load(Sleeper, 0, 0, 1);
    Load(Sleeper, 1, 0);
    TInstruction fromNowhere = Make(TOp::Set);
    fromNowhere.SetVariable(1, 1, false);
    fromNowhere.SetVariable(2, 1500, false);
    TInstruction toNowhere = Make(TOp::Set);
    toNowhere.SetVariable(1, 500, false);
    toNowhere.SetLiteral(2, 7);
    TInstruction remoteOwnVar = Make(TOp::Add);
    remoteOwnVar.SetVariable(1, 2, false);
    remoteOwnVar.SetVariable(2, 3, true);
    TInstruction sleep = Make(TOp::Sleep);
    sleep.SetLiteral(1, 1000);
    // Three set values, so changes and reads can be told apart from zeroes.
    robot.Vars = {9, 9, 9};
    robot.Banks[0] = BankOf(Sim, {fromNowhere, toNowhere, remoteOwnVar, sleep});
    Cycles(30);
    EXPECT_TRUE(EventsOf("fatal").empty());
    // The read from number 1500 gave 0.
    EXPECT_EQ(robot.Vars[0], 0);
    // The write to number 500 and the add did not change variable 2.
    EXPECT_EQ(robot.Vars[1], 9);
    // All three went through, so the robot reached the sleep.
    EXPECT_EQ(robot.CurrentTask().InstrPos, 4);
}

// Fields beyond the board's 128 are used as 128; $Fields still shows the value.
TEST_F(EngineTest, FieldsBeyondTheBoardStayOnIt)
{
    Sim.OptionSet.Fields = 300;
    Sim.OptionSet.FirstRobotMobile = true;
    // The farscan asks for 200, beyond a board used as 128 fields a side.
    TRobot& robot = Load("bank Main\nset #1, $fields\nfarscan #2, #3, 200\nmove\nsleep 1000\n", 127, 127, 1);
    // The three instruction times end to end, so the move has been carried out.
    Cycles(20 + 406 + 18);
    EXPECT_EQ(robot.Vars[0], 300);
    EXPECT_EQ(robot.Vars[1], 2);
    EXPECT_EQ(robot.Vars[2], 128);
    // Moving off the edge from x 127 wraps to 0, since the board is 128 wide.
    EXPECT_EQ(robot.X, 0);
}

} // namespace
} // namespace zandrel::test

namespace zandrel::test {
namespace {

// The counts behind $MyBots are kept as robots are born, die and change program;
// through a game full of all three they must agree with a count of the robots.
TEST_F(EngineTest, LiveCountsAgreeWithTheRobotsThroughAWholeGame)
{
    // Takeovers, lifetime deaths and a small board keep births, deaths and program changes
    // frequent.
    Sim.OptionSet.ColorChange = true;
    Sim.OptionSet.EnableLifetime = true;
    Sim.OptionSet.MaxLifetime = 1500;
    Sim.OptionSet.Fields = 12;
    // Short create times let the breeders fill the board quickly.
    Sim.OptionSet.durCreate1 = 5;
    Sim.OptionSet.durCreate2 = 1;
    Sim.OptionSet.durCreate5 = 5;
    const char* breeder = "bank Main\nrandom #1, 0, 1\nturn #1\ncreate 2, 2, 1\ntrans 2, 1\ntrans 1, 2\n"
                          "set %active, 1\nbank Child\nmove\nrandom #3, 0, 1\nturn #3\nbjump 2, 1\n";
    const char* raider = "bank Main\nturn 1\nscan #1\ncomp #1, 1\njump -3\ntrans 1, 1\nset %active, $randnum\n";
    Load(breeder, 1, 1);
    Load(raider, 6, 6);
    Load(breeder, 9, 3);
    int takeovers = 0;
    for (int cycle = 0; cycle < 6000; ++cycle) {
        Sim.Cycle();
        for (int32_t i = 0; i < Sim.RobotCount(); ++i)
            takeovers += std::exchange(Sim.Robot(i).ProgramChanged, false) ? 1 : 0;
        for (int32_t p = 0; p < Sim.ProgramCount(); ++p) {
            int32_t alive = 0;
            for (int32_t i = 0; i < Sim.RobotCount(); ++i)
                alive += Sim.Robot(i).Program() == p ? 1 : 0;
            // Stops at the first cycle where the kept count and the counted robots differ.
            ASSERT_EQ(Sim.LiveRobotsOf(p), alive) << "cycle " << Sim.Time << " program " << p;
        }
    }
    // Shows the game really did remove robots and take them over, so the checks above saw all
    // three kinds of change.
    EXPECT_GT(EventsOf("removed").size(), 100u);
    EXPECT_GT(takeovers, 0);
}

} // namespace
} // namespace zandrel::test
