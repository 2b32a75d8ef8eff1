// What the debugger computes: its texts for a robot's tasks and banks, and breakpoints.
#include "engine/RoboSim.h"
#include "workbench/debugger/Breakpoints.h"
#include "workbench/debugger/DebugTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zandrel::workbench {
namespace {

// LabelPriorityText splits the processor among the tasks that are not asleep. With two of three
// asleep, the awake task gets 100%; with all three adding, each gets 33%. A seized task reads
// SEIZING, a suspended one reads "  0% CPU", and task index -1 gives NO TASKS.
TEST(DebugTextsTest, LabelPriorityBySharedProcessor)
{
    TRandom random(1);
    TRoboSim sim(random);
    TRobot robot(sim, 0, 0, 0, 2, 0, {}, false, 0);
    robot.Tasks.resize(3);
    const auto setInstrs = [&robot](TOp a, TOp b, TOp c) {
        robot.Tasks[0].Instr.SetCode(a);
        robot.Tasks[1].Instr.SetCode(b);
        robot.Tasks[2].Instr.SetCode(c);
    };
    setInstrs(TOp::Sleep, TOp::Add, TOp::Sleep);
    EXPECT_EQ(LabelPriorityText(robot, 0), "ASLEEP");
    EXPECT_EQ(LabelPriorityText(robot, 1), "100% CPU");
    setInstrs(TOp::Add, TOp::Add, TOp::Add);
    EXPECT_EQ(LabelPriorityText(robot, 2), "33% CPU");
    robot.Tasks[1].Seized = true;
    robot.Tasks[2].Suspended = true;
    EXPECT_EQ(LabelPriorityText(robot, 1), "SEIZING");
    EXPECT_EQ(LabelPriorityText(robot, 2), "  0% CPU");
    EXPECT_EQ(LabelPriorityText(robot, -1), "NO TASKS");
}

// BankRowText gives the one-based bank number, the owner, the instruction count and the name, so
// index 0 prints as 1. A secret bank shows "[?]" for the count and a single "[secret]" code line,
// and a bank with no instructions gives "[empty]". The caption is empty at 169, short at 209 and
// full at 210, so its two thresholds lie in those gaps.
TEST(DebugTextsTest, SecretBanksHideTheirCode)
{
    TBank bank;
    bank.Name = "Main";
    bank.Owner = 2;
    bank.Instrs.resize(2);
    bank.Instrs[0].SetCode(TOp::Die);
    EXPECT_EQ(BankRowText(0, bank), "1,2,2,Main");
    EXPECT_EQ(CodeLines(bank).size(), 2u);
    bank.Secret = true;
    EXPECT_EQ(BankRowText(4, bank), "5,2,[?],Main");
    EXPECT_EQ(CodeLines(bank), std::vector<std::string>{"[secret]"});
    EXPECT_EQ(CodeLines(TBank{}), std::vector<std::string>{"[empty]"});

    TRoboTask task(0, 3, 7);
    EXPECT_EQ(InstrPositionText(task), "[3, 7]");
    task.InstrSecret = true;
    EXPECT_EQ(InstrPositionText(task), "[?,?]");
    EXPECT_EQ(CurrentInstrText(task), "???");
    EXPECT_EQ(CodeInBankCaption(169), "");
    EXPECT_EQ(CodeInBankCaption(209), "Bank");
    EXPECT_EQ(CodeInBankCaption(210), "Code in Bank");
}

// The breakpoint stops on every third pass: false, false, true, then counting begins again. A key
// that was never set never stops. Toggle on an existing key removes it and returns false.
TEST(BreakpointsTest, PassCountStopsOnTheThirdPassAndCountsAgain)
{
    TBreakpoints breakpoints;
    const int32_t key = BreakpointKey(1, 4);
    ASSERT_TRUE(breakpoints.Toggle(key));
    breakpoints.Find(key)->PassCount = 3;
    const std::array<int32_t, 20> vars{};
    std::vector<bool> stops;
    for (int pass = 0; pass < 6; ++pass)
        stops.push_back(breakpoints.Pass(key, vars));
    EXPECT_EQ(stops, (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_FALSE(breakpoints.Pass(BreakpointKey(1, 5), vars));
    EXPECT_FALSE(breakpoints.Toggle(key));
    EXPECT_TRUE(breakpoints.Empty());
}

// A condition's variable number counts from one: number 3 reads vars[2], and number 1 reads
// vars[0]. With the default pass count, the first pass where 10 >= 10 holds stops at once. The
// table checks each comparison against vars[0] = 5.
TEST(BreakpointsTest, PassesCountOnlyWhileTheConditionHolds)
{
    TBreakpoints breakpoints;
    const int32_t key = BreakpointKey(0, 0);
    breakpoints.Toggle(key);
    breakpoints.Find(key)->Condition = TBreakCondition{3, TCompare::GreaterEqual, 10};
    std::array<int32_t, 20> vars{};
    vars[2] = 9;
    EXPECT_FALSE(breakpoints.Pass(key, vars));
    vars[2] = 10;
    EXPECT_TRUE(breakpoints.Pass(key, vars));

    const struct {
        TCompare Compare;
        int32_t Value;
        bool Holds;
    } cases[] = {{TCompare::Equal, 5, true},   {TCompare::NotEqual, 5, false}, {TCompare::LessEqual, 4, false},
                 {TCompare::Less, 6, true},    {TCompare::Greater, 4, true},   {TCompare::GreaterEqual, 6, false}};
    vars[0] = 5;
    for (const auto& c : cases)
        EXPECT_EQ((TBreakCondition{1, c.Compare, c.Value}.Holds(vars)), c.Holds) << static_cast<int>(c.Compare);
}

TEST(BreakpointsTest, AChangedBankLosesItsBreakpointsOnly)
{
    TBreakpoints breakpoints;
    for (const int32_t key : {BreakpointKey(0, 1), BreakpointKey(2, 0), BreakpointKey(2, 7), BreakpointKey(3, 2)})
        breakpoints.Toggle(key);
    breakpoints.DropBank(2);
    EXPECT_TRUE(breakpoints.Has(BreakpointKey(0, 1)));
    EXPECT_FALSE(breakpoints.Has(BreakpointKey(2, 0)));
    EXPECT_FALSE(breakpoints.Has(BreakpointKey(2, 7)));
    EXPECT_TRUE(breakpoints.Has(BreakpointKey(3, 2)));
    EXPECT_EQ(BreakpointCaption(BreakpointKey(3, 2)), "Breakpoint at [4:3]");
}

} // namespace
} // namespace zandrel::workbench
