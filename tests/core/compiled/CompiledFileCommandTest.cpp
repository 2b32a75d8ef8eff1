// zandrel convert and zandrel info, run as a user runs them.
#include "tests/support/TestFiles.h"
#include "tests/support/CommandRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zandrel {
namespace {

using test::BuiltProgram;
using test::TCommandResult;
using test::RunCommand;
using test::TScratchDir;
using test::ShellQuote;

// Spinner's header lines are marked published, secret or internal, followed by one bank that loops
// turn, scan and jump. The tests expect the compiled file to keep the published fields and drop
// the secret Plan line. The compiled view reports Version=2 from the published line, while the
// source view shows the internal Version=3.
const char* const Spinner = R"(name Spinner
author Ada
country Nowhere
published Version 2
secret Plan take over
internal Version 3
published OptionSetReq Enter title here

bank Main
@loop
  turn 1
  scan #1
  jump @loop
)";

// Runs the built zandrel binary with one argument string. Callers quote each path with ShellQuote
// because the arguments form a single command line.
TCommandResult Zandrel(const std::string& arguments)
{
    return RunCommand(BuiltProgram("zandrel"), arguments);
}

// Each test gets a fresh scratch folder with spinner.zrb written into it, and Source holds its
// full path. Dir is declared before Source, so it already exists when Source's initializer writes
// the file.
class CompiledFileCommandTest : public ::testing::Test {
protected:
    TScratchDir Dir;
    std::string Source = Dir.Write("spinner.zrb", Spinner).string();
};

TEST_F(CompiledFileCommandTest, ConvertWritesBesideTheSourceAndInfoShowsTheFile)
{
    const TCommandResult convert = Zandrel("convert " + ShellQuote(Source));
    ASSERT_EQ(convert.ExitCode, 0) << convert.Err;
    // Without -o, convert writes spinner.zbi beside the source and prints only that path and a
    // newline.
    const std::string compiled = Dir.File("spinner.zbi").string();
    EXPECT_EQ(convert.Out, compiled + "\n");

    const TCommandResult info = Zandrel("info " + ShellQuote(compiled));
    ASSERT_EQ(info.ExitCode, 0) << info.Err;
    // Each line is searched for anywhere in the output, so their order is not checked. The Format
    // line appears only for compiled files, as the next test confirms.
    for (const std::string line : {"Name: Spinner\n", "Author: Ada\n", "Country: Nowhere\n", "Format: archaeopteryx\n",
                                   "Creator: client/workshop/win 3.00\n", "Language version: 3\n", "Banks: 1\n",
                                   "  Version=2 (published)\n", "  OptionSetReq=Enter title here (published)\n"})
        EXPECT_NE(info.Out.find(line), std::string::npos) << line << info.Out;
    // Plan is the secret field's name; finding it anywhere would mean a secret header was stored.
    EXPECT_EQ(info.Out.find("Plan"), std::string::npos) << "secret fields are not stored";
    // Only the start of the text is matched. That is enough to tell a real write time from the
    // "not available" text shown for a zero time.
    EXPECT_NE(info.Out.find("Compiled: 20"), std::string::npos) << info.Out;

    const nlohmann::json json = nlohmann::json::parse(Zandrel("info --json " + ShellQuote(compiled)).Out);
    EXPECT_EQ(json["format_id"], "archaeopteryx");
    EXPECT_EQ(json["lang_version"], "3");
    EXPECT_EQ(json["banks"], 1);
    // compile_time is the raw number behind the text, and a freshly written file must carry a
    // value far above zero.
    EXPECT_GT(json["compile_time"].get<double>(), 40000.0);
    // There are five headers: Name, Author and Country plus the two published lines. Index 3 is
    // the first line taken from the source, and kind 1 marks a published field.
    EXPECT_EQ(json["headers"].size(), 5u);
    EXPECT_EQ(json["headers"][3], (nlohmann::json{{"name", "Version"}, {"value", "2"}, {"kind", 1}}));
}

TEST_F(CompiledFileCommandTest, InfoOfASourceFileShowsEveryFieldWithItsKind)
{
    // info also reads a source file directly, listing secret and internal fields with their kinds
    // and no compiled-format fields.
    const TCommandResult info = Zandrel("info " + ShellQuote(Source));
    ASSERT_EQ(info.ExitCode, 0) << info.Err;
    EXPECT_NE(info.Out.find("  Version=3 (internal)\n"), std::string::npos) << info.Out;
    EXPECT_NE(info.Out.find("  Plan=take over (secret)\n"), std::string::npos) << info.Out;
    EXPECT_EQ(info.Out.find("Format:"), std::string::npos) << info.Out;
    const nlohmann::json json = nlohmann::json::parse(Zandrel("info --json " + ShellQuote(Source)).Out);
    EXPECT_EQ(json["name"], "Spinner");
    EXPECT_FALSE(json.contains("format_id"));
    // Here headers[3] is the internal Version=3 with kind 3, where the compiled file held the
    // published Version=2 with kind 1.
    EXPECT_EQ(json["headers"][3], (nlohmann::json{{"name", "Version"}, {"value", "3"}, {"kind", 3}}));
}

