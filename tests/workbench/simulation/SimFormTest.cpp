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
#include <QListWidget>
#include <QScreen>
#include <QWindow>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace zandrel::workbench {
namespace {

using SimFormTest = SimWindowFixture;

TEST_F(SimFormTest, TurboSpeedFromSettingsAndFromTheTrackBar)
{
    // Found by name; the assertion guards the uses that follow.
    auto* bar = Find<QSlider>("TurboSpeedBar");
    ASSERT_TRUE(bar);
    // A speed of 20 cycles per tick puts the bar at 152 and into the tooltip. Bar positions 269
    // and 20 map back to 250 and 1, and the change from the bar is also written to
    // Settings.TurboSpeed.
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
    // Each case is a starting square size, a button and the expected size: 68 is the upper stop
    // for zooming in, and 15 or 16 both zoom out to the lower stop of 12.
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
    // One zoom in and two zoom outs, each checked at the square size it leaves.
    for (const char* zoom : {"ZoomInSb", "ZoomOutSb", "ZoomOutSb"}) {
        Find<QToolButton>(zoom)->click();
        const TRobot& robot = Sim().Robot(0);
        const int s = Form->Board()->SquareSize();
        // A 1x1 reference grid at the same square size, drawn with the robot's Plain, unselected
        // content in the reference's own colour.
        TRoboGrid reference;
        reference.SetCols(1);
        reference.SetRows(1);
        reference.SetSquareSize(s);
        reference.Paint();
        reference.DrawField(0, 0, RobotFieldContent(Sim(), robot, TDisplayMode::Plain, false, FromQColor(reference.Color)));
        // Only the inner (s-1)x(s-1) pixels of the robot's square are compared, starting one pixel
        // in from its top-left corner.
        EXPECT_EQ(Form->Board()->Canvas().copy(robot.X * s + 1, robot.Y * s + 1, s - 1, s - 1),
                  reference.Canvas().copy(1, 1, s - 1, s - 1))
            << zoom << " " << s;
    }
}

TEST_F(SimFormTest, SixtySelectedProgramsLoadOnlyFifty)
{
    const std::string file = Counter();
    // Sixty copies of one program are offered; only 50 load, each with one robot and one start
    // position, and the window stays stopped.
    Form->LoadPrograms(std::vector<std::string>(60, file));
    EXPECT_EQ(Sim().ProgramCount(), 50);
    EXPECT_EQ(Sim().RobotCount(), 50);
    EXPECT_EQ(Form->StartPositions().size(), 50u);
    EXPECT_EQ(Form->RunMode(), TRunMode::Stopped);
}

TEST_F(SimFormTest, AWonSimulationGoesOnWithoutASecondMessage)
{
    // The Quitter dies at once and leaves Counter as the winner. StepUntil runs until the closer
    // has dismissed the win message.
    Form->LoadPrograms({Counter(), WriteProgram("Quitter", "die\n")});
    TModalCloser closer;
    ASSERT_TRUE(StepUntil([&closer] { return closer.Closed > 0; }));
    EXPECT_EQ(CoolMsgForm().CaptionLabel->text(), "Simulation won");
    EXPECT_EQ(CoolMsgForm().MessageLabel->text(), "The winner  is: \n\nCounter");
    EXPECT_TRUE(Form->Halted());
    // After the win, 100 more steps advance Time by exactly 100 with no second message, since
    // Closed stays at 1.
    const int32_t wonAt = Sim().Time;
    for (int i = 0; i < 100; ++i)
        Form->SingleStep();
    EXPECT_EQ(Sim().Time, wonAt + 100);
    EXPECT_EQ(closer.Closed, 1);
}

TEST_F(SimFormTest, AStartPositionLinePlacesTheRobot)
{
    const std::string rsp = (Dir.Path / "start.rsp").string();
    // Each start position line is the program path followed by x, y and direction.
    WriteFileAtomically(rsp, Counter() + ",3,4,1\n");
    Form->LoadStartPositions(rsp);
    ASSERT_EQ(Sim().ProgramCount(), 1);
    ASSERT_EQ(Sim().RobotCount(), 1);
    const TRobot& robot = Sim().Robot(0);
    EXPECT_EQ(robot.X, 3);
    EXPECT_EQ(robot.Y, 4);
    EXPECT_EQ(robot.Tasks.front().Direction, 1);
    // The robot is placed and also registered on the board at 3,4.
    EXPECT_EQ(Sim().RobotAt(3, 4), &robot);

    Form->SaveStartPositions((Dir.Path / "again.rsp").string());
    // Saving writes the same line back, byte for byte.
    EXPECT_EQ(ReadFileBytes(Dir.Path / "again.rsp", TFileKind::Text), Counter() + ",3,4,1\n");
}

TEST_F(SimFormTest, AFatalErrorOpensADebuggerWithItsMessage)
{
    // Two counters, so the division leaves no winner behind.
    Form->LoadPrograms({Counter(), Counter(), WriteProgram("Divider", "set #2, 0\ndiv #1, #2\n@a\njump @a\n")});
    ASSERT_TRUE(StepUntil([this] { return !Form->DebugWindows().isEmpty(); }));
    TDebugForm* debugger = Form->DebugWindows().front();
    EXPECT_EQ(debugger->findChild<QLabel*>("MessageLabel")->text(), "Robot died of fatal error: Division by zero");
    EXPECT_EQ(debugger->findChild<QWidget*>("MessagePanel")->height(), 32);
    // The robot has died, so neither the debugger nor the window's selection points at a robot.
    // The run stops, but the simulation is not halted because two counters remain.
    EXPECT_EQ(debugger->Robot(), nullptr);
    EXPECT_EQ(Form->SelectedRobot(), nullptr);
    EXPECT_EQ(Form->RunMode(), TRunMode::Stopped);
    EXPECT_FALSE(Form->Halted());
}

TEST_F(SimFormTest, AnUncheckedErrorCodeIsNotReported)
{
    // Code 17 has a box labelled with its message; code 2 has no box.
    QCheckBox* division = ReportSelectForm().CheckBoxOf(17);
    ASSERT_TRUE(division);
    EXPECT_EQ(division->text(), "Division by zero");
    EXPECT_EQ(ReportSelectForm().CheckBoxOf(2), nullptr); // no message, no box
    // Unchecked before the run, Divider's robots (program index 2) die within 200 steps and no
    // debugger opens. Checking the box again afterwards opens none either.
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
    // One debugger is open and one step is taken before Reset.
    Form->OpenDebugger(Sim().Robot(0), QPoint(0, 0), false, {});
    EXPECT_EQ(Form->DebugWindows().size(), 1);
    Form->SingleStep();
    Find<QToolButton>("ResetSb")->click();
    // Reset closes every debugger and brings back the starting board of one robot at Time 0.
    EXPECT_TRUE(Form->DebugWindows().isEmpty());
    EXPECT_EQ(Sim().Time, 0);
    EXPECT_EQ(Sim().RobotCount(), 1);
}

TEST_F(SimFormTest, TheHistoryGraphIsRedrawnWhenTheDisplayComesBack)
{
    Form->LoadPrograms({Counter()});
    auto* graph = Find<QLabel>("HistoryImg");
    StepUntil([this] { return Sim().Time > 60; });
    // The graph image is kept while the display is off. Stepping past 120 takes at least one more
    // sample, since a sample is due once more than 50 cycles have passed; turning the display on
    // must redraw it.
    Form->SetDisplay(false);
    const QImage stale = graph->pixmap().toImage();
    StepUntil([this] { return Sim().Time > 120; }); // one more sample while nothing is drawn
    Form->SetDisplay(true);
    EXPECT_NE(graph->pixmap().toImage(), stale);
}

TEST(SimWindowHostingTest, NewSimulationIsHostedAndShowsItsTimeInTheCaption)
{
    test::TScratchDir dir;
    TMainForm main(dir.Path);
    // Without the program selection dialog, the new window opens directly; it is the first and
    // only hosted window and is named Sim 1.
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
    // Each step also adds one to the cycle count kept in the settings.
    const int32_t before = main.Settings().CycleCount.SixDigits;
    form->SingleStep();
    EXPECT_EQ(main.windowTitle(), "Zandrel Workshop  -  Sim 1   (Time: 1)");
    EXPECT_EQ(main.Settings().CycleCount.SixDigits, before + 1);
    // F9 pressed on the board steps one more cycle.
    QTest::keyClick(form->Board(), Qt::Key_F9);
    EXPECT_EQ(form->Simulation().Time, 2);
}

// A workbench with simulation windows on an option set folder of its own.
class SimWindowHostingFixture : public ::testing::Test {
protected:
    // Declared before Main, whose initializer reads Dir.Path.
    test::TScratchDir Dir;
    std::unique_ptr<TMainForm> Main = std::make_unique<TMainForm>(Dir.Path);

