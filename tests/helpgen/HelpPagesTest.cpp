// Runs zco2html over every shipped option set and a fixture with a distinct value for
// every key, the way the workbench's help button does, and checks that the pages show
// each option set's own durations and mark what its language level disables.
#include "helpgen/IniReader.h"
#include "helpgen/Truth.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace zandrel::helpgen::testing {
namespace {

namespace fs = std::filesystem;

struct TPages {
    std::string Instr;
    std::string Param;
};

// Each run gets its own folder holding links to the built zco2html and its Help templates plus an
// empty Pages folder for the output; Values keeps the merged option set the pages are compared
// against.
class HelpPages : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        Folder = MakeTemporaryFolder() + "/";
        // The program is started through this link, so its argument 0 lies in Folder and it finds
        // Help next to it.
        fs::create_symlink(fs::path(ZANDREL_BIN_DIR) / "zco2html", Folder + "zco2html");
        fs::create_directory_symlink(fs::path(ZANDREL_BIN_DIR) / "Help", Folder + "Help");
        fs::create_directory(Folder + "Pages");
        TIniDatabase database;
        ASSERT_TRUE(LoadIni(database, GetParam()));
        // Merges the same three sections the page request names, later ones winning, so Values
        // holds what the pages should show.
        Values = MergeSections(database, "Zandrel,Timing,Template");
    }
    void TearDown() override { fs::remove_all(Folder); }

    // The workbench's call: spaces become "+".
    std::string MakePage(const std::string& kind)
    {
        // The query goes in as the single command-line argument, and an absolute ini path is used
        // as given.
        std::string arguments = "dir=Help&eintrag=Zandrel,Timing,Template&form=" + kind + "&out=Pages/" + kind +
                                ".html&ini=" + GetParam();
        // The fixture's name contains a space, which the query parser turns back from "+".
        std::replace(arguments.begin(), arguments.end(), ' ', '+');
        const TProgramRun run = RunProgram(Folder + "zco2html", {arguments});
        EXPECT_EQ(run.ExitCode, 0);
        // Any text on standard output or standard error counts as a failure: the pages go only to
        // the out file.
        EXPECT_EQ(run.Out + run.Err, "");
        return ReadFile(Folder + "Pages/" + kind + ".html");
    }

    // The table row with this id, from "<tr" to "</tr>".
    static std::string Row(const std::string& page, const std::string& id)
    {
        // The quotes around the id keep "Jump" from matching the rows of BJump or AJump.
        const size_t start = page.find("<tr id=\"" + id + "\"");
        if (start == std::string::npos)
            return "";
        // Without a closing "</tr>" the count becomes huge and substr takes the rest of the page.
        return page.substr(start, page.find("</tr>", start) - start);
    }

    static std::string Cell(const std::string& row, const std::string& cssClass)
    {
        const std::string open = "<td class=\"" + cssClass + "\">";
        const size_t start = row.find(open);
        if (start == std::string::npos)
            return "";
        return row.substr(start + open.size(), row.find("</td>", start) - start - open.size());
    }

    // Whether the values of keys occur in text in this order.
    bool ShowsInOrder(const std::string& text, const std::vector<std::string>& keys) const
    {
        // Each value is searched after the end of the previous one, and an empty value fails so a
        // missing key cannot pass.
        size_t from = 0;
        for (const std::string& key : keys) {
            const std::string& value = Values.Value(key);
            from = text.find(value, from);
            if (value.empty() || from == std::string::npos)
                return false;
            from += value.size();
        }
        return true;
    }

    std::string Folder;
    TIniSection Values{""};
};

std::vector<std::string> OptionSetFiles()
{
    // The fixture comes first, then every ".zco" file in the built OptionSets folder; other files
    // there are skipped.
    std::vector<std::string> files{std::string(HELPGEN_FIXTURES) + "/Distinct Values.zco"};
    for (const auto& entry : fs::directory_iterator(fs::path(ZANDREL_BIN_DIR) / "OptionSets")) {
        if (entry.path().extension() == ".zco")
            files.push_back(entry.path().string());
    }
    return files;
}

// The three lists follow what turns them off: basic instructions never, extended ones by
// EnableZL3instr, multitasking ones by EnableMultitasking.
const std::vector<std::string> BasicInstructions{"Die",  "Trans", "Move", "Turn",   "Jump", "Set",
                                                 "Add",  "Sub",   "BJump", "Comp",  "Create", "Scan"};
const std::vector<std::string> ExtendedInstructions{"NComp", "LComp", "GComp", "Random", "Min",    "Max",   "RTrans",
                                                    "AJump", "Sleep", "Mul",   "Div",    "Mod",    "FarScan"};
const std::vector<std::string> MultitaskInstructions{"Init", "Seize", "Resume", "Break", "Quit"};

