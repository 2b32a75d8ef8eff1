/*
 * Tests TOptionSet loading, saving and checking on files in a scratch folder. LoadFromFile fills
 * every field from the file or from its default. SaveToFile writes all keys in a fixed order while
 * keeping lines it does not own, and OptionSetWarnings lists values the engine cannot use. Loading
 * after saving must give an equal set, both from defaults and from changed values.
 */
#include "core/IniFile.h"
#include "core/OptionSet.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using test::TScratchDir;

TEST(OptionSet, MissingFileLoadsReadDefaultsWithTitleFromFileName)
{
    TScratchDir dir;
    TOptionSet options;
    // The file does not exist, so every field takes its default and the title comes from the file
    // name without its extension.
    options.LoadFromFile(dir.File("Standard.zco"));
    EXPECT_EQ(options.OptSetTitle, "Standard");
    EXPECT_EQ(options.OptSetSubTitle, "user-defined");
    EXPECT_FALSE(options.StaticTiming); // no "FAT" key: simple timing
    EXPECT_TRUE(options.NutCracker);
    EXPECT_TRUE(options.EnableElim);
    EXPECT_EQ(options.durMove, 18);
    EXPECT_EQ(options.ListText(), "Standard: user-defined");
}

TEST(OptionSet, ReadRules)
{
    TScratchDir dir;
    // MaxTasks and durMove take hex, MaxMyBots=abc falls back to its default of 32000, and
    // EnableElim=7 counts as true.
    const auto path = dir.Write("r.zco", "[Zandrel]\nFields=32\nMaxTasks=0x10\nMaxMyBots=abc\nFAT=0\nEnableElim=7\n"
                                         "[Timing]\ndurMove=0X20\n");
    TOptionSet options;
    options.LoadFromFile(path);
    EXPECT_EQ(options.Fields, 32);
    // A single Fields value sets both sides of the board.
    EXPECT_EQ(options.FieldsX, 32);
    EXPECT_EQ(options.FieldsY, 32);
    EXPECT_EQ(options.MaxTasks, 16);
    EXPECT_EQ(options.MaxMyBots, 32000);
    // FAT=0 reads as static timing, because the stored flag is the inverse of the key.
    EXPECT_TRUE(options.StaticTiming);
    EXPECT_TRUE(options.EnableElim);
    EXPECT_EQ(options.durMove, 32);
    EXPECT_FALSE(options.ClampedFields);
}

TEST(OptionSet, FieldsOutsideTheBoardAreClampedVisibly)
{
    TScratchDir dir;
    struct TCase {
        const char* written;
        int32_t used;
        std::optional<int32_t> clamped;
    };
    // Fields is clamped to 8..128. When clamping happens, ClampedFields keeps the written value
    // and one warning follows, while the bounds themselves pass unchanged.
    for (const TCase& c : {TCase{"300", 128, 300}, TCase{"0", 8, 0}, TCase{"-4", 8, -4}, TCase{"8", 8, std::nullopt},
                          TCase{"128", 128, std::nullopt}}) {
        TOptionSet options;
        options.LoadFromFile(dir.Write("f.zco", std::string("[Zandrel]\nFields=") + c.written + "\n"));
        EXPECT_EQ(options.Fields, c.used) << c.written;
        EXPECT_EQ(options.ClampedFields, c.clamped) << c.written;
        EXPECT_EQ(OptionSetWarnings(options).size(), c.clamped ? 1u : 0u) << c.written;
    }
}

