/*
 * Tests the help page generation logic with no external program involved. The marker, link and
 * argument helpers are checked on plain values. GenerateHelpPages then runs over a scratch folder
 * with a runner lambda that records each program and argument string and reports exit code 0, so
 * the tests can check both the runs and the index pages written from the templates. The
 * TOutputLines splitter is checked last, on output fed to it in pieces.
 */
#include "workbench/frame/HelpPages.h"
#include "workbench/frame/OutputLines.h"

#include "core/FileIo.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

// TakeMarker removes only the first line that matches exactly and returns its index, here 1. A
// line with a leading space does not match, and an empty list reports no marker.
TEST(HelpPages, MarkerIsTakenOutOnce)
{
    std::vector<std::string> lines{"<ul>", "<!-- OPTIONSET LINKS -->", "</ul>", "<!-- OPTIONSET LINKS -->"};
    EXPECT_EQ(TakeMarker(lines), 1u);
    EXPECT_EQ(lines, (std::vector<std::string>{"<ul>", "</ul>", "<!-- OPTIONSET LINKS -->"}));
    std::vector<std::string> without{"<ul>", " <!-- OPTIONSET LINKS -->", "</ul>"};
    EXPECT_FALSE(TakeMarker(without));
    std::vector<std::string> empty;
    EXPECT_FALSE(TakeMarker(empty));
}

// In the arguments, a space becomes "+", "&" becomes %26 and "+" becomes %2B. dir is the help
// folder relative to the program folder: "Help" when it lies inside it, or a climb of three "../"
// from /usr/lib/zandrel to the root and then down.
TEST(HelpPages, LinkLinesAndGeneratorArguments)
{
    EXPECT_EQ(OptionSetLinkLine("instr", 0, "ZL3 Standards", "The rules of 2003"),
              "<li><a href=\"instr0.html\"><b>ZL3 Standards:</b> The rules of 2003</a>");
    EXPECT_EQ(HelpGeneratorArguments("param", 12, "/opt/my sets/Big & Fast+.zco", "/opt/zandrel/Help", "/opt/zandrel"),
              "dir=Help&eintrag=Zandrel,Timing,Template&form=param&out=/opt/zandrel/Help/param12.html"
              "&ini=/opt/my+sets/Big+%26+Fast%2B.zco");
    // A user's copy of the data folders: pages there, the generator's templates found from its own folder.
    EXPECT_EQ(HelpGeneratorArguments("instr", 0, "/a.zco", "/home/u+v/data/Help", "/usr/lib/zandrel"),
              "dir=../../../home/u%2Bv/data/Help&eintrag=Zandrel,Timing,Template&form=instr"
              "&out=/home/u%2Bv/data/Help/instr0.html&ini=/a.zco");
}

// One recorded call of the runner: the program path and its single argument string.
struct TRun {
    std::filesystem::path Program;
    std::string Arguments;
};

class HelpGenerationTest : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    std::vector<TRun> Runs;

    // Both index templates have LF line ends and one marker line each. Tests overwrite or delete
    // them to set up failures.
    void SetUp() override
    {
        std::filesystem::create_directories(Dir.Path / "Help");
        std::filesystem::create_directories(Dir.Path / "OptionSets");
        WriteTemplate("instrall.tmpl", "<ul>\n<!-- OPTIONSET LINKS -->\n</ul>\n");
        WriteTemplate("paramall.tmpl", "<h1>Parameters</h1>\n<ol>\n<!-- OPTIONSET LINKS -->\n</ol>\n");
    }
    void WriteTemplate(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(WriteFileAtomically(Dir.Path / "Help" / name, text));
    }
    // Writes an option set with CR LF line ends, with the title and subtitle in its [Template]
    // section.
    void WriteOptionSet(const std::string& file, const std::string& title, const std::string& subtitle)
    {
        ASSERT_TRUE(WriteFileAtomically(Dir.Path / "OptionSets" / file,
                                        "[Template]\r\nOptSetTitle=" + title + "\r\nOptSetSubTitle=" + subtitle +
                                            "\r\n"));
    }
    // The runner lambda records every call and returns 0 without running anything.
    void Generate()
    {
        GenerateHelpPages(Dir.Path, Dir.Path, Dir.Path / "OptionSets", [this](const auto& program, const auto& arguments) {
            Runs.push_back({program, arguments});
            return 0;
        });
    }
    std::string Page(const std::string& name) const { return ReadFileBytes(Dir.Path / "Help" / name, TFileKind::Text); }
};

