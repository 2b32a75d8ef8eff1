// `zandrel run` as scripts use it: exit codes, the JSON report and its repeatability.
#include "../support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// The exit code is -1 when the process did not exit normally, for example when a signal ended it.
// No expected code in these tests is -1, so such a run always fails them.
struct TOutcome {
    int ExitCode;
    std::string Output;
};

// Each test gets its own scratch folder. The constructor writes two programs into it before the
// test body runs. The tests run the built binary through a shell rather than calling the engine
// directly.
class RunCommandTest : public testing::Test {
protected:
    RunCommandTest()
    {
        // Hunter's name is checked in the report. Sitter sleeps for a random length, so the seed
        // changes the course of a game that includes b.zrb.
        Write("a.zrb", "name Hunter\nbank Main\nscan #1\ncomp #1, 1\njump 3\nturn 1\njump -4\ntrans 1, 1\njump -6\n");
        Write("b.zrb", "name Sitter\nbank Main\nrandom #2, 1, 10\nsleep #2\nturn 0\n");
    }
    void Write(const std::string& name, const std::string& text) { Folder.Write(name, text); }

    // Runs zandrel in the test's folder; standard error is left out of the output.
    TOutcome Zandrel(const std::string& arguments) const
    {
        // Changing into the folder lets relative file names in the arguments resolve there. The
        // arguments are pasted in unquoted, so the shell splits them into words, and an empty
        // string runs "run" with no arguments. Discarding standard error keeps the output
        // parseable as JSON.
        const std::string command =
            "cd '" + Folder.Path.string() + "' && '" ZANDREL_BIN_DIR "/zandrel' run " + arguments + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[4096];
        // The loop reads until fread returns 0, at end of output. Chunks are appended with their
        // exact length, so output without a terminating zero is kept whole.
        for (size_t read = 0; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, read);
        const int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    zandrel::test::TScratchDir Folder;
};

// Two runs with seed 5 must print byte-identical reports, while seed 6 must differ. The difference
// relies on the random sleep in b.zrb. With --dump each robot lists 20 variables.
TEST_F(RunCommandTest, SameSeedGivesTheSameReport)
{
    const TOutcome first = Zandrel("a.zrb b.zrb --seed 5 --cycles 2000 --json --events --dump");
    ASSERT_EQ(first.ExitCode, 0);
    EXPECT_EQ(Zandrel("a.zrb b.zrb --seed 5 --cycles 2000 --json --events --dump").Output, first.Output);
    const nlohmann::json report = nlohmann::json::parse(first.Output);
    EXPECT_EQ(report["cycles"], 2000);
    EXPECT_EQ(report["programs"][0]["name"], "Hunter");
    EXPECT_EQ(report["programs"][1]["file"], "b.zrb");
    EXPECT_TRUE(report.contains("events"));
    EXPECT_EQ(report["robots"][0]["vars"].size(), 20u);
    EXPECT_NE(Zandrel("a.zrb b.zrb --seed 6 --cycles 2000 --json --events --dump").Output, first.Output);
}

// b.zrb is program 0, and die.zrb's robot dies early, so the game ends at cycle 2 with program 0
// as winner. With --max-cycles and no winner by cycle 50, the outcome is "limit" and the winner is
// null.
TEST_F(RunCommandTest, RunEndsAtTheFirstEndUnlessCyclesAreGiven)
{
    Write("die.zrb", "bank Main\ndie\n");
    const nlohmann::json ended = nlohmann::json::parse(Zandrel("b.zrb die.zrb --seed 1 --json").Output);
    EXPECT_EQ(ended["cycles"], 2);
    EXPECT_EQ(ended["outcome"], "win");
    EXPECT_EQ(ended["winner"], 0);
    EXPECT_FALSE(ended.contains("events"));
    const nlohmann::json limited = nlohmann::json::parse(Zandrel("b.zrb a.zrb --seed 1 --max-cycles 50 --json").Output);
    EXPECT_EQ(limited["cycles"], 50);
    EXPECT_EQ(limited["outcome"], "limit");
    EXPECT_TRUE(limited["winner"].is_null());
}

// Each line of the positions file is "path,x,y,direction". With --cycles 0 the dump shows the
// robots as placed, before any step.
TEST_F(RunCommandTest, StartPositionsSetTheFirstRobots)
{
    Write("start.rsp", "a.zrb,3,4,1\nb.zrb,10,11,2\n");
    const TOutcome outcome = Zandrel("--positions start.rsp --seed 2 --cycles 0 --json --dump");
    ASSERT_EQ(outcome.ExitCode, 0);
    const nlohmann::json robots = nlohmann::json::parse(outcome.Output)["robots"];
    ASSERT_EQ(robots.size(), 2u);
    EXPECT_EQ(robots[0]["x"], 3);
    EXPECT_EQ(robots[0]["y"], 4);
    EXPECT_EQ(robots[0]["tasks"][0]["dir"], 1);
    EXPECT_EQ(robots[1]["x"], 10);
    EXPECT_EQ(robots[1]["tasks"][0]["dir"], 2);
}

// Exit code 1 stands for input that cannot be read or is refused. Exit code 2 stands for a
// malformed command line. The FIFO created here is the pipe case in the table.
TEST_F(RunCommandTest, RefusedInputExitsOneAndUsageErrorsTwo)
{
    Write("bad.zrb", "bank Main\nfoo #1\n");
    Write("bad.rsp", "a.zrb,3,4\n");
    ASSERT_EQ(::mkfifo(Folder.File("pipe.rsp").c_str(), 0600), 0);
    // Devices and pipes would be read without end.
    const std::pair<const char*, int> cases[] = {
        {"missing.zrb", 1},          {"bad.zrb", 1},
        {"/dev/zero", 1},            {"--positions pipe.rsp", 1},
        {"--positions bad.rsp", 1},  {"a.zrb --options missing.zco", 1},
        {"", 2},                     {"a.zrb --cycles x", 2},
        {"a.zrb --cycles -1", 2},    {"a.zrb --cycles 5 --max-cycles 6", 2},
        {"a.zrb --positions x.rsp", 2},
        // The cycle counter is 32 bits wide: a longer game would wrap it around.
        {"a.zrb --cycles 2147483648", 2}, {"a.zrb --max-cycles 99999999999999999999", 2}};
    // On failure the arguments are printed, so the failing case can be identified.
    for (const auto& [arguments, exitCode] : cases)
        EXPECT_EQ(Zandrel(arguments).ExitCode, exitCode) << arguments;
}

} // namespace
