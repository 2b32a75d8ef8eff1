// `zandrel tournament ... --record-sim K FILE`: simulation K alone, as the whole run
// plays it, kept as a replay.
#include "../support/CommandRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

namespace zandrel {
namespace {

using test::RunCommand;

// Path of the zandrel program built with the tests, run as a separate process.
const std::string Zandrel = test::BuiltProgram("zandrel");
// Tests run in the program directory, beside the shipped samples.
const std::string Tournament = "tournament Programs/sniper.zrb Programs/hydra.zrb Programs/breeder.zrb --each-vs-all "
                        "--count 2 --seed 99 --max-cycles 5000 --options OptionSets/Tournament.zco";

// "sim NUMBER RESULT" lines of a journal, by number.
std::map<int, int> JournalOutcomes(const std::string& path)
{
    std::map<int, int> outcomes;
    std::ifstream in(path);
    // Every word is read, so header words are skipped and only a "sim" token starts a record. A
    // third cycles field is read as an ordinary word that is not "sim".
    for (std::string word; in >> word;)
        if (word == "sim") {
            int number = 0;
            int result = 0;
            in >> number >> result;
            // If one number appears twice, the later line wins.
            outcomes[number] = result;
        }
    return outcomes;
}

TEST(RecordSimCommand, EachRecordedSimulationEndsAsTheJournalRecordsIt)
{
    const std::string journal = test::ScratchFile("record-sim-journal.txt");
    // The same arguments are used for the journal run and every --record-sim run below, so both
    // use the same seed and simulation numbers.
    ASSERT_EQ(RunCommand(Zandrel, Tournament + " --journal " + journal).ExitCode, 0);
    const std::map<int, int> outcomes = JournalOutcomes(journal);
    // Three programs each against all make three pairings; two passes make six simulations, each
    // with a line.
    ASSERT_EQ(outcomes.size(), 6u);
    // Journal result codes and the words the JSON output uses for them.
    const std::map<int, std::string> names = {{0, "first"}, {1, "second"}, {-1, "tie"}, {-2, "none"}};
    const std::string replay = test::ScratchFile("record-sim.zrp");
    for (const auto& [number, result] : outcomes) {
        const auto recorded =
            RunCommand(Zandrel, Tournament + " --record-sim " + std::to_string(number) + " " + replay + " --json");
        ASSERT_EQ(recorded.ExitCode, 0) << recorded.Err;
        const nlohmann::json simulation = nlohmann::json::parse(recorded.Out);
        EXPECT_EQ(simulation["number"], number);
        // The recorded simulation alone must end exactly as it ended inside the whole run.
        EXPECT_EQ(simulation["result"], names.at(result)) << number;
        const auto replayed = RunCommand(Zandrel, "replay " + replay + " --json");
        ASSERT_EQ(replayed.ExitCode, 0) << replayed.Err;
        const nlohmann::json game = nlohmann::json::parse(replayed.Out);
        // The replay must end after the same number of cycles, with the same program file first.
        EXPECT_EQ(game["cycles"], simulation["cycles"]);
        EXPECT_EQ(game["programs"][0]["file"], simulation["first"]);
        // Only a first or second win carries a winner index; a tie or no outcome has nothing to
        // compare.
        if (result >= 0) {
            EXPECT_EQ(game["winner"], result) << number;
        }
    }
    std::filesystem::remove(journal);
    std::filesystem::remove(replay);
}

TEST(RecordSimCommand, ASimulationTheRunDoesNotHaveIsRefused)
{
    const std::string replay = test::ScratchFile("record-sim-none.zrp");
    // 7 is one past the six simulations of this run.
    const auto beyond = RunCommand(Zandrel, Tournament + " --record-sim 7 " + replay);
    EXPECT_EQ(beyond.ExitCode, 1);
    EXPECT_NE(beyond.Err.find("simulation 7 is not part of the tournament: its simulations are numbered 1 to 6"),
              std::string::npos)
        << beyond.Err;
    // A refused request leaves no replay file behind.
    EXPECT_FALSE(std::filesystem::exists(replay));
    // Without --seed the exit code is 2, apart from the 1 for a simulation out of range.
    EXPECT_EQ(RunCommand(Zandrel, "tournament Programs/sniper.zrb Programs/hydra.zrb --record-sim 1 " + replay).ExitCode,
              2); // without --seed it would record a game no one can name
}

} // namespace
} // namespace zandrel
