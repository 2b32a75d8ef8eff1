/*
 * Runs the built zandrel executable with tournament and bench command lines, then checks its exit
 * code, standard output, standard error, JSON and the files it writes. The fixture programs and
 * the shipped samples give outcomes the tests can predict or compare with each other, such as
 * equal output for any number of jobs with the same seed. NamedLines, FirstLines and IsDecimal
 * pick apart output and journals. The journal tests run once, cut the journal short and resume, so
 * the steps in each test depend on their order.
 */
#include "../support/CommandRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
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
// These paths are wrapped in ShellQuote wherever they enter a command line, since RunCommand takes
// all its arguments as one string.
const std::string Idler = Fixtures + "idler.zrb";
const std::string Quitter = Fixtures + "quitter.zrb";
const std::string Broken = Fixtures + "broken.zrb";
// Coin against itself: a fair game of a few cycles, with ties.
const std::string Coins = ShellQuote(Fixtures + "coin.zrb") + " " + ShellQuote(Fixtures + "coin.zrb");
// Tests run in the program directory, beside the shipped samples.
const std::string Samples = "Programs/sniper.zrb Programs/hydra.zrb Programs/wanderer.zrb";

// "name: value" lines, in order; a line without ": " gives an empty name.
std::vector<std::pair<std::string, std::string>> NamedLines(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first ": " only, so "robot steps/s: 1234" gives ("robot steps/s", "1234"),
        // and any later ": " stays in the value.
        const size_t colon = line.find(": ");
        lines.emplace_back(colon == std::string::npos ? std::pair<std::string, std::string>{"", line}
                                                      : std::pair{line.substr(0, colon), line.substr(colon + 2)});
    }
    return lines;
}

