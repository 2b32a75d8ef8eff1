/*
 * Drives the tournament window through its named child widgets and checks scheduling, scoring, the
 * Elo and sequential-test displays, stopping, closing, option-set handling and program colours.
 * Some tests also check that a results file saved from the window matches the one the command-line
 * tool writes for the same arguments. The fixture gives each test a scratch directory with an
 * empty option-set folder. A test must write any option sets before calling Open, which builds and
 * shows the form and then records each simulation's number and pairing. Clicking RunButton returns
 * only after the run has ended, so the tests read the grids right after the click.
 */
#include "workbench/tournament/TourForm.h"
#include "workbench/frame/MainForm.h"
#include "workbench/simulation/SimForm.h"
#include "workbench/simulation/SimulationWindows.h"
#include "workbench/tournament/SimulationListForm.h"
#include "workbench/tournament/TournamentWindows.h"

#include "core/FileIo.h"
#include "core/ProgramColors.h"
#include "workbench/widgets/QtColor.h"
#include "workbench/settings/InterpreterOptions.h"
#include "../../support/CommandRunner.h"
#include "ModalAnswer.h"
#include "StatusLineHints.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

const std::string Fixtures = std::string(ZANDREL_TEST_FIXTURES) + "/tournament/";
// Idler and Quitter are the two fixture programs: Idler against Quitter is always an Idler win,
// two Quitters end in a tie, and two Idlers tie only at a timeout.
const std::string Idler = Fixtures + "idler.zrb";
const std::string Quitter = Fixtures + "quitter.zrb";

class TourFormTest : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    TInterpreterOptions Settings;
    std::unique_ptr<TTourForm> Form;
    // Filled in start order by OnSimulationStarting, so a whole schedule can be compared at once.
    std::vector<std::pair<int32_t, int32_t>> Started; // (number, pairing)

    void SetUp() override
    {
        Settings.SetDefaults(Dir.Path, {2026, 1, 2});
        // The folder is created empty, so the option-set list reports that it found none until a
        // test writes a set into it.
        Settings.OptionSetDir = (Dir.Path / "OptionSets").string() + "/";
        std::filesystem::create_directories(Dir.Path / "OptionSets");
    }

    // Option sets must be in place before the window is shown.
    void Open()
    {
        Form = std::make_unique<TTourForm>(Settings);
        Form->resize(900, 600);
        Form->show();
        // The hook is installed after show, but before any run can start, because runs begin only
        // on a later RunButton click.
        Form->OnSimulationStarting = [this](const TScheduledSimulation& at) {
            Started.emplace_back(at.Number, at.Pairing);
        };
    }

    // Ends every simulation without outcome after a few thousand cycles at the latest.
    std::string WriteQuickOptionSet()
    {
        // AutoTimeout=3000 is also the tie length and replay end that the pairing-list test
        // expects.
        const std::string file = (Dir.Path / "OptionSets" / "quick.zco").string();
        EXPECT_TRUE(WriteFileAtomically(file, "[Template]\nOptSetTitle=Quick\n[Zandrel]\nEnableTimeout=1\n"
                                              "AutoTimeout=3000\n"));
        return file;
    }

    template <typename T>
    T* Child(const char* name) const
    {
        // Returns nullptr when no child has that name, and the tests dereference it at once.
        return Form->findChild<T*>(name);
    }
    QString Cell(const char* grid, int row, int column) const
    {
        const QTableWidgetItem* item = Child<QTableWidget>(grid)->item(row, column);
        // A cell that was never filled has no item, so it reads as an empty string instead of
        // crashing.
        return item ? item->text() : QString();
    }
};

