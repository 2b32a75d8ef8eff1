// The workbench's command line as a desktop passes it: which window opens each file.
#include "workbench/app/CommandLineFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandrel {
namespace {

using Names = std::vector<std::string>;

// One command line and the split it must produce: Args go in, the name lists are the expected
// files per window, OpenSimulation says whether a simulation opens, and ErrorCount is how many
// arguments are refused.
struct TCase {
    const char* Title;
    Names Args;
    Names Editor;
    bool OpenSimulation;
    Names Simulation;
    Names OptionSets;
    size_t ErrorCount;
    // Defaulted so that cases without replays can leave off the last initializer.
    Names Replays = {};
};

class CommandLineFiles : public ::testing::TestWithParam<TCase> {};

// Every case also requires that usage is not requested, so no case may contain --help.
TEST_P(CommandLineFiles, SortsEachFileToItsWindow)
{
    const TCase& c = GetParam();
    const TCommandLineFiles files = ClassifyCommandLineFiles(c.Args);
    EXPECT_EQ(files.EditorFiles, c.Editor);
    EXPECT_EQ(files.OpenSimulation, c.OpenSimulation);
    EXPECT_EQ(files.SimulationPrograms, c.Simulation);
    EXPECT_EQ(files.OptionSetFiles, c.OptionSets);
    EXPECT_EQ(files.ReplayFiles, c.Replays);
    EXPECT_EQ(files.Errors.size(), c.ErrorCount);
    EXPECT_FALSE(files.ShowUsage);
}

// In SimulateAfterTheFiles, a.zrb comes before --simulate yet still goes to the simulation, so the
// flag's position does not matter. In ExtensionIsTheLastOne only the final extension counts:
// x.zbi.zrb is a source for the editor, while a.zco.bak and my.zrb.d/prog are refused, giving two
// errors. The lambda names each instance by its Title.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineFiles,
    ::testing::Values(
        TCase{"Nothing", {}, {}, false, {}, {}, 0},
        TCase{"SourceInEditor", {"/home/p/a.zrb"}, {"/home/p/a.zrb"}, false, {}, {}, 0},
        TCase{"EachKindAnyCase", {"A.ZRB", "b.Zbi", "c.zco", "d.zrb"}, {"A.ZRB", "d.zrb"}, true, {"b.Zbi"}, {"c.zco"}, 0},
        TCase{"SimulateTakesSources", {"--simulate", "a.zrb", "b.zbi"}, {}, true, {"a.zrb", "b.zbi"}, {}, 0},
        TCase{"SimulateAfterTheFiles", {"a.zrb", "--simulate", "c.zco"}, {}, true, {"a.zrb"}, {"c.zco"}, 0},
        TCase{"SimulateAloneOpensAnEmptySimulation", {"--simulate"}, {}, true, {}, {}, 0},
        TCase{"AfterDoubleDashAllAreFiles", {"--", "--simulate", "-x.zrb"}, {"-x.zrb"}, false, {}, {}, 1},
        TCase{"RefusedArgumentsDoNotStopTheOthers", {"--bogus", "notes.txt", "a.zrb", "-"}, {"a.zrb"}, false, {}, {}, 3},
        TCase{"ReplaysEachInTheirOwnWindow", {"lost.ZRP", "a.zrb", "--simulate", "b.zrp"}, {}, true, {"a.zrb"}, {}, 0,
              {"lost.ZRP", "b.zrp"}},
        TCase{"ExtensionIsTheLastOne", {"a.zco.bak", "my.zrb.d/prog", "x.zbi.zrb"}, {"x.zbi.zrb"}, false, {}, {}, 2}),
    [](const auto& info) { return std::string(info.param.Title); });

TEST(CommandLineFilesMessages, NameTheRefusedArgument)
{
    // Each refused argument gets its own message, in argument order, quoting the argument.
    const TCommandLineFiles files = ClassifyCommandLineFiles({"--bogus", "notes.txt"});
    EXPECT_EQ(files.Errors, (Names{"Unknown option: --bogus",
                                   "Not a Zandrel program, OptionSet or replay (.zrb, .zbi, .zco, .zrp): notes.txt"}));
}

TEST(CommandLineFilesMessages, HelpAsksForTheUsage)
{
    // --help sets ShowUsage even when it comes after a file argument.
    EXPECT_TRUE(ClassifyCommandLineFiles({"a.zrb", "--help"}).ShowUsage);
    EXPECT_NE(std::string(WorkbenchUsage).find("--simulate"), std::string::npos);
}

} // namespace
} // namespace zandrel