    void SetUp() override
    {
        Main->Settings().NewSimOpensSelProgsDlg = false;
        Main->Settings().OptionSetDir = Dir.Path.string() + "/";
        InstallSimulationWindows(*Main);
        Main->resize(1000, 700);
        Main->show();
    }
    TSimForm* NewSimulation()
    {
        Main->NewSimBtnClick();
        QApplication::processEvents();
        return qobject_cast<TSimForm*>(Main->HostedWindows().back());
    }
    // Writes Standards.zco with the title "ZL3 Standards" and the given board size. The ASSERT
    // inside this void helper returns only from the helper.
    void WriteDefaultOptionSet(int fields)
    {
        ASSERT_TRUE(WriteFileAtomically(Dir.Path / "Standards.zco",
                                        "[Template]\nOptSetTitle=ZL3 Standards\n[Zandrel]\nFields=" +
                                            std::to_string(fields) + "\n"));
    }
};

TEST_F(SimWindowHostingFixture, DebuggersAreToolWindowsOfTheWorkbenchKeptOnScreen)
{
    TSimForm* form = NewSimulation();
    const std::filesystem::path program = Dir.Path / "Counter.zrb";
    WriteFileAtomically(program, "name Counter\nbank Main\n@a\nadd #1, 1\njump @a\n");
    form->LoadPrograms({program.string()});
    const QRect screen = Main->screen()->availableGeometry();
    // One debugger is opened near the bottom-right corner and one well off the top-left; each
    // frame must lie inside the screen's available area.
    for (const QPoint place : {screen.bottomRight() - QPoint(20, 20), screen.topLeft() - QPoint(300, 300)}) {
        TDebugForm* debugger = form->OpenDebugger(form->Simulation().Robot(0), place, false, {});
        QApplication::processEvents();
        EXPECT_TRUE(screen.contains(debugger->frameGeometry())) << place.x() << "," << place.y();
    }
    TDebugForm* debugger = form->DebugWindows().front();
    // The first debugger is a tool window whose transient parent is the workbench window.
    EXPECT_EQ(debugger->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(debugger->windowHandle()->transientParent(), Main->windowHandle());

    const int32_t before = form->Simulation().Time;
    // F9 in the debugger's code list steps the simulation one cycle.
    QTest::keyClick(debugger->findChild<QListWidget*>("CodeBox"), Qt::Key_F9);
    EXPECT_EQ(form->Simulation().Time, before + 1);
}

TEST_F(SimWindowHostingFixture, ABoardResizedWhileHiddenIsFittedWhenShownAgain)
{
    // The first window is made with 16 fields. The second is made in front, so the first is hidden
    // while the workbench is resized and the option set is rewritten to 30 fields.
    WriteDefaultOptionSet(16);
    TSimForm* first = NewSimulation();
    NewSimulation(); // now in front
    Main->resize(1200, 900);
    WriteDefaultOptionSet(30);
    Main->RefreshOptionSetLists();
    Main->ActivateHosted(0);
    QApplication::processEvents();
    TRoboGrid* board = first->Board();
    ASSERT_EQ(board->Cols(), 30);
    // The board's parent's parent is used as the viewport; the visible area is mapped into the
    // coordinates of the board's parent.
    const QWidget* viewport = board->parentWidget()->parentWidget();
    const QRect visible(board->parentWidget()->mapFrom(viewport, QPoint(0, 0)), viewport->size());
    EXPECT_TRUE(visible.contains(board->geometry()))
        << board->geometry().x() << "," << board->geometry().y() << " " << board->width() << " in "
        << visible.width() << "x" << visible.height();
    // As Fit leaves it.
    const int fitted = board->SquareSize();
    first->findChild<QToolButton*>("ZoomToFitSb")->click();
    EXPECT_EQ(board->SquareSize(), fitted);
}

TEST_F(SimWindowHostingFixture, TheBoardFitsItsAreaUntilThePlayerZooms)
{
    TSimForm* form = NewSimulation();
    TRoboGrid* board = form->Board();
    // Returns true when clicking Fit leaves the square size unchanged, meaning the resize had
    // already fitted the board.
    const auto fitsAfterResize = [&](QSize size) {
        Main->resize(size);
        QApplication::processEvents();
        const int square = board->SquareSize();
        form->findChild<QToolButton*>("ZoomToFitSb")->click();
        return board->SquareSize() == square;
    };
    EXPECT_TRUE(fitsAfterResize({1200, 900}));
    EXPECT_TRUE(fitsAfterResize({800, 600}));
    // After the player zooms in, a resize must leave the square size alone.
    form->findChild<QToolButton*>("ZoomInSb")->click();
    const int zoomed = board->SquareSize();
    Main->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_EQ(board->SquareSize(), zoomed) << "the player's zoom stays";
}

} // namespace
} // namespace zandrel::workbench
