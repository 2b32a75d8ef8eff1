// What the simulation window computes: speeds, zoom steps, texts, history rows, start
// position files, board shifts, and what its board shows of a robot.
#include "core/FileIo.h"
#include "engine/RoboSim.h"
#include "workbench/simulation/BoardShift.h"
#include "workbench/simulation/BoardZoom.h"
#include "workbench/simulation/HistoryGraph.h"
#include "workbench/widgets/RobotDisplay.h"
#include "workbench/simulation/SimMessages.h"
#include "workbench/simulation/StartPositionFile.h"
#include "workbench/simulation/TurboSpeed.h"
#include "tests/support/TestFiles.h"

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
    // Positions below 20 give 1 and positions above 269 give 250, the same ends as TurboBarMin and
    // TurboBarMax.
    EXPECT_EQ(TurboCyclesPerTick(5), 1);
    EXPECT_EQ(TurboCyclesPerTick(400), 250);
}

TEST(BoardZoomTest, StepsStopAtTheirLimits)
{
    EXPECT_EQ(ZoomIn(64), 68);
    EXPECT_EQ(ZoomIn(68), 68);
    EXPECT_EQ(ZoomOut(15), 12);
    EXPECT_EQ(ZoomOut(16), 12);
    // ZoomOut(20) gives 16, and 12 is the floor that ZoomOut never goes below.
    EXPECT_EQ(ZoomOut(20), 16);
    EXPECT_EQ(ZoomOut(12), 12);
}

TEST(BoardZoomTest, FitUsesTheSmallerSideAndNeverGoesBelowTwelve)
{
    // For 800x641 at 32 fields, the smaller side gives 641 / 32 = 20. For 200 at 128 fields, 200 /
    // 128 is 1, which is raised to 12.
    EXPECT_EQ(ZoomToFit(800, 641, 32), 20);
    EXPECT_EQ(ZoomToFit(200, 900, 128), 12);
    EXPECT_EQ(CentredOffset(500, 321), 86);
    // When the content is as large as the area or larger, the offset is 0, never negative.
    EXPECT_EQ(CentredOffset(500, 495), 0);
    EXPECT_EQ(CentredOffset(500, 600), 0);
}

TEST(SimMessagesTest, TextsAsTheWindowShowsThem)
{
    // The message keeps "\r\n\n" between the label and the name.
    EXPECT_EQ(WinMessage("Hydra").Text, "The winner  is: \r\n\nHydra");
    EXPECT_EQ(FatalErrorReport(17), "Robot died of fatal error: Division by zero");
    EXPECT_TRUE(MentionsDataHunger("Robot has died of Data hunger."));
    EXPECT_FALSE(MentionsDataHunger(ElimReport));
    EXPECT_EQ(TickExceptionText("[ASet]: no const mod"),
              "Exception caught by TSimForm.Tick, simulation :\r\n[ASet]: no const mod\n\r\rPlease report to Zandrel Team.");
    // There is a warning only for a title that is set and differs from the expected one; of the
    // two languages, ZL200 warns and ZL300 does not.
    EXPECT_TRUE(WarnsOptionSet("Other", "ZL3 Standards"));
    EXPECT_FALSE(WarnsOptionSet("", "ZL3 Standards"));
    EXPECT_FALSE(WarnsOptionSet("ZL3 Standards", "ZL3 Standards"));
    EXPECT_FALSE(WarnsLanguage("ZL300"));
    EXPECT_TRUE(WarnsLanguage("ZL200"));
    EXPECT_EQ(OptionSetWarning("a.zrb", "X").substr(0, 16), "Program: a.zrb\r\n");
}

TEST(HistoryGraphTest, RowsFromTheTopOfTheImage)
{
    // With 60 rows and a maximum of 500, value 0 is drawn on the bottom row 59 and 250 on row 29;
    // values above the maximum stay on row 0.
    EXPECT_EQ(HistoryRow(0, 1024, 500, 60), 59);
    EXPECT_EQ(HistoryRow(250, 1024, 500, 60), 29);
    EXPECT_EQ(HistoryRow(500, 1024, 500, 60), 0); // y = H is drawn at H - 1
    EXPECT_EQ(HistoryRow(5000, 1024, 500, 60), 0);
    EXPECT_EQ(HistoryRow(4, 16, 0, 60), 0); // MaxMyBots 0 divides by 1
    // A sample is due once more than 50 cycles have passed: 51 since cycle 0 is due, 50 is not.
    EXPECT_TRUE(HistorySampleDue(51, 0));
    EXPECT_FALSE(HistorySampleDue(50, 0));
}

