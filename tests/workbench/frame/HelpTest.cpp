/*
 * Runs real help generation from the main window in a scratch program folder. The folder holds a
 * copy of the shipped help templates and two shipped option sets, and the browser opener is
 * replaced by a recorder. Tests that need the external zco2html generator copy it in and skip when
 * it was not built. The others check the message shown when the generator or a template marker is
 * missing, the clipboard fallback when a browser cannot be opened, and RunHidden's collected
 * output, exit codes and error.
 */
#include "workbench/frame/MainForm.h"

#include "core/FileIo.h"
#include "core/OptionSet.h"
#include "workbench/frame/HelpPages.h"
#include "workbench/frame/OpenInBrowser.h"
#include "workbench/frame/RunHidden.h"
#include "ModalAnswer.h"
#include "tests/support/TestFiles.h"

#include <QClipboard>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

namespace fs = std::filesystem;

// ZANDREL_BIN_DIR is the build-time folder holding the shipped help, option sets and generator.
const fs::path BinDir = ZANDREL_BIN_DIR;

// A program directory of its own: the real help generator, the shipped help
// templates and two of the shipped option sets.
class HelpTest : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    std::vector<QUrl> Opened;
    bool OpenSucceeds = true;

    // The URL opener is swapped for a recorder that returns OpenSucceeds, so no browser starts.
    // TearDown restores it with an empty function so later tests do not call into this destroyed
    // fixture.
    void SetUp() override
    {
        fs::copy(BinDir / "Help", Dir.Path / "Help");
        fs::create_directory(Dir.Path / "OptionSets");
        fs::copy(BinDir / "OptionSets" / "Classic.zco", Dir.Path / "OptionSets" / "Classic.zco");
        fs::copy(BinDir / "OptionSets" / "Standards.zco", Dir.Path / "OptionSets" / "Standards.zco");
        SetUrlOpener([this](const QUrl& url) {
            Opened.push_back(url);
            return OpenSucceeds;
        });
    }
    void TearDown() override { SetUrlOpener({}); }
    // The scratch folder has no generator until this is called, and MissingGeneratorIsReported
    // depends on that.
    void InstallGenerator() { fs::copy(BinDir / "zco2html", Dir.Path / "zco2html"); }
    std::vector<std::string> Lines(const std::string& page) const { return ReadFileLines(Dir.Path / "Help" / page, TFileKind::Text); }
    TOptionSet Loaded(const char* file) const
    {
        TOptionSet options;
        options.LoadFromFile(Dir.Path / "OptionSets" / file);
        return options;
    }
};

// marker is the index of the marker line in the shipped template. After generation the two links
// must sit at that same index and the next one, with no marker left. page[5] is the index digit
// after the five letters "instr" or "param". Classic.zco sorts first, so it is index 0. No page
// may keep the "[OptSetTitle]" placeholder.
TEST_F(HelpTest, TwoOptionSetsGiveFourPagesAndTwoLinksAtTheMarker)
{
    if (!fs::exists(BinDir / "zco2html"))
        GTEST_SKIP() << "zco2html is not built";
    InstallGenerator();
    const std::vector<std::string> templateLines = ReadFileLines(BinDir / "Help" / "instrall.tmpl", TFileKind::Text);
    const size_t marker = static_cast<size_t>(
        std::find(templateLines.begin(), templateLines.end(), OptionSetLinksMarker) - templateLines.begin());
    const TOptionSet first = Loaded("Classic.zco");
    const TOptionSet second = Loaded("Standards.zco");

    TMainForm main(Dir.Path);
    EXPECT_EQ(main.GenerateHelp(), Dir.Path / "Help" / "index.html");

    for (const char* page : {"instr0.html", "param0.html", "instr1.html", "param1.html"}) {
        ASSERT_TRUE(fs::exists(Dir.Path / "Help" / page)) << page;
        const std::string text = ReadFileBytes(Dir.Path / "Help" / page, TFileKind::Text);
        EXPECT_NE(text.find((page[5] == '0' ? first : second).OptSetTitle), std::string::npos) << page;
        EXPECT_EQ(text.find("[OptSetTitle]"), std::string::npos) << page;
    }
    for (const char* kind : {"instr", "param"}) {
        const auto lines = Lines(std::string(kind) + "all.html");
        ASSERT_GT(lines.size(), marker + 1);
        EXPECT_EQ(lines[marker], OptionSetLinkLine(kind, 0, first.OptSetTitle, first.OptSetSubTitle));
        EXPECT_EQ(lines[marker + 1], OptionSetLinkLine(kind, 1, second.OptSetTitle, second.OptSetSubTitle));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), OptionSetLinksMarker), 0);
    }
}