TEST_F(TourFormTest, EachAgainstAllRunsEverySimulationInScheduleOrder)
{
    Open();
    EXPECT_EQ(Child<QComboBox>("OptionSetComboBox")->currentText(), "No OptionSets found");
    // Three entries, one path repeated: each against all gives pairings 0-1, 0-2 and 1-2, hence
    // the three grid rows.
    Form->SetPrograms({Quitter, Idler, Quitter});
    Child<QRadioButton>("EachVsAllRb")->setChecked(true);
    Child<QSpinBox>("CountEdit")->setValue(2);
    EXPECT_EQ(Child<QTableWidget>("simgrid")->rowCount(), 3);
    // Before a run, pairings and programs show a shorter, zeroed format than the W:L:T form used
    // afterwards.
    EXPECT_EQ(Cell("simgrid", 0, 3), "0:0 (0)");
    EXPECT_EQ(Cell("proggrid", 1, 2), "0:0:0 (0)");
    EXPECT_EQ(Cell("proggrid", 1, 3), "");

    Child<QToolButton>("RunButton")->click();
    // With a count of 2, the schedule goes round by round: simulations 1 to 3 cover pairings 0, 1
    // and 2, and 4 to 6 repeat them.
    EXPECT_EQ(Started, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 1}, {6, 2}}));
    EXPECT_FALSE(Form->Running());
    EXPECT_EQ(Child<QLabel>("SimCountLabel2")->text(), "6 / 6");
    // Quitter against Idler: Idler wins; two Quitters: no program left, a tie.
    EXPECT_EQ(Cell("simgrid", 0, 1), "Quitter");
    EXPECT_EQ(Cell("simgrid", 0, 2), "Idler");
    // W:L:T is read from the first program's side: Quitter lost both games against Idler.
    EXPECT_EQ(Cell("simgrid", 0, 3), "0:2:0");
    EXPECT_EQ(Cell("simgrid", 1, 3), "0:0:2");
    EXPECT_EQ(Cell("simgrid", 2, 3), "2:0:0");
    // Quitter in row 0 loses twice to Idler and ties twice with the other Quitter. The score
    // counts 1 per tie and 3 per win, so Idler's four wins give 12.
    EXPECT_EQ(Cell("proggrid", 0, 2), "0:2:2  (2)");
    EXPECT_EQ(Cell("proggrid", 1, 2), "4:0:0  (12)");
    // After the run, the Elo difference in a column of its own: Quitter scores 0.25
    // (-191) and its interval stays inside 0..1; Idler won every game.
    EXPECT_EQ(Cell("proggrid", 0, 3), QString::fromUtf8("-191 \u00B1 458"));
    EXPECT_EQ(Cell("proggrid", 1, 3), "+inf");
    EXPECT_EQ(Cell("simgrid", 2, 0), "");
    // Once the run ends, StopButton is the checked one and the count is editable again.
    EXPECT_TRUE(Child<QToolButton>("StopButton")->isChecked());
    EXPECT_TRUE(Child<QSpinBox>("CountEdit")->isEnabled());
}

TEST_F(TourFormTest, StopDuringARunCountsNothingForTheRunningSimulation)
{
    Open();
    Form->SetPrograms({Idler, Idler});
    Child<QSpinBox>("CountEdit")->setValue(3);
    // The timer can fire only because the run processes events while the click has not yet
    // returned. Two Idlers never end before 100 ms here, because no option set sets a timeout.
    QTimer::singleShot(100, Child<QToolButton>("StopButton"), &QToolButton::click);
    Child<QToolButton>("RunButton")->click();
    EXPECT_FALSE(Form->Running());
    // Only the first simulation had started, and its unfinished tie is not counted in either grid.
    EXPECT_EQ(Started.size(), 1u);
    EXPECT_EQ(Cell("simgrid", 0, 3), "0:0:0");
    EXPECT_EQ(Cell("proggrid", 0, 2), "0:0:0  (0)");
    EXPECT_GT(Child<QLabel>("TimeLabel")->text().toInt(), 0);
}

TEST_F(TourFormTest, CloseDuringARunEndsItAndThenCloses)
{
    Open();
    Form->SetPrograms({Idler, Idler});
    bool closeRequested = false;
    QObject::connect(Form.get(), &THostedForm::CloseRequested, [&] { closeRequested = true; });
    // A click on SpeedButton26 during the run ends the run first, and the close request follows.
    QTimer::singleShot(100, Child<QToolButton>("SpeedButton26"), &QToolButton::click);
    Child<QToolButton>("RunButton")->click();
    EXPECT_FALSE(Form->Running());
    EXPECT_EQ(Cell("simgrid", 0, 3), "0:0:0");
    // CloseRequested is seen only after pending events are processed, so the close takes effect
    // after the run has ended, not in the middle of it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(closeRequested);
}

