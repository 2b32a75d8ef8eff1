// A new player's first hour, scripted, on a real X server with a window manager: a
// simulation of all samples run in Turbo to its end, a robot followed into a debugger
// that stops at a breakpoint, a tournament of the samples under the default option set,
// and quitting with a changed editor. Each step leaves a screenshot of the whole screen
// in the build folder, for a person to look at.
#include "workbench/widgets/CoolMsgForm.h"
#include "workbench/debugger/DebugForm.h"
#include "workbench/editor/EditForm.h"
#include "workbench/editor/EditorWindows.h"
#include "workbench/widgets/EventMemo.h"
#include "workbench/widgets/GradBtn.h"
#include "workbench/frame/MainForm.h"
#include "workbench/widgets/RoboGrid.h"
#include "workbench/simulation/SimForm.h"
#include "workbench/simulation/SimulationWindows.h"
#include "workbench/tournament/TourForm.h"
#include "workbench/tournament/TournamentWindows.h"
#include "engine/RoboSim.h"
#include "ModalAnswer.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>

namespace zandrel::workbench {
namespace {

namespace fs = std::filesystem;

constexpr int WaitMs = 60000;

class FirstHourWalk : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    std::unique_ptr<TMainForm> Main;
    TCoolMsgForm* Messages = nullptr;
    int Shot = 0;

    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "the walk needs an X server (run it through UnderWindowManager.sh)";
        // The shipped programs, option sets and templates, in a folder the walk may change.
        for (const char* folder : {"Programs", "OptionSets", "Templates"})
            fs::copy(fs::path(ZANDREL_BIN_DIR) / folder, Dir.Path / folder, fs::copy_options::recursive);
        Main = std::make_unique<TMainForm>(Dir.Path);
        Messages = new TCoolMsgForm(Main.get());
        SetCoolMsgForm(Messages);
        InstallEditorWindows(*Main);
        InstallSimulationWindows(*Main);
        InstallTournamentWindows(*Main);
        Main->resize(1100, 800);
        Main->show();
        // A managed window gets a frame: the window manager is there.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Main->frameGeometry() != Main->geometry(); }, 10000))
            << "no window manager decorated the main window";
    }
    void TearDown() override { SetCoolMsgForm(nullptr); }

    // The whole screen, window manager's frames included.
    void Screenshot(const char* step)
    {
        QApplication::processEvents();
        const fs::path folder = fs::path(ZANDREL_WALK_SHOTS);
        fs::create_directories(folder);
        ++Shot;
        const std::string name = (Shot < 10 ? "0" : "") + std::to_string(Shot) + "-" + step + ".png";
        const QString file = QString::fromStdString((folder / name).string());
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file)) << file.toStdString();
    }

    template <typename T>
    T* Hosted()
    {
        return Main->ActiveIndex() >= 0 ? qobject_cast<T*>(Main->HostedWindows()[Main->ActiveIndex()]) : nullptr;
    }
    // Deaths in one cycle each open a debugger.
    static void CloseDebuggers(TSimForm& sim)
    {
        while (!sim.DebugWindows().isEmpty())
            sim.DebugWindows().front()->close();
    }
    QString StatusLine() const { return Main->findChild<QLabel*>("StatusBarLabel")->text(); }

    // Adds every program of the selection window's tree and confirms.
    static void SelectAllPrograms(QWidget* modal)
    {
        auto* tree = modal->findChild<QTreeWidget*>("ProgTree");
        ASSERT_TRUE(tree) << modal->objectName().toStdString();
        for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::NoChildren); *it; ++it) {
            tree->setCurrentItem(*it);
            modal->findChild<QPushButton*>("AddBtn")->click();
        }
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->text().remove('&') == "OK")
                button->click();
    }
};