// HelpBtn generates the pages and then hands the index page to the opener as a local file URL.
TEST_F(HelpTest, HelpButtonOpensTheIndexPage)
{
    if (!fs::exists(BinDir / "zco2html"))
        GTEST_SKIP() << "zco2html is not built";
    InstallGenerator();
    TMainForm main(Dir.Path);
    main.findChild<QToolButton*>("HelpBtn")->click();
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], QUrl::fromLocalFile(QString::fromStdString((Dir.Path / "Help" / "index.html").string())));
}

// CloseNextMessageBox stores the text of the next message box and closes it, so the click does not
// block.
TEST_F(HelpTest, MissingGeneratorIsReported)
{
    TMainForm main(Dir.Path);
    QString message;
    CloseNextMessageBox(message);
    main.findChild<QToolButton*>("HelpBtn")->click();
    EXPECT_EQ(message.toStdString(), "Could not find file " + (Dir.Path / "zco2html").string());
    EXPECT_TRUE(Opened.empty());
}

// The generator is present, but the template lacks its marker. The message names the template, and
// neither a page nor a browser call follows.
TEST_F(HelpTest, TemplateWithoutMarkerIsReportedAndNothingRuns)
{
    InstallGenerator();
    ASSERT_TRUE(WriteFileAtomically(Dir.Path / "Help" / "instrall.tmpl", "<ul>\n</ul>\n"));
    TMainForm main(Dir.Path);
    QString message;
    CloseNextMessageBox(message);
    main.findChild<QToolButton*>("HelpBtn")->click();
    EXPECT_TRUE(message.contains("instrall.tmpl has no line <!-- OPTIONSET LINKS -->")) << message.toStdString();
    EXPECT_FALSE(fs::exists(Dir.Path / "Help" / "instr0.html"));
    EXPECT_TRUE(Opened.empty());
}

// When the opener fails, the address is left on the clipboard and BrowserFailedMessage is shown.
TEST_F(HelpTest, BrowserFailureLeavesTheAddressOnTheClipboard)
{
    OpenSucceeds = false;
    QString message;
    CloseNextMessageBox(message);
    OpenInBrowser("https://zandrel.example.org/");
    EXPECT_EQ(QApplication::clipboard()->text(), "https://zandrel.example.org/");
    EXPECT_EQ(message, BrowserFailedMessage);
}

// RunHidden returns the process exit code and collects each output line. When a callback is given,
// it also passes every line to it. A program that does not exist throws ERunHidden naming the
// path.
TEST(RunHidden, CollectsTheOutputAndTheExitCode)
{
    std::vector<std::string> output;
    std::vector<std::string> notified;
    EXPECT_EQ(RunHidden("echo", "one two", output, [&](const std::string& line) { notified.push_back(line); }), 0);
    EXPECT_EQ(output, std::vector<std::string>{"one two"});
    EXPECT_EQ(notified, output);
    output.clear();
    EXPECT_EQ(RunHidden("/bin/sh", "-c", output), 2); // "-c" without a command
    try {
        RunHidden("/no/such/zco2html", "x", output);
        FAIL() << "no error";
    } catch (const ERunHidden& error) {
        EXPECT_STREQ(error.what(), "Could not find file /no/such/zco2html");
    }
}

} // namespace
} // namespace zandrel::workbench
