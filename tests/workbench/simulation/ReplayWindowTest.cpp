// Replays in the workbench: a simulation window playing one read-only, seeking in it,
// what it refuses, and saving a game played live as a replay.
#include "core/FileIo.h"
#include "engine/ReplayRun.h"
#include "engine/StateSignature.h"
#include "workbench/debugger/DebugForm.h"
#include "workbench/frame/MainForm.h"
#include "workbench/simulation/SimForm.h"
#include "workbench/simulation/SimulationWindows.h"
#include "workbench/widgets/CoolMsgForm.h"
#include "workbench/widgets/DCBImgButton.h"
#include "ModalAnswer.h"
#include "SimWindowFixture.h"
#include "tests/support/CommandRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace zandrel::workbench {
namespace {

// Option set text for a 12-field board. The same bytes go to Small.zco on disk and into
// Game.OptionSet, so a saved replay's option set can be compared byte for byte with it.
const std::string SmallOptions = "[Template]\nOptSetTitle=Small Board\n[Zandrel]\nFields=12\n";
const std::string Breeder = "name Breeder\nbank Main\ncreate 2, 1, 0\ntrans 1, 1\nset %active, 1\nturn 1\n";
// Draws from the generator every few steps.
const std::string Wobbler = "name Wobbler\nbank Main\nrandom #1, 0, 3\nturn #1\nscan #2\ntrans 1, 1\n";

// The state signature after every cycle of the game played straight through.
std::vector<uint64_t> StraightSignatures(const TGameSetup& game, int64_t cycles)
{
    // The generator belongs to this call alone, so nothing else draws from it between cycles of
    // the straight play.
    TRandom random;
    TRoboSim sim(random);
    SetUpGame(sim, game, "game");
    // The first entry is the state before any cycle, so index i holds the state at Time i. For
    // 2500 cycles that is 2501 entries, and straight[3] is compared with the window after three
    // steps.
    std::vector<uint64_t> signatures{StateSignature(sim)};
    for (int64_t cycle = 0; cycle < cycles; ++cycle) {
        sim.Cycle();
        signatures.push_back(StateSignature(sim));
    }
    return signatures;
}

// The workbench with its simulation windows, an option set folder and program files.
class ReplayWindowTest : public ::testing::Test {
protected:
    // Declared before Main, because members are built in declaration order and Main's initializer
    // reads Dir.Path; it is also destroyed after Main.
    test::TScratchDir Dir;
    std::unique_ptr<TMainForm> Main = std::make_unique<TMainForm>(Dir.Path);
    TGameSetup Game;

