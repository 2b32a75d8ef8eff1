// What the simulation window and the debugger compute: speeds, zoom steps, texts,
// breakpoints, history rows, start position files and board shifts.
#include "core/FileIo.h"
#include "engine/RoboSim.h"
#include "workbench/simulation/BoardShift.h"
#include "workbench/simulation/BoardZoom.h"
#include "workbench/debugger/Breakpoints.h"
#include "workbench/debugger/DebugTexts.h"
#include "workbench/simulation/HistoryGraph.h"
#include "workbench/widgets/RobotDisplay.h"
#include "workbench/simulation/SimMessages.h"
#include "workbench/simulation/StartPositionFile.h"
#include "workbench/simulation/TurboSpeed.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

TEST(TurboSpeedTest, TrackBarPositionsGiveCyclesPerTickAndBack)
{
    const struct {
        int Position;
        int32_t Cycles;
    } cases[] = {{20, 1}, {152, 20}, {269, 250}};
    for (const auto& c : cases) {
        EXPECT_EQ(TurboCyclesPerTick(c.Position), c.Cycles) << c.Position;
        EXPECT_EQ(TurboBarPosition(c.Cycles), c.Position) << c.Cycles;
    }
    EXPECT_EQ(TurboSpeedHint(20), "Adjust donkey speed by moving carrot (20)");
}

TEST(TurboSpeedTest, SpeedsOutsideTheBarStayOnIt)
{
    // 0 would divide by zero in the inverse formula; -19 by a negative zero point.
    for (const int32_t speed : {0, -19, -1000})
        EXPECT_EQ(TurboBarPosition(speed), TurboBarMin) << speed;
    EXPECT_EQ(TurboBarPosition(100000), TurboBarMax);
    EXPECT_EQ(TurboCyclesPerTick(5), 1);
    EXPECT_EQ(TurboCyclesPerTick(400), 250);
}

TEST(BoardZoomTest, StepsStopAtTheirLimits)
{
    EXPECT_EQ(ZoomIn(64), 68);
    EXPECT_EQ(ZoomIn(68), 68);
    EXPECT_EQ(ZoomOut(15), 12);
    EXPECT_EQ(ZoomOut(16), 12);
    EXPECT_EQ(ZoomOut(20), 16);
    EXPECT_EQ(ZoomOut(12), 12);
}

TEST(BoardZoomTest, FitUsesTheSmallerSideAndNeverGoesBelowTwelve)
{
    EXPECT_EQ(ZoomToFit(800, 641, 32), 20);
    EXPECT_EQ(ZoomToFit(200, 900, 128), 12);
    EXPECT_EQ(CentredOffset(500, 321), 86);
    EXPECT_EQ(CentredOffset(500, 495), 0);
    EXPECT_EQ(CentredOffset(500, 600), 0);
}

TEST(SimMessagesTest, TextsAsTheWindowShowsThem)
{
    EXPECT_EQ(WinMessage("Hydra").Text, "The winner  is: \r\n\nHydra");
    EXPECT_EQ(FatalErrorReport(17), "Robot died of fatal error: Division by zero");
    EXPECT_TRUE(MentionsDataHunger("Robot has died of Data hunger."));
    EXPECT_FALSE(MentionsDataHunger(ElimReport));
    EXPECT_EQ(TickExceptionText("[ASet]: no const mod"),
              "Exception caught by TSimForm.Tick, simulation :\r\n[ASet]: no const mod\n\r\rPlease report to Zandrel Team.");
    EXPECT_TRUE(WarnsOptionSet("Other", "ZL3 Standards"));
    EXPECT_FALSE(WarnsOptionSet("", "ZL3 Standards"));
    EXPECT_FALSE(WarnsOptionSet("ZL3 Standards", "ZL3 Standards"));
    EXPECT_FALSE(WarnsLanguage("ZL300"));
    EXPECT_TRUE(WarnsLanguage("ZL200"));
    EXPECT_EQ(OptionSetWarning("a.zrb", "X").substr(0, 16), "Program: a.zrb\r\n");
}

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