TEST_F(CompiledFileCommandTest, ConvertToAChosenFileUnderAnOptionSet)
{
    const std::string output = Dir.File("out/renamed.zbi").string();
    std::filesystem::create_directories(Dir.File("out"));
    // -o picks the output path, and --options loads an option set whose title differs from the one
    // Spinner's OptionSetReq names.
    const TCommandResult convert =
        Zandrel("convert " + ShellQuote(Source) + " -o " + ShellQuote(output) + " --options OptionSets/Standards.zco");
    // The program demands the default option set, which Standards is not.
    EXPECT_EQ(convert.ExitCode, 1);
    EXPECT_EQ(convert.Err, "The program \"Spinner\" was not loaded because it requires a different OptionSet: "
                           "\"Enter title here\". Using the header field OptionSetReq, the author of this program has "
                           "specified that the program cannot be loaded with a different OptionSet.\n");
    // A refused conversion must not create the output file.
    EXPECT_FALSE(std::filesystem::exists(output));

    // plain.zrb has no name line and no OptionSetReq, so the same option set accepts it, and info
    // shows the default name Untitled.
    const std::string plain = Dir.Write("plain.zrb", "bank Main\n  turn 1\n").string();
    const TCommandResult ok = Zandrel("convert " + ShellQuote(plain) + " -o " + ShellQuote(output) +
                                     " --options OptionSets/Standards.zco");
    ASSERT_EQ(ok.ExitCode, 0) << ok.Err;
    EXPECT_NE(Zandrel("info " + ShellQuote(output)).Out.find("Name: Untitled\n"), std::string::npos);
}

TEST_F(CompiledFileCommandTest, RefusalsAndTheirMessages)
{
    const std::string broken = Dir.Write("broken.zrb", "bank Main\n  fly 3\n").string();
    // damaged.zbi is a short run of raw bytes that info must reject with a read error.
    const std::string damaged = Dir.Write("damaged.zbi", std::string("\x06\x01P\x06\x00\x06\x00\x04\xFF\xFF\xFF\x7F", 12)).string();
    const std::string missing = Dir.File("missing.zrb").string();
    // The no/folder directory is never created, so creating a file there fails.
    const std::string unwritable = Dir.File("no/folder/x.zbi").string();
    struct TCase {
        std::string Arguments;
        int ExitCode;
        std::string Err;
    };
    // Each case gives the arguments, the exit code and the exact standard error text. An assembly
    // error reports its number, the source line number, the offending line and a description.
    const TCase cases[] = {
        {"convert " + ShellQuote(broken), 1, "Assembly error 12 in line 2:\nfly 3\nUndefined instruction\n"},
        {"convert " + ShellQuote(missing), 1, "Cannot open file " + missing + "\n"},
        {"convert " + ShellQuote(Source) + " -o " + ShellQuote(unwritable), 1, "Cannot create file " + unwritable + "\n"},
        {"convert " + ShellQuote(Source) + " --options " + ShellQuote(missing), 1, "Cannot open file " + missing + "\n"},
        {"info " + ShellQuote(damaged), 1, "Stream read error\n"},
        {"info " + ShellQuote(broken), 1, "Assembly error 12 in line 2:\nfly 3\nUndefined instruction\n"},
    };
    for (const TCase& c : cases) {
        const TCommandResult result = Zandrel(c.Arguments);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Arguments;
        EXPECT_EQ(result.Err, c.Err) << c.Arguments;
        // A refusal prints nothing on standard output.
        EXPECT_EQ(result.Out, "") << c.Arguments;
    }
    // A failed convert of broken.zrb leaves no compiled file beside it.
    EXPECT_FALSE(std::filesystem::exists(Dir.File("broken.zbi")));
    // A command with no file argument exits with 2, separate from the 1 used for refusals.
    EXPECT_EQ(Zandrel("convert").ExitCode, 2);
    EXPECT_EQ(Zandrel("info").ExitCode, 2);
}

