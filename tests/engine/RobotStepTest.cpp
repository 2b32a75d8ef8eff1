// The robot's step: durations counted in cycles, tasks sharing the robot's time,
// Sleep beside other work, Seize, timing models and the bank check.
#include "EngineFixture.h"

#include <utility>

namespace zandrel::test {
namespace {

using RobotStepTest = EngineTest;

TEST_F(RobotStepTest, MoveIsCarriedOutInTheEighteenthCycleAfterItsFetchAndBankOneWrapsAround)
{
    Sim.OptionSet.FirstRobotMobile = true;
    TRobot& robot = Load("bank Main\nmove\n", 3, 3, 1);
    Cycles(18);
    EXPECT_EQ(robot.X, 3);
    Cycles(1);
    EXPECT_EQ(robot.X, 4);
    Cycles(18);
    EXPECT_EQ(robot.X, 5);
    EXPECT_TRUE(EventsOf("data_hunger").empty());
}

TEST_F(RobotStepTest, MoveOfAnImmobileRobotFailsWhenFetched)
{
    Load("bank Main\nmove\n");
    Cycles(1);
    EXPECT_EQ(EventsOf("fatal"), (std::vector<TEvent>{{1, "fatal", 0, 9}}));
    EXPECT_EQ(Sim.RobotCount(), 0);
}

TEST_F(RobotStepTest, RunningOffTheEndOfAnotherBankContinuesAtBankOne)
{
    Load("bank Main\nset #1, 1\nbjump 2, 1\nbank Two\nset #2, 1\n");
    // Read through the simulation: a robot may have carried out instructions of its own ahead.
    const auto robotNow = [this]() -> const TRobot& { return std::as_const(Sim).Robot(0); };
    Cycles(15); // Set, BJump and Set (5 cycles each) are carried out in cycles 6, 11 and 16
    EXPECT_EQ(robotNow().Vars[1], 0);
    Cycles(1);
    const TRobot& robot = robotNow();
    EXPECT_EQ(robot.Vars[1], 1);
    EXPECT_EQ(robot.CurrentTask().Bank, 1);
    EXPECT_EQ(robot.CurrentTask().InstrPos, 1);
    EXPECT_TRUE(robot.Alive());
}

// Init runs at cycle 6 and the creating task fetches a Sleep, so the new task is
// visited in the same step and fetches at once; after a non-Sleep it waits a cycle.
TEST_F(RobotStepTest, NewTaskFetchesInTheCreatingStepWhenNoTaskHasProgressed)
{
    TRobot& sleeping = Load("bank Main\ninit 2, 1\nsleep 50\nbank Two\nsleep 1000\n", 0, 0);
    TRobot& busy = Load("bank Main\ninit 2, 1\nset #2, 1\nbank Two\nsleep 1000\n", 5, 5);
    Cycles(6);
    ASSERT_EQ(sleeping.TaskCount(), 2);
    ASSERT_EQ(busy.TaskCount(), 2);
    EXPECT_EQ(sleeping.Tasks[1].TimeNeeded, 1000);
    EXPECT_EQ(busy.Tasks[1].TimeNeeded, -1);
    Cycles(1);
    EXPECT_EQ(busy.Tasks[1].TimeNeeded, 1000);
}

// Task 0 sleeps 10 cycles (fetched in cycle 6) while task 1 moves; the Sleep ends in
// cycle 16 regardless of the Move, then the two non-Sleep instructions alternate.
TEST_F(RobotStepTest, SleepCountsDownBesideAMoveOfAnotherTask)
{
    Sim.OptionSet.FirstRobotMobile = true;
    TRobot& robot =
        Load("bank Main\ninit 2, 1\nsleep 10\nset #1, 1\nsleep 1000\nbank Two\nmove\nsleep 1000\n", 3, 3, 1);
    Cycles(15);
    EXPECT_EQ(robot.Tasks[0].Instr.Operation(), TOp::Sleep);
    Cycles(1);
    EXPECT_EQ(robot.Tasks[0].Instr.Operation(), TOp::Set);
    Cycles(9);
    EXPECT_EQ(robot.Vars[0], 0);
    Cycles(1);
    EXPECT_EQ(robot.Vars[0], 1);
    Cycles(2);
    EXPECT_EQ(robot.X, 3);
    Cycles(1);
    EXPECT_EQ(robot.X, 4);
}

// Task 1's Add has used 3 of its 6 cycles when task 0 seizes in cycle 12; it is frozen
// until the Resume is carried out in cycle 45 and completes in cycle 49.
TEST_F(RobotStepTest, SeizeFreezesTheOtherTasksUntilResume)
{
    TRobot& robot =
        Load("bank Main\ninit 2, 1\nseize\nsleep 30\nresume\nsleep 1000\nbank Two\nadd #2, 1\njump -1\n");
    Cycles(12);
    EXPECT_TRUE(robot.Tasks[0].Seized);
    EXPECT_TRUE(robot.Tasks[1].Suspended);
    Cycles(32);
    EXPECT_TRUE(robot.Tasks[1].Suspended);
    EXPECT_EQ(robot.Tasks[1].Elapsed, 3);
    Cycles(1);
    EXPECT_FALSE(robot.Tasks[1].Suspended);
    Cycles(3);
    EXPECT_EQ(robot.Vars[1], 0);
    Cycles(1);
    EXPECT_EQ(robot.Vars[1], 1);
}

// A suspended task's Sleep counts on but is not carried out. Static timing recomputes
// its duration once it is due, suspended or not; simple timing keeps the first one.
class SuspendedSleepTest : public EngineTest, public testing::WithParamInterface<bool> {};

TEST_P(SuspendedSleepTest, DurationOfASuspendedSleepFollowsTheTimingModel)
{
    Sim.OptionSet.StaticTiming = GetParam();
    Load("bank Main\nset #3, 5\ninit 2, 1\nseize\nset #3, 50\nsleep 1000\nbank Two\nsleep #3\nsleep 1000\n");
    Cycles(25); // past the Set of #3 to 50, carried out in cycle 6 + 5 + 3 + 5 = 19
    // Read through the simulation, which brings the counters of a waiting robot up to date.
    const TRobot& robot = std::as_const(Sim).Robot(0);
    ASSERT_EQ(robot.TaskCount(), 2);
    EXPECT_TRUE(robot.Tasks[1].Suspended);
    EXPECT_EQ(robot.Tasks[1].Instr.Operation(), TOp::Sleep);
    EXPECT_EQ(robot.Tasks[1].InstrPos, 1);
    EXPECT_GT(robot.Tasks[1].Elapsed, 10);
    EXPECT_EQ(robot.Tasks[1].TimeNeeded, GetParam() ? 50 : 5);
}

INSTANTIATE_TEST_SUITE_P(TimingModels, SuspendedSleepTest, testing::Bool());

// "sleep #1" fetched in cycle 1 with #1 = 5; #1 becomes 20 meanwhile.
struct TTimingModelCase {
    bool Static;
    int DoneInCycle;
};
class TimingModelTest : public EngineTest, public testing::WithParamInterface<TTimingModelCase> {};

TEST_P(TimingModelTest, StaticTimingTakesTheOperandsAsTheyAreWhenTheInstructionFallsDue)
{
    Sim.OptionSet.StaticTiming = GetParam().Static;
    Load("bank Main\nsleep #1\nsleep 1000\n").Vars[0] = 5;
    Cycles(3);
    // Changed and read through the simulation, as a debugger does.
    Sim.Robot(0).Vars[0] = 20;
    Cycles(GetParam().DoneInCycle - 1 - 3);
    EXPECT_EQ(std::as_const(Sim).Robot(0).CurrentTask().InstrPos, 1);
    Cycles(1);
    EXPECT_EQ(std::as_const(Sim).Robot(0).CurrentTask().InstrPos, 2);
}

// Done in cycle 1 + 5 with the duration taken at the fetch, 1 + 20 with the one when due.
INSTANTIATE_TEST_SUITE_P(Models, TimingModelTest, testing::Values(TTimingModelCase{false, 6}, TTimingModelCase{true, 21}));

// The attacker replaces the victim's bank 1 in cycle 12 while the victim sleeps until
// cycle 101. NutCracker drops the Sleep and fetches what now stands at position 1;
// without it the Sleep completes and the victim goes on at position 2.
struct TNutCrackerCase {
    bool NutCracker;
    int32_t Result;
};
class NutCrackerTest : public EngineTest, public testing::WithParamInterface<TNutCrackerCase> {};

TEST_P(NutCrackerTest, ReplacedBankUnderARunningInstruction)
{
    Sim.OptionSet.NutCracker = GetParam().NutCracker;
    Load("bank Main\ntrans 2, 1\nsleep 1000\nbank Payload\nset #1, 5\nset #1, 9\n", 5, 5, 1);
    Load("bank Main\nsleep 100\nset #1, 7\n", 6, 5);
    const auto victim = [this]() -> const TRobot& { return std::as_const(Sim).Robot(1); };
    Cycles(12);
    EXPECT_EQ(victim().Banks[0]->Count(), 2);
    Cycles(105 - 12); // the Set after the Sleep (5 cycles) is carried out in cycle 101 + 5 = 106
    EXPECT_EQ(victim().Vars[0], 0);
    Cycles(1);
    EXPECT_EQ(victim().Vars[0], GetParam().Result);
}

INSTANTIATE_TEST_SUITE_P(Options, NutCrackerTest, testing::Values(TNutCrackerCase{true, 5}, TNutCrackerCase{false, 9}));

// Create (150 cycles) puts an inactive child in front in cycle 151; the parent's
// "set %active, 1" (5 + 8 cycles) starts it in cycle 164, and the child, whose bank 1
// is empty, dies of data hunger in that same cycle's pass.
TEST_F(RobotStepTest, ChildWithAnEmptyBankOneDiesOfDataHungerWhenStarted)
{
    TRobot& parent = Load("bank Main\ncreate 2, 1, 0\nset %active, 1\nsleep 1000\n", 5, 5, 1);
    Cycles(150);
    EXPECT_EQ(Sim.RobotCount(), 1);
    Cycles(1);
    ASSERT_EQ(Sim.RobotCount(), 2);
    const TRobot& child = *Sim.RobotAt(6, 5);
    EXPECT_EQ(child.Generation, 1);
    EXPECT_EQ(child.InstrSet, 2);
    EXPECT_FALSE(child.Mobile);
    EXPECT_EQ(child.Active, 0);
    EXPECT_EQ(child.Age, 1);
    EXPECT_EQ(child.CurrentTask().Direction, parent.CurrentTask().Direction);
    ASSERT_EQ(child.BankCount(), 1);
    EXPECT_EQ(child.Banks[0], Sim.Program(0).EmptyBank);
    EXPECT_EQ(Sim.LastRobotCounts(0), 2);
    Cycles(12);
    EXPECT_TRUE(EventsOf("data_hunger").empty());
    Cycles(1);
    EXPECT_EQ(EventsOf("data_hunger"), (std::vector<TEvent>{{164, "data_hunger", 0, 0}}));
    EXPECT_EQ(Sim.RobotCount(), 1);
}

TEST_F(RobotStepTest, InitWithAllTaskSlotsTakenReplacesTheOtherTask)
{
    TRobot& robot = Load("bank Main\ninit 2, 1\ninit 3, 1\nsleep 1000\nbank Two\nsleep 1000\nbank Three\nsleep 1000\n");
    Cycles(10); // the Inits (5 cycles each) are carried out in cycles 6 and 11
    ASSERT_EQ(robot.TaskCount(), 2);
    EXPECT_EQ(robot.Tasks[1].Bank, 2);
    Cycles(1);
    ASSERT_EQ(robot.TaskCount(), 2);
    EXPECT_EQ(robot.Tasks[1].Bank, 3);
}

TEST_F(RobotStepTest, InitWithMaxTasksOneOnlyMovesOn)
{
    Sim.OptionSet.MaxTasks = 1;
    TRobot& robot = Load("bank Main\ninit 2, 1\nset #1, 1\nsleep 1000\nbank Two\nsleep 1000\n");
    Cycles(11); // Init (5 cycles) in cycle 6, Set (5) in cycle 11
    EXPECT_EQ(robot.TaskCount(), 1);
    EXPECT_EQ(robot.Vars[0], 1);
}

TEST_F(RobotStepTest, InitToAPositionBeyondTheBankStartsAtBankOne)
{
    TRobot& robot = Load("bank Main\ninit 2, 5\nsleep 1000\nbank Two\nsleep 1000\n");
    Cycles(6); // Init (5 cycles) is carried out in cycle 6
    ASSERT_EQ(robot.TaskCount(), 2);
    EXPECT_EQ(robot.Tasks[1].Bank, 1);
    EXPECT_EQ(robot.Tasks[1].InstrPos, 1);
}

TEST_F(RobotStepTest, BreakEndsEveryOtherTaskAndQuitOfTheLastTaskIsFatal)
{
    TRobot& robot = Load("bank Main\ninit 2, 1\nbreak\nquit\nbank Two\nsleep 1000\n");
    Cycles(9); // Init (5 cycles) in cycle 6, Break (3) in cycle 9, Quit (3) in cycle 12
    EXPECT_EQ(robot.TaskCount(), 1);
    EXPECT_EQ(robot.CurTask, 0);
    Cycles(2);
    EXPECT_TRUE(EventsOf("fatal").empty());
    Cycles(1);
    EXPECT_EQ(EventsOf("fatal"), (std::vector<TEvent>{{12, "fatal", 0, 16}}));
}

TEST_F(RobotStepTest, QuitOfASeizedTaskReleasesTheOthers)
{
    TRobot& robot = Load("bank Main\ninit 2, 1\nseize\nquit\nbank Two\nsleep 1000\n");
    Cycles(9); // Init (5 cycles) in cycle 6, Seize (3) in cycle 9, Quit (3) in cycle 12
    ASSERT_EQ(robot.TaskCount(), 2);
    EXPECT_TRUE(robot.Tasks[1].Suspended);
    Cycles(3);
    ASSERT_EQ(robot.TaskCount(), 1);
    EXPECT_FALSE(robot.Tasks[0].Suspended);
    EXPECT_EQ(robot.Tasks[0].Bank, 2);
}

TEST_F(RobotStepTest, SetActiveNotifiesOnlyWhenActivityChanges)
{
    TRobot& robot = Load("bank Main\nsleep 1000\n");
    int notifications = 0;
    robot.OnChange = [&notifications](TRobot&) { ++notifications; };
    robot.SetActive(5);
    EXPECT_EQ(robot.Active, 5);
    EXPECT_EQ(notifications, 0);
    robot.SetActive(0);
    EXPECT_EQ(notifications, 1);
}

} // namespace
} // namespace zandrel::test