TEST(HistoryGraphTest, RowsFromTheTopOfTheImage)
{
    EXPECT_EQ(HistoryRow(0, 1024, 500, 60), 59);
    EXPECT_EQ(HistoryRow(250, 1024, 500, 60), 29);
    EXPECT_EQ(HistoryRow(500, 1024, 500, 60), 0); // y = H is drawn at H - 1
    EXPECT_EQ(HistoryRow(5000, 1024, 500, 60), 0);
    EXPECT_EQ(HistoryRow(4, 16, 0, 60), 0); // MaxMyBots 0 divides by 1
    EXPECT_TRUE(HistorySampleDue(51, 0));
    EXPECT_FALSE(HistorySampleDue(50, 0));
}

class SimulationFixture : public ::testing::Test {
protected:
    TTempDir Dir;
    TRandom Random{7};
    TRoboSim Sim{Random};

    std::string WriteProgram(const std::string& name, const std::string& code)
    {
        const std::filesystem::path file = Dir.Path() / (name + ".zrb");
        WriteFileAtomically(file, "name " + name + "\nbank Main\n" + code);
        return file.string();
    }
};

TEST_F(SimulationFixture, StartPositionsWrittenReadBackAlike)
{
    Sim.LoadProgram(WriteProgram("One", "@a\njump @a\n"));
    Sim.LoadProgram(WriteProgram("Two", "@a\njump @a\n"));
    Sim.Reset();
    const std::vector<TStartPosition> recorded = RecordStartPositions(Sim);
    const std::filesystem::path file = Dir.Path() / "start.rsp";
    WriteStartPositions(file, recorded);
    const std::vector<TStartPosition> read = ReadStartPositions(file.string(), Sim.FieldCount());
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].Path, recorded[i].Path);
        EXPECT_EQ(read[i].X, Sim.Robot(static_cast<int32_t>(i)).X);
        EXPECT_EQ(read[i].Y, Sim.Robot(static_cast<int32_t>(i)).Y);
        EXPECT_EQ(read[i].Direction, Sim.Robot(static_cast<int32_t>(i)).Tasks.front().Direction);
    }
    EXPECT_THROW(WriteStartPositions(Dir.Path() / "missing" / "x.rsp", recorded), std::runtime_error);
}

TEST_F(SimulationFixture, CentringAFieldShiftsEveryRobotAroundTheBoard)
{
    Sim.OptionSet.Fields = 10;
    Sim.LoadProgram(WriteProgram("One", "@a\njump @a\n"));
    Sim.LoadProgram(WriteProgram("Two", "@a\njump @a\n"));
    Sim.MoveRobot(Sim.Robot(0), 1, 2);
    Sim.MoveRobot(Sim.Robot(1), 9, 9);
    CentreField(Sim, 1, 2);
    EXPECT_EQ(Sim.Robot(0).X, 5);
    EXPECT_EQ(Sim.Robot(0).Y, 5);
    EXPECT_EQ(Sim.RobotAt(5, 5), &Sim.Robot(0));
    EXPECT_EQ(Sim.Robot(1).X, 3); // 9 + 4 wraps to 3
    EXPECT_EQ(Sim.Robot(1).Y, 2);
    EXPECT_EQ(Sim.RobotAt(3, 2), &Sim.Robot(1));
    EXPECT_EQ(Sim.RobotAt(1, 2), nullptr);
}

TEST_F(SimulationFixture, FieldTextsByDisplayMode)
{
    Sim.LoadProgram(WriteProgram("One", "@a\njump @a\nbank Two\ndie\ndie\n"));
    TRobot& robot = Sim.Robot(0);
    robot.Tasks.emplace_back(1, 2, 1);
    robot.Generation = 4;
    EXPECT_EQ(FieldText(robot, TDisplayMode::NumBanks), "2");
    EXPECT_EQ(FieldText(robot, TDisplayMode::Gen), "4");
    EXPECT_EQ(FieldText(robot, TDisplayMode::RunBank), "1:2");
    EXPECT_EQ(FieldText(robot, TDisplayMode::NumIns), "1:2");
    robot.Banks[1]->Secret = true;
    EXPECT_EQ(FieldText(robot, TDisplayMode::NumIns), "1:?");
    EXPECT_EQ(FieldText(robot, TDisplayMode::Plain), "");
    const TFieldContent content = RobotFieldContent(Sim, robot, TDisplayMode::Origins, true, 0x808080);
    EXPECT_EQ(content.Background, SelectedFieldColor);
    EXPECT_EQ(content.Directions.size(), 2u);
    EXPECT_EQ(BankOriginColors(Sim, robot), std::vector<int32_t>{Sim.Program(0).Color});
}

} // namespace
} // namespace zandrel::workbench