TEST_F(FirstHourWalk, FromTheFirstSimulationToQuitting)
{
    // A new simulation of all samples.
    bool selected = false;
    WhenModalShows([&](QWidget* modal) {
        Screenshot("program-selection");
        SelectAllPrograms(modal);
        selected = true;
    });
    Main->NewSimBtnClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return selected; }, WaitMs));
    auto* sim = Hosted<TSimForm>();
    ASSERT_TRUE(sim);
    ASSERT_EQ(sim->Simulation().ProgramCount(), 8);
    Screenshot("new-simulation");

    // Turbo at full speed with the display off, as a player in a hurry does, until the
    // simulation ends with its message; then the display comes back.
    QString ending;
    WhenModalShows(
        [&](QWidget* modal) {
            auto* form = qobject_cast<TCoolMsgForm*>(modal);
            ASSERT_TRUE(form);
            ending = form->CaptionLabel->text() + ": " + form->MessageLabel->text();
            QTest::qWait(300); // drawn and framed
            Screenshot("end-message");
            QTest::mouseClick(form->GradBtn1, Qt::LeftButton);
        },
        WaitMs / 10);
    auto* speed = sim->findChild<QSlider*>("TurboSpeedBar");
    speed->setValue(speed->maximum());
    auto* display = sim->findChild<QToolButton*>("SpeedButton2");
    display->click();
    ASSERT_FALSE(display->isChecked());
    auto* turbo = sim->findChild<QToolButton*>("RunTurboSb");
    turbo->click();
    // The first death stops the run with a debugger that reports it, wholly on the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ending.isEmpty() || !sim->DebugWindows().isEmpty(); }, WaitMs));
    if (!sim->DebugWindows().isEmpty()) {
        TDebugForm* report = sim->DebugWindows().front();
        QTest::qWait(300);
        Screenshot("death-report");
        EXPECT_TRUE(report->screen()->availableGeometry().contains(report->frameGeometry()));
        CloseDebuggers(*sim);
        for (const char* box : {"ReportErrorsCb", "ReportDataHungerCb", "ReportElimsCb"})
            sim->findChild<QCheckBox*>(box)->setChecked(false);
        turbo->click();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ending.isEmpty(); }, WaitMs))
        << "no end in sight at cycle " << sim->Simulation().Time;
    sim->Stop();
    CloseDebuggers(*sim); // deaths reported in the rest of the last tick
    display->click();
    std::cout << "The simulation ended at cycle " << sim->Simulation().Time << ": " << ending.toStdString() << "\n";
    Screenshot("after-the-end");

    // A click on a robot opens its debugger, which follows the robot's bank.
    TRobot& robot = sim->Simulation().Robot(0);
    TRoboGrid* board = sim->Board();
    const int square = board->SquareSize();
    const QPoint field((robot.X) * square + square / 2 + 1, robot.Y * square + square / 2 + 1);
    QTest::mousePress(board, Qt::LeftButton, {}, field);
    QTest::mouseRelease(board, Qt::LeftButton, {}, field);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->DebuggerOf(&robot); }, WaitMs));
    TDebugForm* debugger = sim->DebuggerOf(&robot);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(debugger, WaitMs));
    QTest::qWait(300); // placed and framed by the window manager
    Screenshot("debugger");

    // A click on the main window (its status line, where a click does nothing else)
    // leaves the debugger in front of it.
    auto* statusLine = Main->findChild<QLabel*>("StatusBarLabel");
    QTest::mouseClick(Main->windowHandle(), Qt::LeftButton, {},
                      statusLine->mapTo(Main.get(), statusLine->rect().center()));
    Main->activateWindow();
    QTest::qWait(300);
    const QWidget* onTop = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (onTop = QApplication::topLevelAt(debugger->frameGeometry().center())) == debugger; }, 3000))
        << "the debugger fell behind " << (onTop ? onTop->metaObject()->className() : "nothing") << " "
        << (onTop ? onTop->objectName().toStdString() : "");

    // A breakpoint on the line the robot carries out next stops the run there.
    auto* code = debugger->findChild<QListWidget*>("CodeBox");
    const int line = robot.CurrentTask().InstrPos - 1;
    ASSERT_GE(line, 0);
    // A double click: the first click, then the second one that makes it double.
    const QPoint lineMiddle = code->visualItemRect(code->item(line)).center();
    QTest::mouseClick(code->viewport(), Qt::LeftButton, {}, lineMiddle);
    QTest::mouseDClick(code->viewport(), Qt::LeftButton, {}, lineMiddle);
    ASSERT_TRUE(debugger->Breakpoints.Has(BreakpointKey(robot.CurrentTask().Bank - 1, line)));
    sim->findChild<QToolButton*>("RunFastSb")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim->Halted() && sim->RunMode() == TRunMode::Stopped; }, WaitMs));
    EXPECT_TRUE(StatusLine().startsWith("Breakpoint at bank")) << StatusLine().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return debugger->isActiveWindow(); }, 5000));
    Screenshot("breakpoint-stop");

    // A tournament of the samples under the default option set: none is refused.
    Main->NewTourBtnClick();
    auto* tour = Hosted<TTourForm>();
    ASSERT_TRUE(tour);
    EXPECT_EQ(tour->findChild<QComboBox*>("OptionSetComboBox")->currentText(), "ZL3 Standards");
    tour->findChild<QSpinBox*>("CountEdit")->setValue(1);
    bool tourSelected = false;
    WhenModalShows([&](QWidget* modal) {
        SelectAllPrograms(modal);
        tourSelected = true;
    });
    tour->findChild<QToolButton*>("SelProgsSb")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tourSelected; }, WaitMs));
    EXPECT_EQ(tour->ProgFiles().size(), 8u);
    Screenshot("new-tournament");
    tour->findChild<QToolButton*>("RunButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tour->Running(); }, WaitMs)) << "the tournament did not finish";
    Screenshot("tournament-results");

    // Quitting with a changed editor asks about it first.
    Main->Settings().NewEditorOpensTemplateDlg = false;
    Main->Settings().NewEditorOpensOpenProgDlg = false;
    Main->NewEditBtnClick();
    auto* editor = Hosted<TEditForm>();
    ASSERT_TRUE(editor);
    QTest::qWait(100);
    auto* memo = editor->findChild<TEventMemo*>("EditMemo");
    QTest::keyClicks(memo, "bank Main");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "die");
    Screenshot("changed-editor");
    QString question;
    WhenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        question = box->text();
        Screenshot("quit-question");
        box->button(QMessageBox::No)->click();
    });
    Main->close();
    EXPECT_TRUE(question.startsWith("Save changes to this file?")) << question.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Main->isVisible(); }, WaitMs));
}