std::string FirstLines(const std::string& text, int count)
{
    size_t end = 0;
    // Each find moves end just past the next newline. For "a\nb\nc" with count 2, end becomes 4
    // and the result is "a\nb\n", newlines kept.
    for (int line = 0; line < count; ++line)
        end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

bool IsDecimal(const std::string& text)
{
    // Digits only, so a sign, a space or a trailing newline makes it false.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

TEST(TournamentCommand, SameSeedSameJsonForEveryNumberOfJobs)
{
    const std::string args = "tournament " + Samples + " --each-vs-all --count 2 --seed 99 --max-cycles 5000 --json";
    // The same seed with one job and with two jobs must give identical standard output, and
    // standard error holds only the seed line.
    const auto one = RunCommand(Zandrel, args + " --jobs 1");
    const auto two = RunCommand(Zandrel, args + " --jobs 2");
    ASSERT_EQ(one.ExitCode, 0) << one.Err;
    ASSERT_EQ(two.ExitCode, 0) << two.Err;
    EXPECT_EQ(one.Out, two.Out);
    EXPECT_EQ(one.Err, "seed: 99\n");

    const auto json = nlohmann::json::parse(one.Out);
    // Three programs played each against each give three pairings, the last being programs 1 and
    // 2.
    ASSERT_EQ(json["pairings"].size(), 3u);
    EXPECT_EQ(json["pairings"][2]["first"], 1);
    EXPECT_EQ(json["pairings"][2]["second"], 2);
    ASSERT_EQ(json["programs"].size(), 3u);
    EXPECT_EQ(json["programs"][0]["name"], "Sniper");
    EXPECT_EQ(json["programs"][0]["file"], "Programs/sniper.zrb");
    for (const auto& program : json["programs"]) {
        // The score is 3 per win and 1 per tie; Elo and its error may be null, as happens with a
        // rate of 0 or 1.
        EXPECT_EQ(program["score"], 3 * program["wins"].get<int>() + program["ties"].get<int>());
        EXPECT_TRUE(program["elo"].is_number() || program["elo"].is_null());
        EXPECT_TRUE(program["elo_error"].is_number() || program["elo_error"].is_null());
    }
    // Simulations in number order, pass after pass; their results add up to the pairings'.
    ASSERT_EQ(json["simulations"].size(), 6u);
    std::vector<int> wins(3);
    // With --count 2 the three pairings are played twice, so simulation k + 1 belongs to pairing k
    // % 3; for example, simulation 4 is pairing 0 again.
    for (size_t k = 0; k < 6; ++k) {
        const auto& simulation = json["simulations"][k];
        EXPECT_EQ(simulation["number"], k + 1);
        EXPECT_EQ(simulation["first"], json["pairings"][k % 3]["first"]);
        EXPECT_EQ(simulation["second"], json["pairings"][k % 3]["second"]);
        EXPECT_GT(simulation["cycles"].get<int>(), 0);
        EXPECT_LE(simulation["cycles"].get<int>(), 5000);
        // A winner is named by the field of its side, so simulation["first"] holds the program
        // index to credit; ties and other results add nothing.
        const std::string result = simulation["result"];
        if (result == "first" || result == "second")
            ++wins[simulation[result].get<size_t>()];
    }
    for (size_t p = 0; p < 3; ++p)
        EXPECT_EQ(wins[p], json["programs"][p]["wins"]);
}

TEST(TournamentCommand, EloOfTheJsonFollowsTheScoreRate)
{
    const auto result = RunCommand(Zandrel, "tournament " + ShellQuote(Idler) + " " + ShellQuote(Quitter) + " " + Coins +
                                                " --each-vs-all --count 4 --seed 8 --max-cycles 200 --json");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto json = nlohmann::json::parse(result.Out);
    for (const auto& program : json["programs"]) {
        const double games = program["wins"].get<double>() + program["losses"].get<double>() + program["ties"].get<double>();
        // A tie counts as half a win, and the expected Elo inverts the logistic curve: a rate of
        // 0.75 gives -400 * log10(1/3) = +190.85.
        const double rate = (program["wins"].get<double>() + program["ties"].get<double>() / 2) / games;
        if (rate == 0 || rate == 1)
            EXPECT_TRUE(program["elo"].is_null()) << program;
        else
            EXPECT_NEAR(program["elo"].get<double>(), -400 * std::log10(1 / rate - 1), 1e-9) << program;
    }
    EXPECT_TRUE(json["programs"][1]["elo"].is_null()); // Quitter loses every game: no finite Elo
    // Without --sprt the JSON has no sprt key at all.
    EXPECT_EQ(json.find("sprt"), json.end());
}

TEST(TournamentCommand, TextIsTheReportAndTheResultsFileIsTheWindows)
{
    const auto path = std::filesystem::path(ScratchFile("tour.txt"));
    // With no schedule flag only pairings of the first program are played: Idler against Quitter,
    // and Idler against the second Idler.
    const auto result = RunCommand(Zandrel, "tournament " + ShellQuote(Idler) + " " + ShellQuote(Quitter) + " " +
                                                ShellQuote(Idler) + " --count 3 --max-cycles 100 --seed 1 --results " +
                                                ShellQuote(path.string()));
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // The results file uses CRLF lines and pads each name with dots, so the opponent or result
    // starts at the same column. "Idler" takes 5 + 1 + 53 = 59 characters before " Quitter", and
    // both 5 + 1 + 54 and 7 + 1 + 52 reach 60 before the totals.
    const std::string expected = "Simulations\r\n-----------\r\n"
                                 "Idler" + std::string(" ") + std::string(53, '.') + " Quitter\r\n"
                                 "Idler" + std::string(" ") + std::string(53, '.') + " Idler\r\n"
                                 "\r\nPrograms\r\n--------\r\n"
                                 "Idler" + std::string(" ") + std::string(54, '.') + "3:0:0  (9)\r\n"
                                 "Quitter" + std::string(" ") + std::string(52, '.') + "0:3:0  (0)\r\n"
                                 "Idler" + std::string(" ") + std::string(54, '.') + "0:0:0  (0)\r\n";
    EXPECT_EQ(ReadWholeFile(path), expected);
    std::filesystem::remove(path);
    // Standard output uses plain newlines. The cell of Quitter against the second Idler is blank
    // because they never met. The Idler pair shows 0:0:0 because its three simulations added no
    // win, loss or tie. A program with no counted game shows - for rate and Elo.
    EXPECT_EQ(result.Out, "Cross table (wins:losses:ties of the row program against the column program)\n"
                          "\n"
                          "            1      2      3\n"
                          "1  Idler    -      3:0:0  0:0:0\n"
                          "2  Quitter  0:3:0  -\n"
                          "3  Idler    0:0:0         -\n"
                          "\n"
                          "Ranking (score: 3 per win, 1 per tie; rate: a tie is half a win; Elo difference to the "
                          "opponents met, with its 95 % interval)\n"
                          "\n"
                          "Rank  Program  W:L:T  Score     Rate   Elo  95 %\n"
                          "   1  Idler    3:0:0      9  100.0 %  +inf\n"
                          "   2  Quitter  0:3:0      0    0.0 %  -inf\n"
                          "   3  Idler    0:0:0      0        -     -\n");
}

TEST(TournamentCommand, PrintsTheClockSeedSoThatTheRunCanBeRepeated)
{
    const std::string args = "tournament " + Samples + " --count 1 --max-cycles 3000";
    // Without --seed the run picks a seed and prints it to standard error as its only line.
    const auto first = RunCommand(Zandrel, args);
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    const auto seed = NamedLines(first.Err);
    ASSERT_EQ(seed.size(), 1u) << first.Err;
    ASSERT_EQ(seed[0].first, "seed");
    ASSERT_TRUE(IsDecimal(seed[0].second)) << first.Err;
    // Passing the printed seed back must reproduce the standard output exactly.
    const auto again = RunCommand(Zandrel, args + " --seed " + seed[0].second);
    EXPECT_EQ(again.Out, first.Out);
}

TEST(TournamentCommand, AProgramThatDoesNotAssembleIsLeftOut)
{
    const auto result = RunCommand(Zandrel, "tournament " + ShellQuote(Idler) + " " + ShellQuote(Broken) + " " +
                                                ShellQuote(Quitter) + " --count 1 --seed 3 --max-cycles 100");
    // The broken program is reported with its error line and exit code 1, yet the other two still
    // play, numbered 1 and 2 without it.
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_NE(result.Err.find("The program\n" + Broken + "\n\ncould not be added due to an assembly error in line 7: \n"),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Out.find("1  Idler    -      1:0:0\n"), std::string::npos) << result.Out;
    EXPECT_EQ(result.Out.find("Broken"), std::string::npos);
}

TEST(TournamentCommand, RefusedInput)
{
    struct TCase {
        std::string Args;
        int ExitCode;
        std::string ErrorPart;
    };
    // Exit code 1 marks a problem with the inputs themselves, such as too few programs left after
    // assembly or an option file that cannot be opened. Exit code 2 marks a command line refused
    // outright. No case may write anything to standard output.
    const std::vector<TCase> cases = {
        {ShellQuote(Idler), 1, "at least two programs"},
        {ShellQuote(Idler) + " " + ShellQuote(Broken), 1, "at least two programs"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --options /no/such.zco", 1, "Cannot open file /no/such.zco"},
        {"", 2, "PROGRAM"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --each-vs-all --first-vs-all", 2, "excludes"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --count 0", 2, "count"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --jobs 0", 2, "jobs"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " " + ShellQuote(Idler) + " --sprt 0,10", 2, "two programs"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --sprt 10,0", 2, "ELO0 must be below ELO1"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --sprt 0,10,0.5,0.5", 2, "ALPHA and BETA"},
        {ShellQuote(Idler) + " " + ShellQuote(Quitter) + " --sprt 0,ten", 2, "\"ten\" is not a number"},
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
    // This is the full journal of the uninterrupted run; its size is compared again after
    // resuming.
    const std::string full = ReadWholeFile(journal);
    // naming lines, three programs, two outcomes
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << FirstLines(full, 3 + 3 + 2) << "sim 6";

    // Resuming without --seed takes the journal's seed 5 and reports it. With two jobs it finishes
    // with the same output and rewrites the journal to its original length.
    const auto resumed = RunCommand(Zandrel, args + " --resume --jobs 2");
    ASSERT_EQ(resumed.ExitCode, 0) << resumed.Err;
    EXPECT_EQ(resumed.Err, "seed: 5\n");
    EXPECT_EQ(resumed.Out, whole.Out);
    EXPECT_EQ(ReadWholeFile(journal).size(), full.size());

    // The journal is whole again at this point, so resuming it with seed 6 is refused with exit
    // code 1.
    const auto other = RunCommand(Zandrel, args + " --resume --seed 6");
    EXPECT_EQ(other.ExitCode, 1);
    EXPECT_NE(other.Err.find("belongs to another run"), std::string::npos) << other.Err;
    std::filesystem::remove(journal);

    // Giving --resume without --journal is a usage error.
    EXPECT_EQ(RunCommand(Zandrel, "tournament " + Samples + " --resume").ExitCode, 2);
}

// The number of H1 acceptances over 40 fixed seeds, each run until the test decides.
TEST(TournamentSprt, AProgramAgainstItselfRarelyAcceptsH1)
{
    int accepted = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        // The count of 100000 only caps the run; each seed must end in a decision, not "none".
        const auto result = RunCommand(Zandrel, "tournament " + Coins + " --sprt 0,50 --count 100000 --jobs 2 --json --seed " +
                                                    std::to_string(seed));
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const auto sprt = nlohmann::json::parse(result.Out)["sprt"];
        ASSERT_NE(sprt["result"], "none") << seed;
        accepted += sprt["result"] == "H1";
    }
    // Alpha 5 %: 2 of 40 expected; 7 or more happens by chance three times in a thousand.
    EXPECT_LE(accepted, 6);
}

TEST(TournamentSprt, AClearlyStrongerProgramIsAcceptedEarly)
{
    // Idler wins every game against Quitter, so the test decides after 23 of the 1000 allowed
    // simulations.
    const auto result = RunCommand(Zandrel, "tournament " + ShellQuote(Idler) + " " + ShellQuote(Quitter) +
                                                " --sprt 0,50 --count 1000 --seed 4 --jobs 2 --max-cycles 100");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    // Every win adds ln(0.5715 / 0.5) = 0.1336: 22 make 2.939, the 23rd passes ln 19 = 2.944.
    EXPECT_NE(result.Out.find("1  Idler    -       23:0:0\n"), std::string::npos) << result.Out;
    // The report ends with this line: 23 * 0.1336 gives LLR 3.07, and the bounds are -+ ln 19 for
    // alpha and beta of 0.05.
    const std::string last = "SPRT: H1 accepted  LLR 3.07  bounds -2.94 2.94  Elo0 0  Elo1 50  23 simulations\n";
    ASSERT_GE(result.Out.size(), last.size());
    EXPECT_EQ(result.Out.substr(result.Out.size() - last.size()), last);

    // Without --jobs and --max-cycles the JSON run still stops at 23 simulations and lists only
    // those.
    const auto json = nlohmann::json::parse(RunCommand(Zandrel, "tournament " + ShellQuote(Idler) + " " +
                                                                     ShellQuote(Quitter) +
                                                                     " --sprt 0,50 --count 1000 --seed 4 --json")
                                                .Out);
    EXPECT_EQ(json["sprt"]["result"], "H1");
    EXPECT_EQ(json["sprt"]["simulations"], 23);
    EXPECT_NEAR(json["sprt"]["upper"].get<double>(), std::log(19.0), 1e-12);
    EXPECT_EQ(json["simulations"].size(), 23u);
}

TEST(TournamentSprt, SameSeedSameDecisionForEveryNumberOfJobs)
{
    for (const std::string& output : {std::string(), std::string(" --json")}) {
        // Both the text report and the JSON must match between one and two jobs. Coin against
        // itself with Elo0 -20 and Elo1 20 must end with H0 for seed 12.
        const std::string args = "tournament " + Coins + " --sprt -20,20 --count 5000 --seed 12" + output;
        const auto one = RunCommand(Zandrel, args + " --jobs 1");
        const auto two = RunCommand(Zandrel, args + " --jobs 2");
        ASSERT_EQ(one.ExitCode, 0) << one.Err;
        EXPECT_EQ(one.Out, two.Out);
        EXPECT_NE(one.Out.find("H0"), std::string::npos) << one.Out;
    }
}

// A journal of a sequential test holds outcomes beyond its decision when threads
// played ahead; resuming reaches the same decision from the same outcomes.
TEST(TournamentSprt, ResumesFromItsJournal)
{
    const std::string journal = ScratchFile("sprt-journal.txt");
    const std::string args = "tournament " + Coins + " --sprt -20,20 --count 5000 --json --jobs 2 --journal " +
                             ShellQuote(journal);
    const auto whole = RunCommand(Zandrel, args + " --seed 12");
    ASSERT_EQ(whole.ExitCode, 0) << whole.Err;
    // The naming lines (seed, schedule, options, two programs, contents) and ten outcomes.
    const std::string kept = FirstLines(ReadWholeFile(journal), 6 + 10);
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << kept;

    // Resuming from the cut journal with two jobs and no --seed must give the same output as the
    // whole run.
    const auto resumed = RunCommand(Zandrel, args + " --resume");
    ASSERT_EQ(resumed.ExitCode, 0) << resumed.Err;
    EXPECT_EQ(resumed.Out, whole.Out);
    std::filesystem::remove(journal);
}

// The signature of the fixed workload changes only when the engine's behaviour (or a
// shipped sample) changes. If a change of behaviour is intended, record the new one.
TEST(BenchCommand, PrintsItsFourLinesAndThePinnedSignature)
{
    // The first three lines are pinned to fixed values; the rate depends on the machine, so only
    // its form is checked.
    const auto result = RunCommand(Zandrel, "bench --jobs 2");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto lines = NamedLines(result.Out);
    ASSERT_EQ(lines.size(), 4u) << result.Out;
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"cycles", "470273"}));
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"robot steps", "73756916"}));
    EXPECT_EQ(lines[2], (std::pair<std::string, std::string>{"signature", "70884acf2ff72f65"}));
    EXPECT_EQ(lines[3].first, "robot steps/s");
    EXPECT_TRUE(IsDecimal(lines[3].second)) << result.Out;
    // The output must end with a newline after the fourth line.
    EXPECT_EQ(result.Out.back(), '\n');
}

} // namespace
} // namespace zandrel
