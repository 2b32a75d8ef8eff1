/*
 * Runs the built zandrel program with the options command and checks its output, error text and
 * exit codes. It prints the loaded option set in file order with LF line ends, and writes one
 * warning line per problem to standard error with the file path as prefix. Under --strict it exits
 * with 1 when any warning appears, and --json emits JSON instead. It exits with 1 on a file it
 * cannot read and with 2 on an unknown flag.
 */
#include "../support/CommandRunner.h"
#include "../support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zandrel {
namespace {

using test::RunCommand;
using test::TScratchDir;
using test::ShellQuote;

// Resolved once, for all tests, from the build output.
const std::string Zandrel = test::BuiltProgram("zandrel");

TEST(OptionsCommand, PrintsDefaultsInFileOrder)
{
    const auto result = RunCommand(Zandrel, "options");
    EXPECT_EQ(result.ExitCode, 0);
    // With no file the defaults print, and stdout lines end in LF although saved files use CRLF.
    EXPECT_EQ(result.Out.find("OptSetTitle=Enter title here\nOptSetSubTitle=Enter subtitle here\nOptSetDesc0=\n"), 0u);
    EXPECT_NE(result.Out.find("EnableMultitasking=1\nFAT=0\nNutCracker=1\n"), std::string::npos);
    EXPECT_NE(result.Out.find("durQuit=3\ndurRemoteAcc=8\n"), std::string::npos);
    EXPECT_EQ(result.Err, "");
}

TEST(OptionsCommand, WarnsAboutValuesTheEngineCannotUse)
{
    TScratchDir dir;
    const auto path = dir.Write("bad.zco", "[Zandrel]\nFields=500\nMinID=10\nMaxID=1\n[Timing]\ndurMove=-3\n");
    const auto result = RunCommand(Zandrel, "options " + ShellQuote(path.string()));
    EXPECT_EQ(result.ExitCode, 0);
    // The clamped value 128 is printed, while the warning names the written 500.
    EXPECT_NE(result.Out.find("\nFields=128\n"), std::string::npos);
    const std::string prefix = "warning: " + path.string() + ": ";
    // Value warnings carry only the path, and their order follows OptionSetWarnings, with clamping
    // first.
    EXPECT_EQ(result.Err, prefix + "Fields=500 is outside 8..128; the board uses 128 fields per side\n" + prefix +
                              "MinID=10 is greater than MaxID=1\n" + prefix + "durMove=-3 is negative\n");
}

// A typo in a rule file would otherwise be a default in silence.
TEST(OptionsCommand, WarnsAboutSectionsAndKeysItDoesNotKnowWithTheirLines)
{
    TScratchDir dir;
    const auto path = dir.Write("typo.zco", "[Timing]\ndurMov=3\n[Timeing]\ndurMove=4\n");
    const auto result = RunCommand(Zandrel, "options " + ShellQuote(path.string()));
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_NE(result.Out.find("\ndurMove=18\n"), std::string::npos);
    // File-check warnings add the line number after the path; the unknown key leaves durMove at
    // its default of 18 in the printed set.
    EXPECT_EQ(result.Err, "warning: " + path.string() + ":2: unknown key durMov in [Timing]\n" + "warning: " +
                              path.string() + ":3: unknown section [Timeing]\n");
}

TEST(OptionsCommand, StrictRefusesAnyWarningAndPassesACleanFile)
{
    TScratchDir dir;
    const auto typo = dir.Write("typo.zco", "[Timing]\ndurMov=3\n");
    const auto negative = dir.Write("negative.zco", "[Timing]\ndurMove=-3\n");
    const auto clean = dir.Write("clean.zco", "[Timing]\ndurMove=3\n");
    for (const auto& path : {typo, negative}) {
        const auto result = RunCommand(Zandrel, "options --strict " + ShellQuote(path.string()));
        EXPECT_EQ(result.ExitCode, 1) << path;
        // Under --strict the set is still printed; only the exit code reports the warnings.
        EXPECT_NE(result.Out.find("\ndurMove="), std::string::npos) << path;
        EXPECT_NE(result.Err.find("warning: "), std::string::npos) << path;
    }
    EXPECT_EQ(RunCommand(Zandrel, "options --strict " + ShellQuote(clean.string())).ExitCode, 0);
    EXPECT_EQ(RunCommand(Zandrel, "options --strict OptionSets/Standards.zco").ExitCode, 0);
    // With no file, the defaults carry no warnings and pass.
    EXPECT_EQ(RunCommand(Zandrel, "options --strict").ExitCode, 0);
}

TEST(OptionsCommand, JsonIsKeyedByIniKey)
{
    const auto result = RunCommand(Zandrel, "options OptionSets/Standards.zco --json");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto json = nlohmann::json::parse(result.Out);
    EXPECT_EQ(json["OptSetTitle"], "ZL3 Standards");
    EXPECT_EQ(json["Fields"], 16);
    EXPECT_EQ(json["FAT"], 0);
    // There is one JSON member per key written to the file, 76 in all, with FAT under its file
    // name and with its file value.
    EXPECT_EQ(json.size(), 12u + 24u + 40u);
}

TEST(OptionsCommand, JsonCarriesWindows1252TextAsUtf8)
{
    TScratchDir dir;
    const auto path = dir.Write("t.zco", "[Template]\nOptSetTitle=K\xE4mpfer\n");
    const auto result = RunCommand(Zandrel, "options --json " + ShellQuote(path.string()));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // Text fields are converted from Windows-1252 to UTF-8, so the one byte becomes two.
    EXPECT_EQ(nlohmann::json::parse(result.Out)["OptSetTitle"], "K\xC3\xA4mpfer");
}

TEST(OptionsCommand, RefusesFilesItCannotRead)
{
    TScratchDir dir;
    const std::string missing = dir.File("missing.zco").string();
    const std::pair<std::string, std::string> cases[] = {
        {missing, "Cannot open file " + missing + "\n"},
        {dir.Path.string(), "Cannot open file " + dir.Path.string() + ": a folder, not a file\n"},
        {"/dev/zero", "Cannot open file /dev/zero: a device, not a file\n"},
    };
    for (const auto& [path, expected] : cases) {
        const auto result = RunCommand(Zandrel, "options " + ShellQuote(path));
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, expected);
    }
    // An unknown flag exits with 2, apart from the 1 used for unreadable files.
    EXPECT_EQ(RunCommand(Zandrel, "options --bogus").ExitCode, 2);
}

} // namespace
} // namespace zandrel