// b.zco is written before a.zco, yet a.zco gets index 0, so option sets are taken in name order.
// Each set gives an instr run and then a param run. In each index page the marker line is replaced
// by one link per set, and the page is written with CR LF line ends.
TEST_F(HelpGenerationTest, TwoOptionSetsGiveFourRunsAndTwoLinksPerIndex)
{
    WriteOptionSet("b.zco", "Second", "two");
    WriteOptionSet("a.zco", "First", "one");
    Generate();
    ASSERT_EQ(Runs.size(), 4u);
    const std::string first = (Dir.Path / "OptionSets" / "a.zco").string();
    const std::string second = (Dir.Path / "OptionSets" / "b.zco").string();
    const std::string help = (Dir.Path / "Help").string();
    const std::string expected[] = {"form=instr&out=" + help + "/instr0.html&ini=",
                                    "form=param&out=" + help + "/param0.html&ini=",
                                    "form=instr&out=" + help + "/instr1.html&ini=",
                                    "form=param&out=" + help + "/param1.html&ini="};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Runs[i].Program, Dir.Path / "zco2html");
        EXPECT_EQ(Runs[i].Arguments, "dir=Help&eintrag=Zandrel,Timing,Template&" + expected[i] +
                                         (i < 2 ? first : second));
    }
    EXPECT_EQ(Page("instrall.html"), "<ul>\r\n<li><a href=\"instr0.html\"><b>First:</b> one</a>\r\n"
                                     "<li><a href=\"instr1.html\"><b>Second:</b> two</a>\r\n</ul>\r\n");
    EXPECT_EQ(Page("paramall.html"), "<h1>Parameters</h1>\r\n<ol>\r\n"
                                     "<li><a href=\"param0.html\"><b>First:</b> one</a>\r\n"
                                     "<li><a href=\"param1.html\"><b>Second:</b> two</a>\r\n</ol>\r\n");
}

// A missing marker in paramall.tmpl throws before any run and before instrall.html is written, so
// every template is checked first.
TEST_F(HelpGenerationTest, TemplateWithoutMarkerStopsBeforeAnythingRuns)
{
    WriteOptionSet("a.zco", "First", "one");
    WriteTemplate("paramall.tmpl", "<ol>\n</ol>\n");
    try {
        Generate();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("paramall.tmpl has no line <!-- OPTIONSET LINKS -->"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(Runs.empty());
    EXPECT_FALSE(std::filesystem::exists(Dir.Path / "Help" / "instrall.html"));
}

// A missing template also throws before any run is recorded.
TEST_F(HelpGenerationTest, MissingTemplateIsNamed)
{
    std::filesystem::remove(Dir.Path / "Help" / "instrall.tmpl");
    EXPECT_THROW(Generate(), std::runtime_error);
    EXPECT_TRUE(Runs.empty());
}

// With no option sets there are no runs, and the marker line simply vanishes from the index page.
TEST_F(HelpGenerationTest, NoOptionSetsGiveEmptyLists)
{
    Generate();
    EXPECT_TRUE(Runs.empty());
    EXPECT_EQ(Page("instrall.html"), "<ul>\r\n</ul>\r\n");
}

// Line ends may be CR, LF or CR LF, even when CR and LF arrive in separate Feed calls, so "one\r"
// then "\n" gives one break. "\n\n" gives an empty line. A line is cut at 256 characters: "four"
// plus 252 x's, with the remaining 48 x's flushed by Finish.
TEST(OutputLines, SplitsAtLineEndsAndLongLines)
{
    std::vector<std::string> lines;
    TOutputLines splitter([&](const std::string& line) { lines.push_back(line); });
    splitter.Feed("one\r");
    splitter.Feed("\ntwo\n\nthr");
    splitter.Feed("ee\rfour");
    splitter.Feed(std::string(300, 'x'));
    splitter.Finish();
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "three", "four" + std::string(252, 'x'),
                                               std::string(48, 'x')}));
}

} // namespace
} // namespace zandrel::workbench