TEST_F(TourFormTest, WithTwoJobsTheResultsFileEqualsTheCommandLines)
{
    const std::string options = WriteQuickOptionSet();
    Open();
    // The set is listed by its OptSetTitle, not by its file name.
    EXPECT_EQ(Child<QComboBox>("OptionSetComboBox")->currentText(), "Quick");
    const std::vector<std::string> programs{"Programs/sniper.zrb", "Programs/hydra.zrb", "Programs/wanderer.zrb"};
    Form->SetPrograms(programs);
    Child<QRadioButton>("EachVsAllRb")->setChecked(true);
    Child<QSpinBox>("CountEdit")->setValue(2);
    Child<QSpinBox>("JobsEdit")->setValue(2);
    Child<QLineEdit>("SeedEdit")->setText("4242");
    Child<QToolButton>("RunButton")->click();
    EXPECT_EQ(Started.size(), 6u);
    EXPECT_EQ(Form->RunSeed(), 4242u);
    EXPECT_EQ(Child<QLabel>("SeedLabel")->text(), "4242");
    const std::string fromWindow = (Dir.Path / "window.txt").string();
    Form->SaveResults(fromWindow);

    const std::string fromCommand = (Dir.Path / "command.txt").string();
    // Same programs, mode, count, jobs, seed and option set as the window; the files are compared
    // as text.
    const auto result = test::RunCommand(test::BuiltProgram("zandrel"),
                                         "tournament Programs/sniper.zrb Programs/hydra.zrb Programs/wanderer.zrb "
                                         "--each-vs-all --count 2 --jobs 2 --seed 4242 --options " +
                                             test::ShellQuote(options) + " --results " + test::ShellQuote(fromCommand));
    // On failure, the tool's error output is printed.
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ReadFileBytes(fromWindow, TFileKind::Text), ReadFileBytes(fromCommand, TFileKind::Text));
}

TEST_F(TourFormTest, EloColumnStandsBesideTheScoreAndTheOthersStay)
{
    Open();
    const QHeaderView* header = Child<QTableWidget>("proggrid")->horizontalHeader();
    const auto title = [&](int column) { return header->model()->headerData(column, Qt::Horizontal).toString(); };
    EXPECT_EQ(Child<QTableWidget>("proggrid")->columnCount(), 4);
    EXPECT_EQ(title(1), "Program");
    EXPECT_EQ(title(2), "W:L:T  (Score)");
    EXPECT_EQ(title(3), QString::fromUtf8("Elo \u00B1 95 %"));
    // No longer the last, stretched column: wide enough for its title on its own.
    EXPECT_GE(header->sectionSize(2), header->fontMetrics().horizontalAdvance(title(2)) + 8);
}

// The test is offered for two programs only; once it decides, the run ends there, on
// one thread as on two, and the results file is the one the command line writes.
TEST_F(TourFormTest, SequentialTestEndsTheRunOnceTheDifferenceIsClear)
{
    Open();
    auto* sprt = Child<QCheckBox>("SprtCb");
    // The checkbox is enabled only for exactly two programs: three leave it disabled.
    Form->SetPrograms({Idler, Quitter, Idler});
    EXPECT_FALSE(sprt->isEnabled());
    Form->SetPrograms({Idler, Quitter});
    ASSERT_TRUE(sprt->isEnabled());
    EXPECT_FALSE(Child<QDoubleSpinBox>("Elo1Edit")->isEnabled());
    sprt->click();
    EXPECT_TRUE(Child<QDoubleSpinBox>("Elo1Edit")->isEnabled());
    Child<QDoubleSpinBox>("Elo0Edit")->setValue(0);
    Child<QDoubleSpinBox>("Elo1Edit")->setValue(50);
    // With the test on, the count accepts 1000. Without it, the count is held to 100, as the last
    // step checks.
    Child<QSpinBox>("CountEdit")->setValue(1000);
    EXPECT_EQ(Child<QSpinBox>("CountEdit")->value(), 1000);
    Child<QLineEdit>("SeedEdit")->setText("4");

    const std::string fromCommand = (Dir.Path / "command.txt").string();
    // The command line runs once, and both window runs, with one job and with two, must save
    // exactly its file. So the results may not depend on the number of jobs.
    const auto result = test::RunCommand(test::BuiltProgram("zandrel"),
                                         "tournament " + test::ShellQuote(Idler) + " " + test::ShellQuote(Quitter) +
                                             " --sprt 0,50 --count 1000 --seed 4 --results " +
                                             test::ShellQuote(fromCommand));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    for (const int jobs : {1, 2}) {
        Started.clear();
        Child<QSpinBox>("JobsEdit")->setValue(jobs);
        Child<QToolButton>("RunButton")->click();
        EXPECT_GE(Started.size(), 23u) << jobs; // threads may start a few past the decision
        EXPECT_LT(Started.size(), 1000u) << jobs;
        // Idler beats Quitter every time, and the test accepts H1 after 23 straight wins, at LLR
        // 3.07.
        EXPECT_EQ(Cell("simgrid", 0, 3), "23:0:0") << jobs;
        EXPECT_EQ(Cell("proggrid", 0, 3), "+inf");
        EXPECT_TRUE(Child<QLabel>("SprtLabel")->text().startsWith("SPRT: H1 accepted  LLR 3.07"))
            << Child<QLabel>("SprtLabel")->text().toStdString();
        const std::string fromWindow = (Dir.Path / "window.txt").string();
        Form->SaveResults(fromWindow);
        EXPECT_EQ(ReadFileBytes(fromWindow, TFileKind::Text), ReadFileBytes(fromCommand, TFileKind::Text)) << jobs;
    }

    sprt->click(); // off again: the count has its usual limit
    EXPECT_EQ(Child<QSpinBox>("CountEdit")->value(), 100);
}

