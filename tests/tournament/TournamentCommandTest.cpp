#include "../support/CommandRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace zandrel {
namespace {

using test::ReadWholeFile;
using test::RunCommand;
using test::ScratchFile;
using test::ShellQuote;

const std::string Zandrel = test::BuiltProgram("zandrel");
const std::string Fixtures = std::string(ZANDREL_TEST_FIXTURES) + "/tournament/";
const std::string Idler = Fixtures + "idler.zrb";
const std::string Quitter = Fixtures + "quitter.zrb";
const std::string Broken = Fixtures + "broken.zrb";
// Tests run in the program directory, beside the shipped samples.
const std::string Samples = "Programs/sniper.zrb Programs/hydra.zrb Programs/wanderer.zrb";

// "name: value" lines, in order; a line without ": " gives an empty name.
std::vector<std::pair<std::string, std::string>> NamedLines(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(": ");
        lines.emplace_back(colon == std::string::npos ? std::pair<std::string, std::string>{"", line}
                                                      : std::pair{line.substr(0, colon), line.substr(colon + 2)});
    }
    return lines;
}

bool IsDecimal(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(TournamentCommand, SameSeedSameJsonForEveryNumberOfJobs)
{
    const std::string args = "tournament " + Samples + " --each-vs-all --count 2 --seed 99 --max-cycles 5000 --json";
    const auto one = RunCommand(Zandrel, args + " --jobs 1");
    const auto two = RunCommand(Zandrel, args + " --jobs 2");
    ASSERT_EQ(one.ExitCode, 0) << one.Err;
    ASSERT_EQ(two.ExitCode, 0) << two.Err;
    EXPECT_EQ(one.Out, two.Out);
    EXPECT_EQ(one.Err, "seed: 99\n");

    const auto json = nlohmann::json::parse(one.Out);
    ASSERT_EQ(json["pairings"].size(), 3u);
    EXPECT_EQ(json["pairings"][2]["first"], 1);
    EXPECT_EQ(json["pairings"][2]["second"], 2);
    ASSERT_EQ(json["programs"].size(), 3u);
    EXPECT_EQ(json["programs"][0]["name"], "Sniper");
    EXPECT_EQ(json["programs"][0]["file"], "Programs/sniper.zrb");
    for (const auto& program : json["programs"])
        EXPECT_EQ(program["score"], 3 * program["wins"].get<int>() + program["ties"].get<int>());
}

TEST(TournamentCommand, TextIsTheResultsFileAndCanBeSaved)
{
    const auto path = std::filesystem::path(ScratchFile("tour.txt"));
    const auto result = RunCommand(Zandrel, "tournament " + ShellQuote(Idler) + " " + ShellQuote(Quitter) + " " +
                                                ShellQuote(Idler) + " --count 3 --max-cycles 100 --seed 1 --results " +
                                                ShellQuote(path.string()));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const std::string expected = "Simulations\r\n-----------\r\n"
                                 "Idler" + std::string(" ") + std::string(53, '.') + " Quitter\r\n"
                                 "Idler" + std::string(" ") + std::string(53, '.') + " Idler\r\n"
                                 "\r\nPrograms\r\n--------\r\n"
                                 "Idler" + std::string(" ") + std::string(54, '.') + "3:0:0  (9)\r\n"
                                 "Quitter" + std::string(" ") + std::string(52, '.') + "0:3:0  (0)\r\n"
                                 "Idler" + std::string(" ") + std::string(54, '.') + "0:0:0  (0)\r\n";
    EXPECT_EQ(result.Out, expected);
    EXPECT_EQ(ReadWholeFile(path), expected);
    std::filesystem::remove(path);
}

TEST(TournamentCommand, PrintsTheClockSeedSoThatTheRunCanBeRepeated)
{
    const std::string args = "tournament " + Samples + " --count 1 --max-cycles 3000";
    const auto first = RunCommand(Zandrel, args);
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    const auto seed = NamedLines(first.Err);
    ASSERT_EQ(seed.size(), 1u) << first.Err;
    ASSERT_EQ(seed[0].first, "seed");
    ASSERT_TRUE(IsDecimal(seed[0].second)) << first.Err;
    const auto again = RunCommand(Zandrel, args + " --seed " + seed[0].second);
    EXPECT_EQ(again.Out, first.Out);
}

TEST(TournamentCommand, AProgramThatDoesNotAssembleIsLeftOut)
{
    const auto result = RunCommand(Zandrel, "tournament " + ShellQuote(Idler) + " " + ShellQuote(Broken) + " " +
                                                ShellQuote(Quitter) + " --count 1 --seed 3 --max-cycles 100");
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("The program\n" + Broken + "\n\ncould not be added due to an assembly error in line 7: \n"),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Out.find("Idler" + std::string(" ") + std::string(53, '.') + " Quitter\r\n"), std::string::npos);
    EXPECT_EQ(result.Out.find("Broken"), std::string::npos);
}

