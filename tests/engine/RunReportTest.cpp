// Headless runs: the recorded events, the JSON report and start position files.
#include "EngineFixture.h"
#include "engine/RunReport.h"
#include "engine/SimulationRun.h"
#include "engine/StartPositions.h"

namespace zandrel::test {
namespace {

using RunTest = EngineTest;

// The robot at (5, 5) is immobile and its Move is refused when fetched in cycle 1. That leaves
// program 0 alone and ends the run with a win in that same cycle. Parsing the expected text into
// ordered_json and dumping both sides compares content in key order, ignoring whitespace. File
// names, IDs and colours are read from Sim because the fixture chooses them.
TEST_F(RunTest, RunStopsAtTheFirstEndAndReportsIt)
{
    Load("bank Main\nsleep 1000\n", 0, 0);
    Load("bank Main\nmove\n", 5, 5);
    const TRunResult result = PlaySimulation(Sim, {});
    EXPECT_EQ(Sim.Time, 1);
    EXPECT_EQ(result.Outcome, TRunOutcome::Win);
    EXPECT_EQ(result.Winner, 0);
    // With both flags set, the report carries both the "events" list and the "robots" dump.
    const nlohmann::ordered_json report = RunReportJson(Sim, result, {true, true});
    EXPECT_EQ(report.dump(), nlohmann::ordered_json::parse(R"({"cycles":1,"outcome":"win","winner":0,"pub":0,
        "programs":[{"name":"Untitled","file":")" + Sim.Program(0).FileName + R"(","id":)" +
        std::to_string(Sim.Program(0).ID) + R"(,"color":)" + std::to_string(Sim.Program(0).Color) + R"(,"robots":1},
        {"name":"Untitled","file":")" + Sim.Program(1).FileName + R"(","id":)" + std::to_string(Sim.Program(1).ID) +
        R"(,"color":)" + std::to_string(Sim.Program(1).Color) + R"(,"robots":0}],
        "events":[{"cycle":1,"kind":"fatal","program":1,"x":5,"y":5,"code":9},
                  {"cycle":1,"kind":"win","program":0,"x":null,"y":null,"code":null}],
        "robots":[{"program":0,"x":0,"y":0,"generation":0,"instrset":2,"mobile":false,"active":1,"age":1,
                   "alive":true,"vars":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"cur_task":0,
                   "banks":[{"count":1,"owner":0,"serial":1,"name":"Main"}],
                   "tasks":[{"bank":1,"pos":1,"dir":1,"elapsed":1,"time_needed":1000,"instr":"Sleep 1000",
                             "seized":false,"suspended":false,"task_age":1}]}]})")
                                 .dump());
    EXPECT_FALSE(Sim.OnWin);
}

// With exact cycles given, the run goes on to cycle 5 after the only robot dies, yet the outcome
// still names that first end. A second call with a maximum of 0 reports Limit.
TEST_F(RunTest, ExactCyclesRunOnPastTheEndAndNameTheFirstEnd)
{
    Load("bank Main\ndie\n");
    const TRunResult result = PlaySimulation(Sim, {5, 1'000'000});
    EXPECT_EQ(Sim.Time, 5);
    EXPECT_EQ(result.Outcome, TRunOutcome::NoneLeft);
    EXPECT_EQ(result.Events.size(), 4u);
    const TRunResult limited = PlaySimulation(Sim, {std::nullopt, 0});
    EXPECT_EQ(limited.Outcome, TRunOutcome::Limit);
}

// Without --events the run keeps no list, so its memory does not grow with its length.
TEST_F(RunTest, EventsAreKeptOnlyWhenAsked)
{
    // The third field turns event keeping off. The outcome is still NoneLeft, which shows it is
    // decided without the list.
    Load("bank Main\ndie\n");
    const TRunResult result = PlaySimulation(Sim, {5, 1'000'000, false});
    EXPECT_EQ(result.Outcome, TRunOutcome::NoneLeft);
    EXPECT_TRUE(result.Events.empty());
}

// Builds a fresh simulation on its own generator, seeded before the programs load, so nothing is
// shared between calls. It plays 3000 cycles and returns the whole report as text, so a single
// string comparison covers events and robot state.
std::string PlayedJson(uint32_t seed, const std::vector<std::string>& files)
{
    TRandom random;
    TRoboSim sim(random);
    random.Seed = seed;
    for (const std::string& file : files)
        sim.LoadProgram(file);
    const TRunResult result = PlaySimulation(sim, {3000, 0});
    return RunReportJson(sim, result, {true, true}).dump();
}

TEST_F(RunTest, SameSeedAndProgramsGiveTheSameGame)
{
    // Both programs draw random numbers, through Random and through $randnum, so the game depends
    // on the seed. That is why seed 100 is expected to differ from seed 99.
    const std::vector<std::string> files = {
        WriteFile("a.zrb", "bank Main\nrandom #1, 0, 3\nturn #1\nscan #2\ncomp #2, 1\nset %active, 0\n"
                           "create 2, 1, 0\ntrans 1, 1\nset %active, 1\n"),
        WriteFile("b.zrb", "bank Main\nset #3, $randnum\nturn #3\ntrans 1, 1\nset %active, $randnum\n")};
    const std::string first = PlayedJson(99, files);
    EXPECT_EQ(PlayedJson(99, files), first);
    EXPECT_NE(PlayedJson(100, files), first);
}

TEST_F(RunTest, StartPositionsPlaceEveryFirstRobot)
{
    const std::string a = WriteFile("a.zrb", "bank Main\nsleep 1000\n");
    const std::string b = WriteFile("b.zrb", "bank Main\nsleep 1000\n");
    // The file contains a blank line and spaces around the numbers, and both are accepted. The
    // board size passed is 16.
    const std::vector<TStartPosition> positions =
        ReadStartPositions(WriteFile("start.rsp", a + ",3,4,1\n\n" + b + ", 4 , 3 , 2\n"), 16);
    ASSERT_EQ(positions.size(), 2u);
    for (const TStartPosition& position : positions)
        Sim.LoadProgram(position.Path);
    // Reset comes before the positions are applied. Counting occupied fields afterwards shows that
    // only the two listed robots stand on the board.
    Sim.Reset();
    ApplyStartPositions(Sim, positions);
    EXPECT_EQ(Sim.RobotAt(3, 4), &Sim.Robot(0));
    EXPECT_EQ(Sim.RobotAt(4, 3), &Sim.Robot(1));
    EXPECT_EQ(Sim.Robot(1).CurrentTask().Direction, 2);
    int occupied = 0;
    for (int32_t x = 0; x < 16; ++x)
        for (int32_t y = 0; y < 16; ++y)
            occupied += Sim.RobotAt(x, y) ? 1 : 0;
    EXPECT_EQ(occupied, 2);
}

TEST_F(RunTest, MalformedStartPositionsAreRefusedWithFileAndLine)
{
    // Each refusal message is the file path, a space, then "line N:" and the reason. N counts
    // blank lines too, as the second case shows. Field 16 is off a board of 16, whose indices run
    // from 0 to 15.
    const std::pair<const char*, const char*> cases[] = {
        {"a.zrb,1,2\n", "line 1: expected path,x,y,direction"},
        {"\na.zrb,1,x,0\n", "line 2: y is not a number"},
        {"a.zrb,16,0,0\n", "line 1: field (16, 0) is off the board of 16 x 16 fields"},
        {"a.zrb,1,1,4\n", "line 1: direction must be 0, 1, 2 or 3"},
        {"a.zrb,1,1,0\nb.zrb,1,1,2\n", "line 2: another program already starts on field (1, 1)"}};
    for (const auto& [text, message] : cases) {
        const std::string file = WriteFile("bad.rsp", text);
        try {
            ReadStartPositions(file, 16);
            // Reached only if no exception was thrown, which marks the case as failed.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), file + " " + message);
        }
    }
    // The 51 entries stand on distinct fields (x = i % 16, y = i / 16, rows 0 to 3), so only their
    // number can cause the refusal.
    std::string many;
    for (int i = 0; i < 51; ++i)
        many += "a.zrb," + std::to_string(i % 16) + "," + std::to_string(i / 16) + ",0\n";
    EXPECT_THROW(ReadStartPositions(WriteFile("many.rsp", many), 16), std::runtime_error);
}

} // namespace
} // namespace zandrel::test