TEST_F(TourFormTest, AProgramWithAnAssemblyErrorIsReportedAndLeftOut)
{
    Open();
    QString text;
    // This is arranged before SetPrograms, so the message box raised for the broken program is
    // answered and its text is kept.
    CloseNextMessageBox(text);
    Form->SetPrograms({Idler, Fixtures + "broken.zrb", Quitter});
    EXPECT_TRUE(text.startsWith(QString::fromStdString("The program\n" + Fixtures + "broken.zrb\n\n" +
                                                       "could not be added due to an assembly error in line 7: ")))
        << text.toStdString();
    // The broken entry is dropped, and the remaining two keep their order.
    EXPECT_EQ(Form->ProgNames(), (std::vector<std::string>{"Idler", "Quitter"}));
    // With the middle entry gone, the first pairing is Idler against Quitter.
    EXPECT_EQ(Cell("simgrid", 0, 2), "Quitter");
}

TEST_F(TourFormTest, ACountThatIsNoNumberRefusesToStart)
{
    Open();
    Form->SetPrograms({Quitter, Quitter});
    // Clearing the spin box's editor leaves a count that is not a number, which the start checks.
    Child<QSpinBox>("CountEdit")->findChild<QLineEdit*>()->setText("");
    QString text;
    CloseNextMessageBox(text);
    Child<QToolButton>("RunButton")->click();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(Started.empty());
    // The refused start leaves Run unchecked and nothing scheduled.
    EXPECT_FALSE(Child<QToolButton>("RunButton")->isChecked());
}

TEST_F(TourFormTest, FirstAgainstAllWithOneProgramKeepsTheGrids)
{
    Open();
    Form->SetPrograms({Quitter, Idler, Idler, Quitter, Idler});
    // With five programs, first against all gives four pairings; row 3 pairs the first with the
    // fifth.
    EXPECT_EQ(Child<QTableWidget>("simgrid")->rowCount(), 4);
    EXPECT_EQ(Cell("simgrid", 3, 2), "Idler");
    Form->SetPrograms({Quitter});
    // A single program cannot form a pairing, so Run starts nothing and leaves the previous grid
    // in place.
    Child<QToolButton>("RunButton")->click();
    EXPECT_TRUE(Started.empty());
    EXPECT_EQ(Child<QTableWidget>("simgrid")->rowCount(), 4);
}

TEST_F(TourFormTest, SectionsCollapseToTheirTitleAndComeBack)
{
    Open();
    auto* minimizer = Child<QToolButton>("RedPanelMinimizer");
    auto* panel = Child<QWidget>("RedPanel");
    minimizer->click();
    // Collapsed, the panel is capped at 27 pixels, and the tooltip offers the reverse action.
    EXPECT_EQ(panel->maximumHeight(), 27);
    EXPECT_EQ(minimizer->toolTip(), "Maximize section");
    minimizer->click();
    EXPECT_EQ(panel->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(minimizer->toolTip(), "Minimize section");
}

TEST_F(TourFormTest, TheDefaultOptionSetIsPreselectedAndAPickedOneSurvivesHiding)
{
    const auto writeSet = [this](const char* file, const char* title) {
        ASSERT_TRUE(WriteFileAtomically((Dir.Path / "OptionSets" / file).string(),
                                        std::string("[Template]\nOptSetTitle=") + title + "\n"));
    };
    writeSet("Classic.zco", "Classic");
    writeSet("Standards.zco", "ZL3 Standards");
    writeSet("Tournament.zco", "Tournament");
    // DefaultOptionSet is matched against titles, not file names.
    Settings.DefaultOptionSet = "ZL3 Standards";
    Open();
    auto* list = Child<QComboBox>("OptionSetComboBox");
    EXPECT_EQ(list->currentText(), "ZL3 Standards");

    list->setCurrentIndex(list->findText("Tournament"));
    Form->hide();
    // Showing the window again reads the folder again, hence four entries. The pick is kept by its
    // title even though its position changes.
    writeSet("Aardvark.zco", "Aardvark"); // the list is read again and the picked set moves down
    Form->show();
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentText(), "Tournament");
}

