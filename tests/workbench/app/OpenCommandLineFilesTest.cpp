// The workbench opens the files it is started with, and explains its command line
// without needing a display.
#include "tests/support/TestFiles.h"
#include "core/FileIo.h"
#include "engine/ReplayRun.h"
#include "workbench/app/CommandLineFiles.h"
#include "workbench/app/OpenCommandLineFiles.h"
#include "workbench/editor/EditForm.h"
#include "workbench/frame/MainForm.h"
#include "workbench/simulation/SimForm.h"

#include "ModalAnswer.h"

#include <QPlainTextEdit>
#include <QProcess>
#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

namespace fs = std::filesystem;

// Source program used by every test here; a test that needs a second file copies it into the
// scratch folder.
const fs::path Fixture = fs::path(ZANDREL_TEST_FIXTURES) / "workbench" / "fixture.zrb";

class CommandLineFilesTest : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    // Declared after Dir, so the scratch folder exists before the form is built on it, and the
    // form is destroyed before the folder is removed.
    TMainForm Main{Dir.Path};

    // Classifies the arguments, then opens whatever they name inside Main.
    void Open(const std::vector<std::string>& args)
    {
        OpenCommandLineFiles(Main, ClassifyCommandLineFiles(args));
    }
};

TEST_F(CommandLineFilesTest, ProgramSourceOpensInAnEditorWithoutDialogs)
{
    Open({Fixture.string()});
    const QList<TEditForm*> editors = Main.findChildren<TEditForm*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors[0]->FileName(), Fixture.string());
    const auto* memo = editors[0]->findChild<QPlainTextEdit*>("EditMemo");
    ASSERT_NE(memo, nullptr);
    // A newline is added to the memo text before comparing, so the file is expected to end with
    // one that the memo does not hold.
    EXPECT_EQ(memo->toPlainText().toStdString() + "\n", ReadFileBytes(Fixture, TFileKind::Text));
    EXPECT_FALSE(memo->document()->isModified());
    // The main title must end with the bare file name after a dash and two spaces.
    EXPECT_TRUE(Main.windowTitle().endsWith("-  fixture.zrb")) << Main.windowTitle().toStdString();
}

TEST_F(CommandLineFilesTest, EachSourceInItsOwnEditorInTheOrderGiven)
{
    // A second, distinct path, so the two editors can be told apart by FileName.
    const fs::path copy = Dir.Path / "second.zrb";
    fs::copy_file(Fixture, copy);
    Open({Fixture.string(), copy.string()});
    ASSERT_EQ(Main.HostedWindows().size(), 2);
    EXPECT_EQ(static_cast<TEditForm*>(Main.HostedWindows()[0])->FileName(), Fixture.string());
    EXPECT_EQ(static_cast<TEditForm*>(Main.HostedWindows()[1])->FileName(), copy.string());
}

TEST_F(CommandLineFilesTest, SimulateOpensOneSimulationInsteadOfEditors)
{
    // With --simulate the source goes to one simulation window, and no editor is created for it.
    Open({"--simulate", Fixture.string()});
    ASSERT_EQ(Main.HostedWindows().size(), 1);
    EXPECT_NE(qobject_cast<TSimForm*>(Main.HostedWindows()[0]), nullptr);
    EXPECT_TRUE(Main.findChildren<TEditForm*>().isEmpty());
}

// As a double-click in the file manager passes them: the replay opens, a damaged one
// is reported by name and opens nothing.
TEST_F(CommandLineFilesTest, AReplayOpensInAWindowOfItsOwnAndADamagedOneIsReported)
{
    TGameSetup game;
    // Records a game of the fixture alone; the limits set below are why ReplayEnd is expected to
    // be 50.
    game.Programs = {{Fixture.string(), ReadFileBytes(Fixture, TFileKind::Source)}};
    game.Limits = {50, 50};
    TRandom random;
    TRoboSim sim(random);
    SetUpGame(sim, game, "game");
    const std::string replay = (Dir.Path / "game.zrp").string();
    SaveReplay(RecordGame(sim, game).Replay, replay);
    const std::string damaged = (Dir.Path / "damaged.zrp").string();
    std::string bytes = ReadFileBytes(replay, TFileKind::Replay);
    // Flips one bit 20 bytes from the end of a copy of the good replay, so the damaged file
    // differs from it only there.
    bytes[bytes.size() - 20] ^= 1;
    WriteFileAtomically(damaged, bytes);
    QString shown;
    // Set up before Open, so the report about the damaged file ends up in shown.
    CloseNextMessageBox(shown);
    // The damaged file comes first, so the good replay must still open after the earlier one
    // fails.
    Open({damaged, replay});
    ASSERT_EQ(Main.HostedWindows().size(), 1);
    auto* form = qobject_cast<TSimForm*>(Main.HostedWindows()[0]);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->InReplay());
    EXPECT_EQ(form->ReplayEnd(), 50);
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(damaged + " is damaged: "))) << shown.toStdString();
}

TEST(WorkbenchUsageTest, HelpNeedsNoDisplay)
{
    // Removing every display variable leaves the binary nothing to connect to; --help must still
    // print the usage and exit normally with code 0.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    QProcess workbench;
    workbench.setProcessEnvironment(environment);
    workbench.start(QString::fromStdString((fs::path(ZANDREL_BIN_DIR) / "zandrel-workshop").string()), {"--help"});
    ASSERT_TRUE(workbench.waitForFinished(30000));
    EXPECT_EQ(workbench.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(workbench.exitCode(), 0) << workbench.readAllStandardError().toStdString();
    // Standard output must be exactly the usage text, with nothing before or after it.
    EXPECT_EQ(workbench.readAllStandardOutput().toStdString(), WorkbenchUsage);
}

} // namespace
} // namespace zandrel::workbench
