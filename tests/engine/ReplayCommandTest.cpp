// `zandrel run --record` and `zandrel replay` as users and scripts meet them: a replay
// prints what its run printed, needs nothing else on disk, and refuses files it cannot
// trust or games the engine no longer plays the same.
#include "../support/CommandRunner.h"
#include "engine/Replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace zandrel {
namespace {

using test::TCommandResult;
using test::ShellQuote;

// Fixture for commands run in a fresh scratch folder per test, so the relative file names the
// tests write, record and replay all resolve inside it.
class ReplayCommandTest : public testing::Test {
protected:
    // Writes the file into the scratch folder, which is also the folder each command is run from.
    void Write(const std::string& name, const std::string& text) const { Scratch.Write(name, text); }
    // Absolute path of a scratch file, for the in-process replay functions that do not run from
    // the folder.
    std::string Path(const std::string& name) const { return Scratch.File(name).string(); }

    // zandrel in the test's folder: "run ...", "replay ...".
    TCommandResult Zandrel(const std::string& arguments) const
    {
        // The shell prefix changes into the scratch folder before the program starts; quoting
        // keeps the command whole when the folder path holds spaces or shell characters.
        return test::RunCommand(test::BuiltProgram("zandrel"), arguments,
                                "cd " + ShellQuote(Folder.string()) + " &&");
    }

    // Runs, recording to game.zrp, and checks the replay prints the same with every
    // combination of output flags.
    void ExpectReplayEqualsRun(const std::string& runArguments, const std::vector<std::string>& removeBefore = {})
    {
        // The recording run prints every output kind at once, so its output is the reference for
        // the replay with the same flags.
        const TCommandResult recorded = Zandrel("run " + runArguments + " --json --events --dump --record game.zrp");
        ASSERT_EQ(recorded.ExitCode, 0) << runArguments << "\n" << recorded.Err;
        // The run that gives the text-only reference happens before any file is removed, because
        // it still needs the programs on disk.
        const TCommandResult text = Zandrel("run " + runArguments + " --events");
        // Removing inputs after recording shows that the replay reads everything it needs from
        // game.zrp alone.
        for (const std::string& file : removeBefore)
            std::filesystem::remove(Folder / file);
        // Same flags as the recording run, so the outputs can be compared byte for byte.
        const TCommandResult replayed = Zandrel("replay game.zrp --json --events --dump");
        EXPECT_EQ(replayed.ExitCode, 0) << replayed.Err;
        EXPECT_EQ(replayed.Out, recorded.Out) << runArguments;
        // A run seeded from the clock plays another game each time.
        if (removeBefore.empty() && runArguments.find("--seed") != std::string::npos) {
            EXPECT_EQ(Zandrel("replay game.zrp --events").Out, text.Out) << runArguments;
        }
    }

    // Declared before Folder so it is constructed first; Folder binds to one of its members.
    test::TScratchDir Scratch;
    // A reference into Scratch, valid for the fixture's whole lifetime.
    const std::filesystem::path& Folder = Scratch.Path;
};

// A program of random instructions that assemble under the default option set:
// scans, transfers, creation, movement, arithmetic, random draws and jumps.
std::string GeneratedProgram(std::mt19937& random, int number)
{
    // Placeholders {J}, {T} and {N} are filled with random numbers; "die" is the last entry so
    // that the first line can leave it out.
    const std::vector<std::string> lines = {
        "scan #1",         "comp #1, 1",      "comp #1, 2",   "jump {J}",        "turn {T}",
        "move",            "trans 1, 1",      "trans 2, 1",   "set #2, {N}",     "add #2, {N}",
        "random #3, 0, {N}", "create 2, 2, 0", "set %active, 1", "sub #3, 1",   "sleep #3",
        "set #1, $time",   "lcomp #2, {N}",   "bjump 2, 1",   "die"};
    // The name line comes first, then the bank header.
    std::string program = "name Generated" + std::to_string(number) + "\nbank Main\n";
    // Between 4 and 15 instructions in the Main bank.
    const int length = 4 + static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) {
        // For the first line the modulus is one less, so index 18 ("die") cannot be drawn and the
        // robot does not end at once; for example, with 19 entries the first draw is taken mod 18.
        std::string line = lines[random() % (lines.size() - (i == 0 ? 1 : 0))];
        // Replaces only the first occurrence of the key; no line in the pool holds more than one
        // placeholder.
        const auto replace = [&](const std::string& key, int value) {
            if (const size_t at = line.find(key); at != std::string::npos)
                line.replace(at, key.size(), std::to_string(value));
        };
        // All three draws are made for every line, even one with no placeholder, so the number
        // stream moves the same way whatever line was chosen. Jump offsets fall in -3..3, turns in
        // 0..1 and numbers in 0..19.
        replace("{J}", static_cast<int>(random() % 7) - 3);
        replace("{T}", static_cast<int>(random() % 2));
        replace("{N}", static_cast<int>(random() % 20));
        program += line + "\n";
    }
    // Every program gets the same fixed second bank, so trans 1, 1 and bjump have a bank to refer
    // to.
    return program + "bank Second\ntrans 1, 1\nturn 1\n";
}