TEST(TournamentCommand, RefusedInput)
{
    struct TCase {
        std::string Args;
        int ExitCode;
        std::string ErrorPart;
    };
    const std::vector<TCase> cases = {
        {ShellQuote(Idler), 1, "at least two programs"},
        {ShellQuote(Idler) + " " + ShellQuote(Broken), 1, "at least two programs"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --options /no/such.zco", 1, "Cannot open file /no/such.zco"},
        {"", 2, "PROGRAM"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --each-vs-all --first-vs-all", 2, "excludes"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --count 0", 2, "count"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --jobs 0", 2, "jobs"},
    };
    for (const TCase& c : cases) {
        const auto result = RunCommand(Zandrel, "tournament " + c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Args;
        EXPECT_NE(result.Err.find(c.ErrorPart), std::string::npos) << c.Args << "\n" << result.Err;
        EXPECT_EQ(result.Out, "") << c.Args;
    }
}

// An interrupted run (a journal with two outcomes and a line cut short) resumes with
// the journal's seed and ends as the whole run would have.
TEST(TournamentCommand, ResumesAnInterruptedRunFromItsJournal)
{
    const std::string journal = ScratchFile("journal.txt");
    const std::string args = "tournament " + Samples + " --each-vs-all --count 2 --max-cycles 3000 --json --journal " +
                             ShellQuote(journal);
    const auto whole = RunCommand(Zandrel, args + " --seed 5");
    ASSERT_EQ(whole.ExitCode, 0) << whole.Err;
    const std::string full = ReadWholeFile(journal);
    size_t cut = 0;
    for (int line = 0; line < 3 + 3 + 2; ++line) // naming lines, three programs, two outcomes
        cut = full.find('\n', cut) + 1;
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << full.substr(0, cut) << "sim 6";

    const auto resumed = RunCommand(Zandrel, args + " --resume --jobs 2");
    ASSERT_EQ(resumed.ExitCode, 0) << resumed.Err;
    EXPECT_EQ(resumed.Err, "seed: 5\n");
    EXPECT_EQ(resumed.Out, whole.Out);
    EXPECT_EQ(ReadWholeFile(journal).size(), full.size());

    const auto other = RunCommand(Zandrel, args + " --resume --seed 6");
    EXPECT_EQ(other.ExitCode, 1);
    EXPECT_NE(other.Err.find("belongs to another run"), std::string::npos) << other.Err;
    std::filesystem::remove(journal);

    EXPECT_EQ(RunCommand(Zandrel, "tournament " + Samples + " --resume").ExitCode, 2);
}

// The signature of the fixed workload changes only when the engine's behaviour (or a
// shipped sample) changes. If a change of behaviour is intended, record the new one.
TEST(BenchCommand, PrintsItsFourLinesAndThePinnedSignature)
{
    const auto result = RunCommand(Zandrel, "bench --jobs 2");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto lines = NamedLines(result.Out);
    ASSERT_EQ(lines.size(), 4u) << result.Out;
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"cycles", "470273"}));
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"robot steps", "73756916"}));
    EXPECT_EQ(lines[2], (std::pair<std::string, std::string>{"signature", "70884acf2ff72f65"}));
    EXPECT_EQ(lines[3].first, "robot steps/s");
    EXPECT_TRUE(IsDecimal(lines[3].second)) << result.Out;
    EXPECT_EQ(result.Out.back(), '\n');
}

} // namespace
} // namespace zandrel