    void SetUp() override
    {
        // With this off, NewSimBtnClick opens a window without a modal program selection dialog
        // waiting for an answer.
        Main->Settings().NewSimOpensSelProgsDlg = false;
        // Both folders are given a trailing "/" by string concatenation.
        Main->Settings().OptionSetDir = Dir.Path.string() + "/";
        Main->Settings().RobotRootDir = Dir.Path.string() + "/";
        WriteFileAtomically(Dir.Path / "Small.zco", SmallOptions);
        WriteFileAtomically(Dir.Path / "breeder.zrb", Breeder);
        WriteFileAtomically(Dir.Path / "wobbler.zrb", Wobbler);
        InstallSimulationWindows(*Main);
        Main->resize(1000, 700);
        Main->show();
        // Game holds the same option set and program bytes that were written to disk, with seed 99
        // and limits of 2500; that length is what the replay slider's maximum is checked against.
        Game.OptionSet = TGameFile{"small.zco", SmallOptions};
        Game.Programs = {{"breeder.zrb", Breeder}, {"wobbler.zrb", Wobbler}};
        Game.Seed = 99;
        Game.Limits = {2500, 2500};
    }
    // The game recorded as `zandrel run --record` records it, in a file.
    std::string RecordedFile(const TReplay& replay, const std::string& name = "game.zrp")
    {
        // The full path is returned for Opened; the default name game.zrp is the one the window
        // title and messages are checked against.
        const std::string file = (Dir.Path / name).string();
        SaveReplay(replay, file);
        return file;
    }
    // The game is recorded in a simulation and generator of its own, and only the replay is kept.
    TReplay Recorded() const
    {
        TRandom random;
        TRoboSim sim(random);
        SetUpGame(sim, Game, "game");
        return RecordGame(sim, Game).Replay;
    }
    TSimForm* Opened(const std::string& file)
    {
        // OpenReplayFile returns null and fills error on failure; the error is streamed into the
        // expectation's message, and each caller still asserts on the pointer before using it.
        std::string error;
        TSimForm* form = OpenReplayFile(*Main, file, error);
        EXPECT_TRUE(form) << error;
        // Pending events are processed so that hosting and layout have settled before anything is
        // checked.
        QApplication::processEvents();
        return form;
    }
    TSimForm* NewSimulation()
    {
        // The new window is taken as the last hosted one; qobject_cast gives null if that window
        // is not a TSimForm.
        Main->NewSimBtnClick();
        QApplication::processEvents();
        return qobject_cast<TSimForm*>(Main->HostedWindows().back());
    }
};

TEST_F(ReplayWindowTest, PlaysSeeksBackAndForthAndStepsOneCycleBack)
{
    // Reference states for cycles 0 to 2500; every seek, step and step back below is checked
    // against them.
    const std::vector<uint64_t> straight = StraightSignatures(Game, 2500);
    TSimForm* form = Opened(RecordedFile(Recorded()));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Replay game.zrp");
    // The main toolbar's button names the replay too, not "Sim N".
    const TDCBImgButton* hostButton = Main->ToolbarButton(Main->ActiveIndex());
    EXPECT_TRUE(hostButton->text().startsWith("Re") && hostButton->text().endsWith("zrp"))
        << hostButton->text().toStdString();
    EXPECT_EQ(hostButton->toolTip(), "Switch to Replay game.zrp");
    EXPECT_TRUE(form->findChild<QWidget*>("ReplayBar")->isVisible());
    EXPECT_EQ(form->findChild<QComboBox*>("OptionSetComboBox")->currentText(), "Small Board");
    auto* slider = form->findChild<QSlider*>("CycleSlider");
    EXPECT_EQ(slider->maximum(), 2500);
    const auto signatureNow = [form] { return StateSignature(form->Simulation()); };
    // Three single steps from cycle 0 give Time 3, which must match straight[3].
    for (int i = 0; i < 3; ++i)
        form->SingleStep();
    EXPECT_EQ(form->Simulation().Time, 3);
    EXPECT_EQ(signatureNow(), straight[3]);
    // Turbo at 50 cycles per tick for one tick, then Stop; only the advance past 3 and the slider
    // following Time are checked.
    form->SetTurboSpeed(50);
    form->RunTurbo();
    form->Tick();
    form->Stop();
    EXPECT_GT(form->Simulation().Time, 3);
    EXPECT_EQ(slider->value(), form->Simulation().Time);

    // A value set on the slider seeks the simulation straight to that cycle.
    slider->setValue(2100); // as a drag ends there
    EXPECT_EQ(form->Simulation().Time, 2100);
    EXPECT_EQ(signatureNow(), straight[2100]);
    auto* field = form->findChild<QSpinBox*>("GoToCycleEdit");
    // The spin box seeks only on editingFinished, which is emitted by hand here because no focus
    // change ends the edit.
    field->setValue(1500);
    emit field->editingFinished();
    EXPECT_EQ(form->Simulation().Time, 1500);
    // From 1500, two clicks on the back button give 1499 and then 1498; each must match straight
    // play and the caption.
    for (const int64_t cycle : {1499, 1498}) {
        form->findChild<QToolButton*>("CycleBackSb")->click();
        EXPECT_EQ(form->Simulation().Time, cycle);
        EXPECT_EQ(signatureNow(), straight[static_cast<size_t>(cycle)]) << cycle;
        // The main window's caption shows the cycle gone back to.
        EXPECT_TRUE(Main->windowTitle().endsWith(QString("(Time: %1)").arg(cycle))) << Main->windowTitle().toStdString();
    }
    // After one step back from 2000 to 1999, a step forward must reproduce straight[2000] exactly.
    form->SeekReplay(2000);
    form->ReplayCycleBack(); // across a snapshot
    EXPECT_EQ(signatureNow(), straight[1999]);
    form->SingleStep();
    EXPECT_EQ(signatureNow(), straight[2000]);

    // At the last cycle, a fast run for one tick must not pass 2500, and the run mode falls back
    // to Stopped.
    form->SeekReplay(2500);
    form->RunFast();
    form->Tick();
    EXPECT_EQ(form->Simulation().Time, 2500);
    EXPECT_EQ(form->RunMode(), TRunMode::Stopped);
    // Reset brings the replay back to cycle 0 with the starting state.
    form->Reset();
    EXPECT_EQ(form->Simulation().Time, 0);
    EXPECT_EQ(signatureNow(), straight[0]);
}

TEST_F(ReplayWindowTest, TheGameCannotBeChangedByHand)
{
    TSimForm* form = Opened(RecordedFile(Recorded()));
    ASSERT_TRUE(form);
    // The state at cycle 300 is kept; every refused action below must leave it unchanged.
    form->SeekReplay(300);
    const uint64_t before = StateSignature(form->Simulation());
    // The buttons are found by object name; a renamed button would give null here and crash the
    // test rather than fail it.
    for (const char* name : {"SelProgsSb", "SpeedButton27", "SpeedButton28", "SaveReplaySb"})
        EXPECT_FALSE(form->findChild<QToolButton*>(name)->isEnabled()) << name;
    EXPECT_FALSE(form->findChild<QComboBox*>("OptionSetComboBox")->isEnabled());
    EXPECT_EQ(form->findChild<QToolButton*>("SelProgsSb")->toolTip(), form->HandChangeRefusal());
    // Called directly, past the disabled buttons, each action must still change nothing. The start
    // position file none.rsp is never written.
    form->CentreOn(0, 0);
    form->LoadStartPositions((Dir.Path / "none.rsp").string());
    form->SelectPrograms();
    form->RefreshOptionSets();
    EXPECT_EQ(StateSignature(form->Simulation()), before);
    // The program count stays at the replay's two programs.
    EXPECT_EQ(form->Simulation().ProgramCount(), 2);

    TRobot& robot = form->Simulation().Robot(0);
    // The field of robot 0 at cycle 300, kept to check where the debugger points after a seek.
    const QPoint field(robot.X, robot.Y);
    TDebugForm* debugger = form->OpenDebugger(robot, form->mapToGlobal(QPoint(10, 10)), false, {});
    TModalCloser closer;
    debugger->ChangeVariable(0);
    // Closed staying 0 shows that ChangeVariable put up no modal dialog; the refusal appears in
    // the debugger's message label instead.
    EXPECT_EQ(closer.Closed, 0); // no dialog to change it in
    EXPECT_EQ(StateSignature(form->Simulation()), before);
    EXPECT_EQ(debugger->findChild<QLabel*>("MessageLabel")->text(), form->HandChangeRefusal());
    // The debugger follows the robot standing on its field after a seek.
    form->SeekReplay(100);
    // At cycle 100 the debugger must still hold a robot, and that robot must stand on the field
    // taken at cycle 300.
    ASSERT_TRUE(debugger->Robot());
    EXPECT_EQ(QPoint(debugger->Robot()->X, debugger->Robot()->Y), field);
    // Five steps from 100 reach 105, and one step back gives 104.
    for (int i = 0; i < 5; ++i)
        form->SingleStep();
    form->ReplayCycleBack();
    EXPECT_EQ(form->Simulation().Time, 104);
    // A snapshot taken as the game is played with a debugger following a robot comes
    // back without it, once the debugger has gone.
    form->SeekReplay(1995);
    TRobot& followed = form->Simulation().Robot(0);
    TDebugForm* follower = form->OpenDebugger(followed, form->mapToGlobal(QPoint(10, 10)), false, {});
    // Ten steps from 1995 reach 2005 with the debugger open. Once it is closed and its events are
    // processed, a seek forward to 2050 and back to 2001 must still land on 2001.
    for (int i = 0; i < 10; ++i)
        form->SingleStep();
    follower->close();
    QApplication::processEvents();
    form->SeekReplay(2050);
    form->SeekReplay(2001);
    EXPECT_EQ(form->Simulation().Time, 2001);
}

TEST_F(ReplayWindowTest, ADamagedOrForeignFileOpensNoWindowAndSaysWhy)
{
    std::string bytes = ReplayBytes(Recorded());
    // One bit is flipped in the middle byte of the serialized replay; notes.zrp below is plain
    // text carrying the replay extension.
    bytes[bytes.size() / 2] ^= 0x10;
    const std::string damaged = (Dir.Path / "damaged.zrp").string();
    WriteFileAtomically(damaged, bytes);
    const std::string foreign = (Dir.Path / "notes.zrp").string();
    WriteFileAtomically(foreign, "shopping list\n");
    // For each file, no window opens, and the error starts with the path (rfind at 0 is a
    // starts-with test) and contains the reason.
    for (const auto& [file, reason] : {std::pair{damaged, " is damaged: "}, std::pair{foreign, " is not a Zandrel replay"}}) {
        std::string error;
        EXPECT_EQ(OpenReplayFile(*Main, file, error), nullptr);
        EXPECT_EQ(error.rfind(file, 0), 0u) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::string error;
    // For a file that does not exist, only its name is required in the message.
    EXPECT_EQ(OpenReplayFile(*Main, (Dir.Path / "missing.zrp").string(), error), nullptr);
    EXPECT_NE(error.find("missing.zrp"), std::string::npos) << error;
    // The file is written by SaveReplay but with a wrong signature at checkpoint 0. The open must
    // fail as a divergence at cycle 0.
    TReplay otherStart = Recorded();
    otherStart.Checkpoints[0].Signature ^= 1;
    EXPECT_EQ(OpenReplayFile(*Main, RecordedFile(otherStart, "other.zrp"), error), nullptr);
    EXPECT_NE(error.find("other.zrp: replay diverges at cycle 0"), std::string::npos) << error;
    // None of the failed opens left a hosted window behind.
    EXPECT_TRUE(Main->HostedWindows().isEmpty());
}

TEST_F(ReplayWindowTest, ADivergingReplayShowsTheGameOnlyUpToWhereItDiverges)
{
    TReplay replay = Recorded();
    // Flipping the low bit makes checkpoint 2 disagree with what playing the game produces.
    replay.Checkpoints[2].Signature ^= 1; // cycle 2000
    TSimForm* form = Opened(RecordedFile(replay));
    ASSERT_TRUE(form);
    TModalCloser closer;
    // Seeking past the bad checkpoint shows one modal message, which the closer dismisses. Play
    // then stops at 1999, the last cycle before the divergence; the slider maximum shrinks to it,
    // and a further step does not advance.
    form->SeekReplay(2400);
    EXPECT_EQ(closer.Closed, 1);
    // The shared message form still holds the text, prefixed with the replay's full path.
    EXPECT_EQ(CoolMsgForm().MessageLabel->text(), QString::fromStdString((Dir.Path / "game.zrp").string()) +
                                                       ": replay diverges at cycle 2000");
    EXPECT_EQ(form->Simulation().Time, 1999);
    EXPECT_EQ(form->findChild<QSlider*>("CycleSlider")->maximum(), 1999);
    EXPECT_TRUE(form->findChild<QLabel*>("ReplayCycleLabel")->text().endsWith("replay diverges at cycle 2000"));
    form->SingleStep();
    EXPECT_EQ(form->Simulation().Time, 1999);
}

// Two live windows draw from the one shared generator; the saved replay plays the
// first window's game to the same state, in the window and on the command line.
TEST_F(ReplayWindowTest, SaveReplayOfALiveGameRoundTripsWhileAnotherWindowDraws)
{
    TSimForm* live = NewSimulation();
    TSimForm* other = NewSimulation();
    const std::vector<std::string> programs{(Dir.Path / "breeder.zrb").string(), (Dir.Path / "wobbler.zrb").string()};
    // The other window loads and draws from the shared generator between the live window's two
    // loads. The recording must start from the live window's second load.
    live->LoadPrograms(programs);
    other->LoadPrograms({programs[1], programs[1]});
    live->LoadPrograms(programs); // loaded again, after the other window drew
    // Each round has two live steps and one turbo tick of 7 cycles in the other window; 150 rounds
    // give the 300 live cycles asserted below.
    other->SetTurboSpeed(7);
    for (int round = 0; round < 150; ++round) {
        live->SingleStep();
        live->SingleStep();
        other->RunTurbo();
        other->Tick();
    }
    other->Stop();
    ASSERT_EQ(live->Simulation().Time, 300);
    const std::string file = (Dir.Path / "live.zrp").string();
    ASSERT_TRUE(live->SaveReplayTo(file));
    const TReplay replay = ReadReplay(file);
    // The saved replay carries the option set bytes that were written to disk.
    EXPECT_EQ(replay.Game.OptionSet->Bytes, SmallOptions);
    // A simulation with a fresh generator plays the saved replay and must end in the live window's
    // state, so the other window's draws did not enter the recording.
    TRandom random;
    TRoboSim sim(random);
    SetUpGame(sim, replay.Game, file);
    PlayReplay(sim, replay, std::nullopt);
    EXPECT_EQ(StateSignature(sim), StateSignature(live->Simulation()));
    // The built command-line program also plays the file and must exit with 0.
    const auto run = test::RunCommand(test::BuiltProgram("zandrel"), "replay " + test::ShellQuote(file));
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;

    // The replay opens in a window of its own and shows the same game.
    TSimForm* watched = Opened(file);
    ASSERT_TRUE(watched);
    // The replay opened in a window and sought to 300 must show the live game's final state.
    watched->SeekReplay(300);
    EXPECT_EQ(StateSignature(watched->Simulation()), StateSignature(live->Simulation()));
}

TEST_F(ReplayWindowTest, AChangeByHandEndsTheRecordingWhereItWasMade)
{
    TSimForm* live = NewSimulation();
    live->LoadPrograms({(Dir.Path / "breeder.zrb").string(), (Dir.Path / "wobbler.zrb").string()});
    for (int i = 0; i < 40; ++i)
        live->SingleStep();
    // Signature at cycle 40, taken just before the board is centred.
    const uint64_t atChange = StateSignature(live->Simulation());
    // Centring at cycle 40 ends the recording. The ten later steps are not recorded, so the saved
    // file's last checkpoint is cycle 40 with the state before the centring.
    live->CentreOn(2, 3);
    EXPECT_TRUE(live->RecordingNote().startsWith("The recording ended at cycle 40: the board was centred"));
    for (int i = 0; i < 10; ++i)
        live->SingleStep();
    const std::string file = (Dir.Path / "ended.zrp").string();
    ASSERT_TRUE(live->SaveReplayTo(file));
    const TReplay replay = ReadReplay(file);
    EXPECT_EQ(replay.Checkpoints.back(), (TCheckpoint{40, atChange}));
    // A variable changed in a debugger ends it too, once the change is made.
    live->Reset();
    for (int i = 0; i < 5; ++i)
        live->SingleStep();
    TDebugForm* debugger = live->OpenDebugger(live->Simulation().Robot(0), live->mapToGlobal(QPoint(10, 10)), false, {});
    // The handler answers the dialog that ChangeVariable opens. A rejected dialog changes nothing,
    // so no note appears.
    WhenModalShows([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    debugger->ChangeVariable(2);
    EXPECT_TRUE(live->RecordingNote().isEmpty()) << live->RecordingNote().toStdString();
    // This time the variable is set to 5 and the dialog is accepted. That ends the recording at
    // cycle 5.
    WhenModalShows([](QWidget* modal) {
        modal->findChild<QSpinBox*>("varedit")->setValue(5);
        static_cast<QDialog*>(modal)->accept();
    });
    debugger->ChangeVariable(2);
    EXPECT_TRUE(live->RecordingNote().startsWith("The recording ended at cycle 5: a variable was changed"));
    // A reset ends a recording; the game stays saved until the next one runs.
    live->Reset();
    EXPECT_TRUE(live->RecordingNote().startsWith("The recording ended at cycle 5: a variable"));
    for (int i = 0; i < 7; ++i)
        live->SingleStep();
    EXPECT_TRUE(live->RecordingNote().isEmpty()) << live->RecordingNote().toStdString();
    live->Reset();
    EXPECT_TRUE(live->RecordingNote().startsWith("The recording ended at cycle 7: the game was reset"));
    ASSERT_TRUE(live->SaveReplayTo(file));
    EXPECT_EQ(ReadReplay(file).Checkpoints.back().Cycle, 7);
}

TEST_F(ReplayWindowTest, TheMainWindowOpensReplaysFromItsToolbar)
{
    // Found by object name; the assertion stops the test before a null pointer is used.
    auto* button = Main->findChild<QToolButton*>("OpenReplayBtn");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), "Open replay");
}

} // namespace
} // namespace zandrel::workbench