// A file with instruction codes no assembler writes shows its header, but is not played.
TEST_F(CompiledFileCommandTest, UnknownCodesAreShownButNotPlayed)
{
    // unknown-codes.zbi comes from the corpus folder named at build time by
    // ZANDREL_COMPILED_CORPUS.
    const std::string crafted = ShellQuote(std::string(ZANDREL_COMPILED_CORPUS) + "/unknown-codes.zbi");
    const TCommandResult info = Zandrel("info " + crafted);
    EXPECT_EQ(info.ExitCode, 0) << info.Err;
    EXPECT_NE(info.Out.find("Banks: "), std::string::npos) << info.Out;
    // run gets the crafted file alone, and tournament gets it next to Source for one game. Both
    // must exit with 1 and show the loader's message naming the bank.
    for (const std::string& command : {std::string("run "), "tournament --count 1 " + ShellQuote(Source) + " "}) {
        const TCommandResult refused = Zandrel(command + crafted);
        EXPECT_EQ(refused.ExitCode, 1) << command;
        EXPECT_NE(refused.Err.find("Invalid property value: bank "), std::string::npos) << command << refused.Err;
    }
}

// Everything but the file names and the bank names (a compiled bank carries the
// program's name) must be the same.
nlohmann::json WithoutNames(nlohmann::json report)
{
    // Program entries lose "file". Robots are only touched when the report has them, so the same
    // function serves reports without a robots list.
    for (auto& program : report["programs"])
        program.erase("file");
    if (report.contains("robots"))
        for (auto& robot : report["robots"])
            for (auto& bank : robot["banks"])
                bank.erase("name");
    return report;
}

TEST_F(CompiledFileCommandTest, CompiledProgramsPlayTheSameGameAsTheirSource)
{
    // Two line-ups of four programs from the Programs folder; each program is converted into the
    // scratch folder and then played in one game.
    const std::vector<std::vector<std::string>> lineUps{{"hydra", "wanderer", "assassin", "vampire"},
                                                        {"sniper", "breeder", "macro", "sentinel"}};
    for (const auto& lineUp : lineUps) {
        std::string sources, compiled;
        for (const std::string& name : lineUp) {
            const std::string output = Dir.File(name + ".zbi").string();
            ASSERT_EQ(Zandrel("convert Programs/" + name + ".zrb -o " + ShellQuote(output)).ExitCode, 0) << name;
            sources += " Programs/" + name + ".zrb";
            compiled += " " + ShellQuote(output);
        }
        // Both runs get the same seed and cycle limit, so their JSON can be compared whole. --dump
        // and --events add robot state and events to it.
        const std::string options = " --seed 11 --max-cycles 5000 --json --dump --events";
        const TCommandResult fromSource = Zandrel("run" + sources + options);
        const TCommandResult fromCompiled = Zandrel("run" + compiled + options);
        ASSERT_EQ(fromSource.ExitCode, 0) << fromSource.Err;
        ASSERT_EQ(fromCompiled.ExitCode, 0) << fromCompiled.Err;
        const nlohmann::json expected = WithoutNames(nlohmann::json::parse(fromSource.Out));
        // The dump must hold more robot entries than there are programs, so the comparison covers
        // more than one robot per program.
        EXPECT_GT(expected["robots"].size(), lineUp.size());
        EXPECT_EQ(WithoutNames(nlohmann::json::parse(fromCompiled.Out)), expected) << lineUp[0];
    }
}

TEST_F(CompiledFileCommandTest, TournamentsTakeCompiledPrograms)
{
    std::string sources, compiled;
    for (const std::string name : {"vampire", "wanderer", "sniper"}) {
        const std::string output = Dir.File(name + ".zbi").string();
        ASSERT_EQ(Zandrel("convert Programs/" + name + ".zrb -o " + ShellQuote(output)).ExitCode, 0) << name;
        sources += " Programs/" + name + ".zrb";
        compiled += " " + ShellQuote(output);
    }
    // Source and compiled tournaments run with identical count, seed, cycle limit and a single
    // job.
    const std::string options = " --count 2 --seed 3 --max-cycles 20000 --jobs 1 --json";
    const TCommandResult fromSource = Zandrel("tournament" + sources + options);
    const TCommandResult fromCompiled = Zandrel("tournament" + compiled + options);
    ASSERT_EQ(fromSource.ExitCode, 0) << fromSource.Err;
    ASSERT_EQ(fromCompiled.ExitCode, 0) << fromCompiled.Err;
    const nlohmann::json expected = WithoutNames(nlohmann::json::parse(fromSource.Out));
    // At least one win for the first program shows that the compared tallies are not all zero.
    EXPECT_GT(expected["programs"][0]["wins"].get<int>(), 0);
    EXPECT_EQ(WithoutNames(nlohmann::json::parse(fromCompiled.Out)), expected);
}

} // namespace
} // namespace zandrel