TEST_P(HelpPages, InstructionPageShowsTheDurationsOfTheOptionSet)
{
    const std::string page = MakePage("instr");
    // Any "[" or "]" left in the page means a placeholder was not replaced.
    EXPECT_EQ(page.find_first_of("[]"), std::string::npos) << "a placeholder was left";
    // These instructions have one duration key each, named "dur" plus the instruction; those with
    // a formula are checked below.
    for (const char* name : {"Die", "Move", "Turn", "Jump", "Set", "Add", "Sub", "BJump", "Comp", "Scan", "NComp",
                             "LComp", "GComp", "Random", "Min", "Max", "AJump", "Mul", "Div", "Mod", "Init",
                             "Seize", "Resume", "Break", "Quit"})
        EXPECT_EQ(Cell(Row(page, name), "dur"), Values.Value(std::string("dur") + name)) << name;

    // A formula cell must show the values of its keys in this order.
    const struct {
        const char* name;
        std::vector<std::string> keys;
    } formulas[] = {
        {"Trans", {"durTrans1", "durTrans2"}},
        {"RTrans", {"durRTrans1", "durRTrans2"}},
        {"FarScan", {"durFarScan", "durFarScanPerField"}},
        {"Sleep", {"durRemoteAcc", "MaxSleepDur"}},
        {"Create", {"durCreate1", "durCreate2", "durCreate3", "durCreate3a", "durCreate4", "durCreate5",
                    "ExpoCreateX100", "MaxCreateDur"}},
    };
    for (const auto& formula : formulas)
        EXPECT_TRUE(ShowsInOrder(Cell(Row(page, formula.name), "dur"), formula.keys)) << formula.name;

    // Every instruction with operands but Sleep names the remote surcharge.
    for (const char* name : {"Trans", "Turn", "Set", "Create", "Random", "RTrans", "Init", "FarScan"})
        EXPECT_NE(Row(page, name).find("+&nbsp;" + Values.Value("durRemoteAcc") + " for each remote operand"),
                  std::string::npos)
            << name;
    // Move's row must not mention the remote surcharge at all.
    EXPECT_EQ(Row(page, "Move").find("remote operand"), std::string::npos);
}

TEST_P(HelpPages, InstructionPageMarksWhatTheLanguageLevelDisables)
{
    const std::string page = MakePage("instr");
    // Only the row's opening tag, up to the first ">", is searched, so the word in cell text does
    // not count and a missing row is never marked.
    const auto isMarked = [&](const std::string& name) {
        const std::string row = Row(page, name);
        return row.substr(0, row.find('>')).find("disabled") != std::string::npos;
    };
    for (const std::string& name : BasicInstructions)
        EXPECT_FALSE(isMarked(name)) << name;
    for (const std::string& name : ExtendedInstructions)
        EXPECT_EQ(isMarked(name), !IsTrue(Values.Value("EnableZL3instr"))) << name;
    for (const std::string& name : MultitaskInstructions)
        EXPECT_EQ(isMarked(name), !IsTrue(Values.Value("EnableMultitasking"))) << name;
}

TEST_P(HelpPages, ParameterPageShowsEveryValue)
{
    const std::string page = MakePage("param");
    EXPECT_EQ(page.find_first_of("[]"), std::string::npos) << "a placeholder was left";
    // Plain values are shown as they stand in the option set.
    for (const char* key : {"Fields", "ExpoCreateX100", "MaxLifetime", "MaxInstrDur", "MaxCreateDur", "MaxSleepDur",
                            "MaxGeneration", "MaxTasks", "MaxMyBots", "MinID", "MaxID", "ElimTrigger", "AutoTimeout",
                            "durDie", "durFarScanPerField", "durBCopy2", "durCreate3a", "durRemoteAcc"})
        EXPECT_EQ(Cell(Row(page, key), "value"), Values.Value(key)) << key;
    // Flags are shown as "yes" or "no" by the same IsTrue rule the generator uses.
    for (const char* flag : {"FirstRobotMobile", "EnableLifetime", "ColorChange", "EnableZL3instr",
                             "EnableMultitasking", "NutCracker", "EnableElim", "EnableTimeout"})
        EXPECT_EQ(Cell(Row(page, flag), "value"), IsTrue(Values.Value(flag)) ? "yes" : "no") << flag;
    // FAT is shown as a word rather than yes or no.
    EXPECT_EQ(Cell(Row(page, "FAT"), "value"), IsTrue(Values.Value("FAT")) ? "simple" : "static (anti-FAT)");
    EXPECT_EQ(Cell(Row(page, "OptSetTitle"), "value"), Values.Value("OptSetTitle"));
}

INSTANTIATE_TEST_SUITE_P(OptionSets, HelpPages, ::testing::ValuesIn(OptionSetFiles()),
                         [](const ::testing::TestParamInfo<std::string>& optionSet) {
                             // Test names may hold only letters, digits and underscores, so
                             // "Distinct Values" becomes "DistinctValues".
                             std::string name = fs::path(optionSet.param).stem().string();
                             name.erase(std::remove_if(name.begin(), name.end(),
                                                       [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                                        name.end());
                             return name;
                         });

} // namespace
} // namespace zandrel::helpgen::testing