// A simulation of a finished tournament watched again: the pairing double-clicked, the
// simulation chosen, then a cycle typed into the replay bar and one cycle back clicked.
TEST_F(FirstHourWalk, WatchingATournamentSimulationAgain)
{
    Main->NewTourBtnClick();
    auto* tour = Hosted<TTourForm>();
    ASSERT_TRUE(tour);
    tour->SetPrograms({(Dir.Path / "Programs" / "breeder.zrb").string(), (Dir.Path / "Programs" / "wanderer.zrb").string()});
    tour->findChild<QSpinBox*>("CountEdit")->setValue(2);
    tour->findChild<QToolButton*>("RunButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tour->Running(); }, WaitMs)) << "the tournament did not finish";
    bool chosen = false;
    WhenModalShows([&](QWidget* modal) {
        auto* list = modal->findChild<QTableWidget*>("SimList");
        ASSERT_TRUE(list);
        EXPECT_EQ(list->rowCount(), 2);
        Screenshot("simulation-list");
        const QPoint second = list->visualItemRect(list->item(1, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
        chosen = true;
    });
    auto* pairings = tour->findChild<QTableWidget*>("simgrid");
    const QPoint row = pairings->visualItemRect(pairings->item(0, 1)).center();
    QTest::mouseClick(pairings->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(pairings->viewport(), Qt::LeftButton, {}, row);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen && Hosted<TSimForm>(); }, WaitMs));
    auto* replay = Hosted<TSimForm>();
    ASSERT_TRUE(replay->InReplay());
    EXPECT_EQ(replay->windowTitle(), "Replay Simulation 2");
    QTest::qWait(300);
    auto* bar = replay->findChild<QWidget*>("ReplayBar");
    ASSERT_TRUE(bar->isVisible());
    // The whole bar lies inside the window, below the run buttons.
    EXPECT_TRUE(replay->rect().contains(QRect(bar->mapTo(replay, QPoint(0, 0)), bar->size())));
    Screenshot("replay-window");

    auto* cycle = replay->findChild<QSpinBox*>("GoToCycleEdit");
    const int target = static_cast<int>(std::min<int64_t>(500, replay->ReplayEnd()));
    QTest::mouseDClick(cycle, Qt::LeftButton);
    QTest::keySequence(cycle, QKeySequence::SelectAll);
    QTest::keyClicks(cycle, QString::number(target));
    QTest::keyClick(cycle, Qt::Key_Return);
    EXPECT_EQ(replay->Simulation().Time, target);
    QTest::mouseClick(replay->findChild<QToolButton*>("CycleBackSb"), Qt::LeftButton);
    EXPECT_EQ(replay->Simulation().Time, target - 1);
    EXPECT_EQ(replay->findChild<QSlider*>("CycleSlider")->value(), target - 1);
    EXPECT_EQ(cycle->value(), target - 1);
    Screenshot("replay-one-cycle-back");
}

} // namespace
} // namespace zandrel::workbench
