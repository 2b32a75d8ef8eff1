// The simulation window: pacing, zoom, loading, ends of simulations, death reports,
// start positions and its place in the main window.
#include "workbench/widgets/CoolMsgForm.h"
#include "workbench/debugger/DebugForm.h"
#include "workbench/frame/MainForm.h"
#include "workbench/debugger/ReportSelectForm.h"
#include "workbench/widgets/QtColor.h"
#include "workbench/widgets/RoboGrid.h"
#include "workbench/simulation/SimulationWindows.h"
#include "SimWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace zandrel::workbench {
namespace {

using SimFormTest = SimWindowFixture;

TEST_F(SimFormTest, TurboSpeedFromSettingsAndFromTheTrackBar)
{
    auto* bar = Find<QSlider>("TurboSpeedBar");
    ASSERT_TRUE(bar);
    Form->SetTurboSpeed(20);
    EXPECT_EQ(bar->value(), 152);
    EXPECT_EQ(bar->toolTip(), "Adjust donkey speed by moving carrot (20)");
    Form->RunTurbo();
    EXPECT_EQ(Form->CyclesPerTick(), 20);
    bar->setValue(269);
    EXPECT_EQ(Form->CyclesPerTick(), 250);
    EXPECT_EQ(Settings.TurboSpeed, 250);
    bar->setValue(20);
    EXPECT_EQ(Form->CyclesPerTick(), 1);
    Form->Stop();
    EXPECT_EQ(Form->RunMode(), TRunMode::Stopped);
}

TEST_F(SimFormTest, ZoomButtonsStepTheSquareSize)
{
    TRoboGrid* grid = Form->Board();
    const struct {
        int From;
        const char* Button;
        int To;
    } cases[] = {{64, "ZoomInSb", 68}, {68, "ZoomInSb", 68}, {15, "ZoomOutSb", 12}, {16, "ZoomOutSb", 12}};
    for (const auto& c : cases) {
        grid->SetSquareSize(c.From);
        Find<QToolButton>(c.Button)->click();
        EXPECT_EQ(grid->SquareSize(), c.To) << c.From << " " << c.Button;
    }
}

TEST_F(SimFormTest, RobotsLookAsTheBoardDrawsThemAtEveryZoom)
{
    Form->LoadPrograms({Counter()});
    for (const char* zoom : {"ZoomInSb", "ZoomOutSb", "ZoomOutSb"}) {
        Find<QToolButton>(zoom)->click();
        const TRobot& robot = Sim().Robot(0);
        const int s = Form->Board()->SquareSize();
        TRoboGrid reference;
        reference.SetCols(1);
        reference.SetRows(1);
        reference.SetSquareSize(s);
        reference.Paint();
        reference.DrawField(0, 0, RobotFieldContent(Sim(), robot, TDisplayMode::Plain, false, FromQColor(reference.Color)));
        EXPECT_EQ(Form->Board()->Canvas().copy(robot.X * s + 1, robot.Y * s + 1, s - 1, s - 1),
                  reference.Canvas().copy(1, 1, s - 1, s - 1))
            << zoom << " " << s;
    }
}

TEST_F(SimFormTest, SixtySelectedProgramsLoadOnlyFifty)
{
    const std::string file = Counter();
    Form->LoadPrograms(std::vector<std::string>(60, file));
    EXPECT_EQ(Sim().ProgramCount(), 50);
    EXPECT_EQ(Sim().RobotCount(), 50);
    EXPECT_EQ(Form->StartPositions().size(), 50u);
    EXPECT_EQ(Form->RunMode(), TRunMode::Stopped);
}

TEST_F(SimFormTest, AWonSimulationGoesOnWithoutASecondMessage)
{
    Form->LoadPrograms({Counter(), WriteProgram("Quitter", "die\n")});
    TModalCloser closer;
    ASSERT_TRUE(StepUntil([&closer] { return closer.Closed > 0; }));
    EXPECT_EQ(CoolMsgForm().CaptionLabel->text(), "Simulation won");
    EXPECT_EQ(CoolMsgForm().MessageLabel->text(), "The winner  is: \n\nCounter");
    EXPECT_TRUE(Form->Halted());
    const int32_t wonAt = Sim().Time;
    for (int i = 0; i < 100; ++i)
        Form->SingleStep();
    EXPECT_EQ(Sim().Time, wonAt + 100);
    EXPECT_EQ(closer.Closed, 1);
}

TEST_F(SimFormTest, AStartPositionLinePlacesTheRobot)
{
    const std::string rsp = (Dir.Path / "start.rsp").string();
    WriteFileAtomically(rsp, Counter() + ",3,4,1\n");
    Form->LoadStartPositions(rsp);
    ASSERT_EQ(Sim().ProgramCount(), 1);
    ASSERT_EQ(Sim().RobotCount(), 1);
    const TRobot& robot = Sim().Robot(0);
    EXPECT_EQ(robot.X, 3);
    EXPECT_EQ(robot.Y, 4);
    EXPECT_EQ(robot.Tasks.front().Direction, 1);
    EXPECT_EQ(Sim().RobotAt(3, 4), &robot);

    Form->SaveStartPositions((Dir.Path / "again.rsp").string());
    EXPECT_EQ(ReadFileBytes(Dir.Path / "again.rsp"), Counter() + ",3,4,1\n");
}

TEST_F(SimFormTest, AFatalErrorOpensADebuggerWithItsMessage)
{
    // Two counters, so the division leaves no winner behind.
    Form->LoadPrograms({Counter(), Counter(), WriteProgram("Divider", "set #2, 0\ndiv #1, #2\n@a\njump @a\n")});
    ASSERT_TRUE(StepUntil([this] { return !Form->DebugWindows().isEmpty(); }));
    TDebugForm* debugger = Form->DebugWindows().front();
    EXPECT_EQ(debugger->findChild<QLabel*>("MessageLabel")->text(), "Robot died of fatal error: Division by zero");
    EXPECT_EQ(debugger->findChild<QWidget*>("MessagePanel")->height(), 32);
    EXPECT_EQ(debugger->Robot(), nullptr);
    EXPECT_EQ(Form->SelectedRobot(), nullptr);
    EXPECT_EQ(Form->RunMode(), TRunMode::Stopped);
    EXPECT_FALSE(Form->Halted());
}

TEST_F(SimFormTest, AnUncheckedErrorCodeIsNotReported)
{
    QCheckBox* division = ReportSelectForm().CheckBoxOf(17);
    ASSERT_TRUE(division);
    EXPECT_EQ(division->text(), "Division by zero");
    EXPECT_EQ(ReportSelectForm().CheckBoxOf(2), nullptr); // no message, no box
    division->setChecked(false);
    // Two counters, so the division leaves no winner behind.
    Form->LoadPrograms({Counter(), Counter(), WriteProgram("Divider", "set #2, 0\ndiv #1, #2\n@a\njump @a\n")});
    StepUntil([this] { return Sim().RobotCounts(2) == 0; }, 200);
    division->setChecked(true);
    EXPECT_EQ(Sim().RobotCounts(2), 0);
    EXPECT_TRUE(Form->DebugWindows().isEmpty());
}

TEST_F(SimFormTest, ResetClosesDebuggersAndStartsAgain)
{
    Form->LoadPrograms({Counter()});
    Form->OpenDebugger(Sim().Robot(0), QPoint(0, 0), false, {});
    EXPECT_EQ(Form->DebugWindows().size(), 1);
    Form->SingleStep();
    Find<QToolButton>("ResetSb")->click();
    EXPECT_TRUE(Form->DebugWindows().isEmpty());
    EXPECT_EQ(Sim().Time, 0);
    EXPECT_EQ(Sim().RobotCount(), 1);
}

TEST(SimWindowHostingTest, NewSimulationIsHostedAndShowsItsTimeInTheCaption)
{
    test::TScratchDir dir;
    TMainForm main(dir.Path);
    main.Settings().NewSimOpensSelProgsDlg = false;
    main.Settings().OptionSetDir = dir.Path.string() + "/";
    InstallSimulationWindows(main);
    main.show();
    main.NewSimBtnClick();
    QApplication::processEvents();
    ASSERT_EQ(main.HostedWindows().size(), 1);
    auto* form = qobject_cast<TSimForm*>(main.HostedWindows().front());
    ASSERT_TRUE(form);
    EXPECT_EQ(main.windowTitle(), "Zandrel Workshop  -  Sim 1   (Time: 0)");
    const std::filesystem::path program = dir.Path / "Counter.zrb";
    WriteFileAtomically(program, "name Counter\nbank Main\n@a\nadd #1, 1\njump @a\n");
    form->LoadPrograms({program.string()});
    const int32_t before = main.Settings().CycleCount.SixDigits;
    form->SingleStep();
    EXPECT_EQ(main.windowTitle(), "Zandrel Workshop  -  Sim 1   (Time: 1)");
    EXPECT_EQ(main.Settings().CycleCount.SixDigits, before + 1);
    QTest::keyClick(form->Board(), Qt::Key_F9);
    EXPECT_EQ(form->Simulation().Time, 2);
}

} // namespace
} // namespace zandrel::workbench