TEST(OptionSet, SaveWritesKeysInOrderWithInvertedFat)
{
    TScratchDir dir;
    TOptionSet options;
    options.SaveToFile(dir.File("d.zco"));
    const std::string text = test::ReadWholeFile(dir.File("d.zco"));
    // A fresh save starts with [Template] and uses CRLF; FAT=0 appears because StaticTiming
    // defaults to true.
    EXPECT_EQ(text.find("[Template]\r\nOptSetTitle=Enter title here\r\nOptSetSubTitle=Enter subtitle here\r\n"
                        "OptSetDesc0=\r\n"),
              0u);
    EXPECT_NE(text.find("EnableMultitasking=1\r\nFAT=0\r\nNutCracker=1\r\nEnableElim=1\r\n"), std::string::npos);
    EXPECT_NE(text.find("[Timing]\r\ndurDie=1\r\ndurMove=18\r\n"), std::string::npos);
    EXPECT_NE(text.find("durQuit=3\r\ndurRemoteAcc=8\r\n"), std::string::npos);
    options.StaticTiming = false;
    options.SaveToFile(dir.File("d.zco"));
    EXPECT_NE(test::ReadWholeFile(dir.File("d.zco")).find("FAT=1\r\n"), std::string::npos);
}

TEST(OptionSet, RoundTripIsEqualAndKeepsForeignLines)
{
    TScratchDir dir;
    const auto path = dir.Write("x.zco", "; hand-written notes\r\n[Zandrel]\r\nMyOwnKey=42\r\n[Extra]\r\na=b\r\n");
    TOptionSet options;
    options.OptSetTitle = "Big board";
    options.SetDescLine(3, "third line");
    options.Fields = 64;
    options.FieldsX = 5;
    options.StaticTiming = false;
    options.NutCracker = false;
    options.durRemoteAcc = 11;
    TOptionSet copy;
    // Saving a copy made by Assign checks that Assign carries over every field that equality
    // compares.
    copy.Assign(options);
    copy.SaveToFile(path);
    TOptionSet loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded, options);
    const std::string text = test::ReadWholeFile(path);
    // The hand-written comment and the unknown key in [Zandrel] stay at the top, and the foreign
    // [Extra] section survives.
    EXPECT_EQ(text.find("; hand-written notes\r\n[Zandrel]\r\nMyOwnKey=42\r\n"), 0u);
    EXPECT_NE(text.find("[Extra]\r\na=b\r\n"), std::string::npos);
}

TEST(OptionSet, DefaultsRoundTrip)
{
    TScratchDir dir;
    const TOptionSet defaults;
    defaults.SaveToFile(dir.File("d.zco"));
    TOptionSet loaded;
    loaded.LoadFromFile(dir.File("d.zco"));
    EXPECT_EQ(loaded, defaults);
}

TEST(OptionSet, WarningsForValuesTheEngineCannotUse)
{
    TOptionSet options;
    EXPECT_TRUE(OptionSetWarnings(options).empty());
    options.MinID = 9;
    options.MaxID = 3;
    options.durMove = -1;
    options.MaxTasks = -2;
    const auto warnings = OptionSetWarnings(options);
    // Warnings come in a fixed order: the ID range first, then MaxTasks, then the timing values.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "MinID=9 is greater than MaxID=3");
    EXPECT_EQ(warnings[1], "MaxTasks=-2 is negative");
    EXPECT_EQ(warnings[2], "durMove=-1 is negative");
}

TEST(OptionSet, ShippedOptionSetsLoadCleanly)
{
    int count = 0;
    bool standards = false;
    // The folder is opened relative to the working directory, so the test must run from where the
    // shipped OptionSets folder sits.
    for (const auto& entry : std::filesystem::directory_iterator("OptionSets")) {
        if (entry.path().extension() != ".zco")
            continue;
        TOptionSet options;
        options.LoadFromFile(entry.path());
        EXPECT_TRUE(OptionSetWarnings(options).empty()) << entry.path();
        // Each shipped file must spell out its title rather than take the default drawn from the
        // file name.
        EXPECT_TRUE(TIniFile(entry.path()).Find("Template", "OptSetTitle")) << "no title in " << entry.path();
        EXPECT_FALSE(options.DescLine(0).empty()) << entry.path();
        standards = standards || options.OptSetTitle == "ZL3 Standards";
        ++count;
    }
    // There must be at least four shipped sets, and one of them must be titled ZL3 Standards.
    EXPECT_GE(count, 4);
    EXPECT_TRUE(standards);
}

} // namespace
} // namespace zandrel