TEST_F(ReplayCommandTest, ReplayOfGeneratedGamesPrintsWhatTheirRunPrinted)
{
    // A fixed generator seed gives the same twelve games on every test run.
    std::mt19937 random(20);
    for (int game = 0; game < 12; ++game) {
        Write("p1.zrb", GeneratedProgram(random, 1));
        Write("p2.zrb", GeneratedProgram(random, 2));
        Write("p3.zrb", GeneratedProgram(random, 3));
        // Game 0 gets seed 0, game 1 seed 7919, and so on.
        const std::string seed = " --seed " + std::to_string(game * 7919);
        // p2.zrb is removed before this replay only; the next game writes it again.
        ExpectReplayEqualsRun("p1.zrb p2.zrb p3.zrb --max-cycles 3500" + seed, {"p2.zrb"});
        // The second game uses an exact cycle count and does not need p2.zrb.
        ExpectReplayEqualsRun("p3.zrb p1.zrb --cycles 2100" + seed);
    }
}

TEST_F(ReplayCommandTest, ReplayOfSampleGamesPrintsWhatTheirRunPrinted)
{
    // The sample program and option set folders are found next to the built programs.
    const std::string programs = test::BuiltProgram("Programs");
    const std::string options = test::BuiltProgram("OptionSets");
    const std::vector<std::string> games = {
        "{P}/breeder.zrb {P}/assassin.zrb --seed 1 --max-cycles 6000",
        "{P}/hydra.zrb {P}/sniper.zrb {P}/wanderer.zrb --seed 2 --max-cycles 4000 --options {O}/Tournament.zco",
        "{P}/vampire.zrb {P}/sentinel.zrb --seed 3 --cycles 1000 --options {O}/MobileMayhem.zco",
        "{P}/macro.zrb {P}/breeder.zrb --seed 4 --max-cycles 3000 --options {O}/Classic.zco",
    };
    // Taken by value so the placeholders can be replaced in this copy.
    for (std::string game : games) {
        // Each search starts again from the front, so every {P} is replaced, however many the game
        // holds.
        for (size_t at = game.find("{P}"); at != std::string::npos; at = game.find("{P}"))
            game.replace(at, 3, ShellQuote(programs));
        for (size_t at = game.find("{O}"); at != std::string::npos; at = game.find("{O}"))
            game.replace(at, 3, ShellQuote(options));
        ExpectReplayEqualsRun(game);
    }
}

TEST_F(ReplayCommandTest, StartPositionsAndTheClockSeedAreKept)
{
    Write("a.zrb", "name Scanner\nbank Main\nturn 1\nscan #1\ncomp #1, 1\njump -3\ntrans 1, 1\njump -5\n");
    Write("b.zrb", "name Breeder\nbank Main\ncreate 2, 1, 0\ntrans 1, 1\nset %active, 1\nturn 1\n");
    Write("start.rsp", "a.zrb,3,4,1\nb.zrb,10,11,2\n");
    // With no --seed, the text-only comparison is skipped, but the replay must still match the
    // recorded output, so the clock seed has to be stored in the file.
    ExpectReplayEqualsRun("a.zrb b.zrb --cycles 1500"); // seeded from the clock
    // The programs are named only in the positions file; all three files are gone before the
    // replay runs.
    ExpectReplayEqualsRun("--positions start.rsp --seed 9 --max-cycles 2500", {"a.zrb", "b.zrb", "start.rsp"});
}

TEST_F(ReplayCommandTest, CyclesStopTheReplayWhereARunWithThatLimitStops)
{
    Write("a.zrb", "name Breeder\nbank Main\ncreate 2, 1, 0\ntrans 1, 1\nset %active, 1\nturn 1\n");
    Write("b.zrb", "name Sitter\nbank Main\nrandom #2, 1, 10\nsleep #2\nturn 0\n");
    // The recording reaches at most 4000 cycles; each limit below lies inside it.
    ASSERT_EQ(Zandrel("run a.zrb b.zrb --seed 5 --max-cycles 4000 --record game.zrp").ExitCode, 0);
    // A replay cut at each count, including 0, must print what a fresh run with that maximum
    // prints.
    for (const std::string cycles : {"0", "1", "999", "1000", "2345"})
        EXPECT_EQ(Zandrel("replay game.zrp --json --dump --cycles " + cycles).Out,
                  Zandrel("run a.zrb b.zrb --seed 5 --json --dump --max-cycles " + cycles).Out)
            << cycles;
    // A limit past the recording's end stops where the recording ended.
    EXPECT_EQ(Zandrel("replay game.zrp --json --cycles 99999").Out,
              Zandrel("run a.zrb b.zrb --seed 5 --json --max-cycles 4000").Out);
}