TEST_F(TourFormTest, ProgramRowsRunFromTheProgramColour)
{
    Open();
    Form->SetPrograms({Quitter, Idler});
    auto* programs = Child<QTableWidget>("proggrid");
    // One pixel just inside the left edge of each program-name cell is sampled from the rendered
    // viewport.
    const QImage shown = programs->viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row) {
        const QRect cell = programs->visualItemRect(programs->item(row, 1));
        const QColor start = shown.pixelColor(cell.left() + 1, cell.center().y());
        const QColor colour = ToQColor(ProgramColor(row));
        // The gradient's first steps still carry the colour, give or take rounding.
        EXPECT_LE(std::abs(start.red() - colour.red()) + std::abs(start.green() - colour.green()) +
                      std::abs(start.blue() - colour.blue()),
                  6)
            << row << ": " << start.name().toStdString() << " for " << colour.name().toStdString();
    }
}

TEST(TournamentInTheWorkbench, ButtonsPutTheirHintsOnTheStatusLine)
{
    // The helper returns the buttons whose status-line hint is missing, so an empty list means
    // every button has one.
    EXPECT_EQ(ButtonsWithoutStatusLineHint([](TMainForm& main) { return new TTourForm(main.Settings()); }),
              QStringList());
}

// A pairing's simulations are listed with how each ended; the chosen one opens as a
// replay in a simulation window of its own and ends as the run counted it.
TEST_F(TourFormTest, DoubleClickingAPairingListsItsSimulationsAndWatchesOne)
{
    WriteQuickOptionSet();
    TMainForm main(Dir.Path);
    // The settings are copied before the windows are installed, so the hosted tournament form sees
    // the quick option set.
    main.Settings() = Settings;
    InstallSimulationWindows(main);
    InstallTournamentWindows(main);
    main.show();
    auto* form = qobject_cast<TTourForm*>(main.NewHostedWindow(THostedKind::Tournament));
    ASSERT_TRUE(form);
    // Pairing 0 is Idler against Idler. Its simulations are 1 and 4, because the schedule goes
    // round by round.
    form->SetPrograms({Idler, Idler, Quitter});
    form->findChild<QRadioButton*>("EachVsAllRb")->setChecked(true);
    form->findChild<QSpinBox*>("CountEdit")->setValue(2);
    form->findChild<QToolButton*>("RunButton")->click();
    auto* pairings = form->findChild<QTableWidget*>("simgrid");
    QStringList rows;
    WhenModalShows([&rows](QWidget* modal) {
        auto* list = modal->findChild<QTableWidget*>("SimList");
        for (int row = 0; row < list->rowCount(); ++row)
            rows << list->item(row, 0)->text() + " " + list->item(row, 1)->text() + " " + list->item(row, 2)->text();
        // Row 1 is simulation 4, and accepting opens it as a replay.
        list->selectRow(1);
        qobject_cast<QDialog*>(modal)->accept();
    });
    // The signal is emitted directly rather than by simulating a mouse double-click.
    emit pairings->cellDoubleClicked(0, 1); // Idler against Idler: both stay, a tie at the timeout
    ASSERT_EQ(rows, (QStringList{"1 Tie 3000", "4 Tie 3000"}));
    ASSERT_EQ(main.HostedWindows().size(), 2);
    auto* replay = qobject_cast<TSimForm*>(main.HostedWindows().back());
    ASSERT_TRUE(replay);
    EXPECT_TRUE(replay->InReplay());
    EXPECT_EQ(replay->windowTitle(), "Replay Simulation 4");
    // The replay ends at 3000, the AutoTimeout at which the run counted the tie.
    EXPECT_EQ(replay->ReplayEnd(), 3000);
    QStringList quitterRows;
    WhenModalShows([&quitterRows](QWidget* modal) {
        auto* list = modal->findChild<QTableWidget*>("SimList");
        quitterRows << list->item(0, 1)->text();
        // Rejecting the list opens nothing, so the hosted-window count stays at two.
        qobject_cast<QDialog*>(modal)->reject();
    });
    emit pairings->cellDoubleClicked(1, 1);
    EXPECT_EQ(quitterRows, QStringList{"Idler wins"});
    EXPECT_EQ(main.HostedWindows().size(), 2);
}

} // namespace
} // namespace zandrel::workbench