class SimulationFixture : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    // Random is declared before Sim, so the generator exists when Sim is built with it.
    TRandom Random{7};
    TRoboSim Sim{Random};

    std::string WriteProgram(const std::string& name, const std::string& code)
    {
        // Each program is written with its name and a "bank Main" header in front of the given
        // code.
        const std::filesystem::path file = Dir.Path / (name + ".zrb");
        WriteFileAtomically(file, "name " + name + "\nbank Main\n" + code);
        return file.string();
    }
};

TEST_F(SimulationFixture, StartPositionsWrittenReadBackAlike)
{
    Sim.LoadProgram(WriteProgram("One", "@a\njump @a\n"));
    Sim.LoadProgram(WriteProgram("Two", "@a\njump @a\n"));
    Sim.Reset();
    // Start positions recorded after the reset are written and read back; each must match the
    // robots' places and first-task directions.
    const std::vector<TStartPosition> recorded = RecordStartPositions(Sim);
    const std::filesystem::path file = Dir.Path / "start.rsp";
    WriteStartPositions(file, recorded);
    const std::vector<TStartPosition> read = ReadStartPositions(file.string(), Sim.FieldCount());
    ASSERT_EQ(read.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i].Path, recorded[i].Path);
        EXPECT_EQ(read[i].X, Sim.Robot(static_cast<int32_t>(i)).X);
        EXPECT_EQ(read[i].Y, Sim.Robot(static_cast<int32_t>(i)).Y);
        EXPECT_EQ(read[i].Direction, Sim.Robot(static_cast<int32_t>(i)).Tasks.front().Direction);
    }
    // Writing into a folder that does not exist throws runtime_error.
    EXPECT_THROW(WriteStartPositions(Dir.Path / "missing" / "x.rsp", recorded), std::runtime_error);
}

TEST_F(SimulationFixture, CentringAFieldShiftsEveryRobotAroundTheBoard)
{
    Sim.OptionSet.Fields = 10;
    Sim.LoadProgram(WriteProgram("One", "@a\njump @a\n"));
    Sim.LoadProgram(WriteProgram("Two", "@a\njump @a\n"));
    Sim.MoveRobot(Sim.Robot(0), 1, 2);
    Sim.MoveRobot(Sim.Robot(1), 9, 9);
    // Centring 1,2 on 10 fields shifts every robot by +4,+3. Robot 0 lands on 5,5, and robot 1
    // moves from 9,9 to 13 and 12, which wrap to 3,2. The old field is left empty.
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
    // One program with two banks; a second task is added, so two directions show in Origins mode.
    Sim.LoadProgram(WriteProgram("One", "@a\njump @a\nbank Two\ndie\ndie\n"));
    TRobot& robot = Sim.Robot(0);
    robot.Tasks.emplace_back(1, 2, 1);
    robot.Generation = 4;
    EXPECT_EQ(FieldText(robot, TDisplayMode::NumBanks), "2");
    EXPECT_EQ(FieldText(robot, TDisplayMode::Gen), "4");
    EXPECT_EQ(FieldText(robot, TDisplayMode::RunBank), "1:2");
    EXPECT_EQ(FieldText(robot, TDisplayMode::NumIns), "1:2");
    // A secret bank hides its count as "?".
    robot.Banks[1]->Secret = true;
    EXPECT_EQ(FieldText(robot, TDisplayMode::NumIns), "1:?");
    EXPECT_EQ(FieldText(robot, TDisplayMode::Plain), "");
    // A selected field gets the selection background whatever colour is passed, and the only bank
    // origin colour is program 0's.
    const TFieldContent content = RobotFieldContent(Sim, robot, TDisplayMode::Origins, true, 0x808080);
    EXPECT_EQ(content.Background, SelectedFieldColor);
    EXPECT_EQ(content.Directions.size(), 2u);
    EXPECT_EQ(BankOriginColors(Sim, robot), std::vector<int32_t>{Sim.Program(0).Color});
}

} // namespace
} // namespace zandrel::workbench