TEST_F(ReplayCommandTest, AChangedByteIsRefusedAsDamaged)
{
    Write("a.zrb", "name Turner\nbank Main\nturn 1\n");
    ASSERT_EQ(Zandrel("run a.zrb a.zrb --seed 1 --cycles 3000 --record game.zrp").ExitCode, 0);
    const std::string bytes = test::ReadWholeFile(Folder / "game.zrp");
    // Positions early, in the middle, near the end and at the very last byte; each copy flips bit
    // 4 of one byte.
    for (const size_t at : {size_t{40}, bytes.size() / 2, bytes.size() - 20, bytes.size() - 1}) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        Write("changed.zrp", changed);
        const TCommandResult result = Zandrel("replay changed.zrp");
        EXPECT_EQ(result.ExitCode, 1) << at;
        // Nothing is printed before the file is refused.
        EXPECT_EQ(result.Out, "") << at;
        EXPECT_NE(result.Err.find("changed.zrp is damaged"), std::string::npos) << at << ": " << result.Err;
    }
}

TEST_F(ReplayCommandTest, RefusedFilesSayWhy)
{
    Write("a.zrb", "name Turner\nbank Main\nturn 1\n");
    ASSERT_EQ(Zandrel("run a.zrb --seed 1 --cycles 10 --record game.zrp").ExitCode, 0);
    const std::string bytes = test::ReadWholeFile(Folder / "game.zrp");
    // Dropping the last five bytes gives a file that starts as a replay but ends too soon.
    Write("cut.zrp", bytes.substr(0, bytes.size() - 5));
    Write("text.zrp", "name Turner\nbank Main\n");
    Write("empty.zrp", "");
    // A folder with a replay's name must fail to open like a missing file.
    std::filesystem::create_directory(Folder / "folder.zrp");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cut.zrp", "cut.zrp is damaged: it is cut short"},
        {"text.zrp", "text.zrp is not a Zandrel replay"},
        {"empty.zrp", "empty.zrp is not a Zandrel replay"},
        {"missing.zrp", "Cannot open file missing.zrp"},
        {"folder.zrp", "Cannot open file folder.zrp"},
    };
    for (const auto& [file, message] : cases) {
        const TCommandResult result = Zandrel("replay " + file);
        EXPECT_EQ(result.ExitCode, 1) << file;
        // Only the start of the message is fixed; it may go on with detail.
        EXPECT_EQ(result.Err.substr(0, message.size()), message) << result.Err;
    }
    // A missing argument exits with 2, unlike a bad file, which exits with 1.
    EXPECT_EQ(Zandrel("replay").ExitCode, 2);
    const TCommandResult unwritable = Zandrel("run a.zrb --seed 1 --cycles 10 --record no/such/folder/game.zrp");
    EXPECT_EQ(unwritable.ExitCode, 1);
    // Recording to a folder that does not exist fails before anything is written.
    EXPECT_NE(unwritable.Err.find("Cannot create file no/such/folder/game.zrp"), std::string::npos);
}

TEST_F(ReplayCommandTest, ACheckpointThatNoLongerMatchesTellsWhereTheGameDiverges)
{
    Write("a.zrb", "name Breeder\nbank Main\ncreate 2, 1, 0\ntrans 1, 1\nset %active, 1\nturn 1\n");
    ASSERT_EQ(Zandrel("run a.zrb a.zrb --seed 3 --cycles 4500 --record game.zrp").ExitCode, 0);
    const std::vector<std::pair<size_t, std::string>> cases = {
        {0, "0"}, {3, "3000"}, {5, "4500"}};
    for (const auto& [checkpoint, cycle] : cases) {
        // Each case starts again from the untouched recording, so only one checkpoint is wrong at
        // a time.
        TReplay replay = ReadReplay(Path("game.zrp"));
        // Flipping the lowest bit is enough to make that checkpoint's signature disagree with the
        // replayed game.
        replay.Checkpoints.at(checkpoint).Signature ^= 1;
        SaveReplay(replay, Path("changed.zrp"));
        const TCommandResult result = Zandrel("replay changed.zrp --json");
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Out, "");
        // The whole error output is fixed: one line and nothing more.
        EXPECT_EQ(result.Err, "replay diverges at cycle " + cycle + "\n");
    }
    // Stopping before the changed checkpoint shows the game up to there.
    EXPECT_EQ(Zandrel("replay changed.zrp --cycles 4000").ExitCode, 0);
}

} // namespace
} // namespace zandrel
