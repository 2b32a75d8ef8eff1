/*
 * Checks the persisted interpreter settings. The tests cover defaults derived from a base folder
 * and a first-use date, and loading and saving the ini file while keeping lines it does not own.
 * They also cover fallback for unusable values, colour slot lookup, the short date format and
 * where the settings file lives. Load takes the file, the base folder for defaults and the date
 * used as first use when none is stored.
 */
#include "workbench/settings/InterpreterOptions.h"

#include "core/FileIo.h"
#include "workbench/settings/SettingsLocation.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace zandrel::workbench {
namespace {

// Serves as today's date and becomes FirstUse whenever the file holds no valid date.
const TDate SomeDay{2026, 12, 12};

class InterpreterOptionsTest : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    // Folder settings end in a slash, so the expected values are built with one.
    std::string Base() const { return Dir.Path.string() + "/"; }
};

TEST_F(InterpreterOptionsTest, DefaultsWithoutDataFolders)
{
    TInterpreterOptions options;
    options.Load(Dir.Path / "Zandrel.ini", Dir.Path, SomeDay);
    // With no Programs, Templates or OptionSets folder present, every folder setting falls back to
    // the base folder.
    EXPECT_EQ(options.RobotRootDir, Base());
    EXPECT_EQ(options.TemplatesDir, Base());
    EXPECT_EQ(options.OptionSetDir, Base());
    EXPECT_EQ(options.DefaultOptionSet, "ZL3 Standards");
    EXPECT_EQ(options.TurboSpeed, 20);
    EXPECT_TRUE(options.NewEditorOpensTemplateDlg);
    EXPECT_FALSE(options.NewEditorOpensOpenProgDlg);
    EXPECT_TRUE(options.NewSimOpensSelProgsDlg);
    EXPECT_TRUE(options.AutoIndent);
    EXPECT_EQ(options.FontName, "Courier New");
    EXPECT_EQ(options.FontSize, 8);
    EXPECT_EQ(options.FirstUse, SomeDay);
    EXPECT_EQ(options.CycleCount.Millions, 0);
    EXPECT_EQ(options.CycleCount.SixDigits, 0);
    // -1 in every position field means no window position was stored.
    for (const int32_t value : {options.X, options.Y, options.Width, options.Height, options.WindowState})
        EXPECT_EQ(value, -1);
    const int32_t expectedColors[16] = {0x009CFF, 0xFF8A8A, 0xC2C0C2, 0x00F600, 0xB9F497, 0xFFFFFF, 0xEF99FF, 0x97C4C7,
                                        0xA08A51, 0x004FB7, 0x009CFF, 0xFF8A8A, 0xC2C0C2, 0x00F600, 0xB9F497, 0xFFFFFF};
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ(options.Colors[static_cast<size_t>(slot)], expectedColors[slot]) << slot;
}

TEST_F(InterpreterOptionsTest, DefaultsPickTheDataFoldersThatExist)
{
    std::filesystem::create_directory(Dir.Path / "Programs");
    std::filesystem::create_directory(Dir.Path / "OptionSets");
    TInterpreterOptions options;
    options.Load(Dir.Path / "Zandrel.ini", Dir.Path, SomeDay);
    // Programs and OptionSets exist, so those defaults use them; Templates is absent and stays at
    // the base.
    EXPECT_EQ(options.RobotRootDir, Base() + "Programs/");
    EXPECT_EQ(options.TemplatesDir, Base());
    EXPECT_EQ(options.OptionSetDir, Base() + "OptionSets/");
}

TEST_F(InterpreterOptionsTest, RoundTripKeepsForeignLines)
{
    const auto ini = Dir.Path / "Zandrel.ini";
    std::filesystem::create_directory(Dir.Path / "Mine");
    // CRLF line ends, a comment, an unknown section and an unknown key inside a known section.
    ASSERT_TRUE(WriteFileAtomically(ini, "; my notes\r\n[Plugins]\r\nFoo=bar\r\n[Editor]\r\nFontSize=11\r\n"
                                         "Theme=dark\r\n"));
    TInterpreterOptions options;
    options.Load(ini, Dir.Path, SomeDay);
    EXPECT_EQ(options.FontSize, 11);
    // Folder values are checked on load, so this one points at the Mine folder made above.
    options.RobotRootDir = Base() + "Mine/";
    options.DefaultOptionSet = "Classic";
    options.TurboSpeed = 130;
    options.NewEditorOpensTemplateDlg = false;
    options.NewEditorOpensOpenProgDlg = true;
    options.NewSimOpensSelProgsDlg = false;
    options.AutoIndent = false;
    options.FontName = "DejaVu Sans Mono";
    options.FirstUse = {2025, 2, 28};
    options.CycleCount = {3, 42};
    options.X = 10;
    options.Y = 20;
    options.Width = 800;
    options.Height = 600;
    options.WindowState = 2;
    options.Colors[15] = 0x123456;
    options.Save(ini);

    TInterpreterOptions reread;
    reread.Load(ini, Dir.Path, SomeDay);
    EXPECT_EQ(reread.RobotRootDir, Base() + "Mine/");
    EXPECT_EQ(reread.DefaultOptionSet, "Classic");
    EXPECT_EQ(reread.TurboSpeed, 130);
    EXPECT_FALSE(reread.NewEditorOpensTemplateDlg);
    EXPECT_TRUE(reread.NewEditorOpensOpenProgDlg);
    EXPECT_FALSE(reread.NewSimOpensSelProgsDlg);
    EXPECT_FALSE(reread.AutoIndent);
    EXPECT_EQ(reread.FontName, "DejaVu Sans Mono");
    EXPECT_EQ(reread.FontSize, 11);
    EXPECT_EQ(reread.FirstUse, (TDate{2025, 2, 28}));
    EXPECT_EQ(reread.CycleCount.Millions, 3);
    EXPECT_EQ(reread.CycleCount.SixDigits, 42);
    EXPECT_EQ(reread.X, 10);
    EXPECT_EQ(reread.Y, 20);
    EXPECT_EQ(reread.Width, 800);
    EXPECT_EQ(reread.Height, 600);
    EXPECT_EQ(reread.WindowState, 2);
    EXPECT_EQ(reread.Colors, options.Colors);

    const std::string text = ReadFileBytes(ini, TFileKind::Text);
    // The foreign lines survive unchanged at the very start of the file, with their CRLF endings.
    EXPECT_EQ(text.rfind("; my notes\r\n[Plugins]\r\nFoo=bar\r\n[Editor]\r\nFontSize=11\r\nTheme=dark\r\n", 0), 0u)
        << text;
    // The colour 0x123456 is saved in decimal, as 1193046.
    for (const char* line : {"[Directories]", "RobotRootDir=", "TemplatesDir=", "OptionSetDir=", "[Simulations]",
                             "DefaultOptionSet=Classic", "TurboSpeed=130", "NewSimOpensSelProgsDlg=0",
                             "NewEditorOpensTemplateDlg=0", "NewEditorOpensOpenProgDlg=1", "AutoIndent=0",
                             "FontName=DejaVu Sans Mono", "[Misc]", "FirstUse=2025-02-28", "CycleCountMillions=3",
                             "CycleCount6digits=42", "[Position]", "WindowState=2", "[Colors]", "Program0=",
                             "Program15=1193046"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(InterpreterOptionsTest, EveryKeySurvivesSaveAndLoad)
{
    const auto ini = Dir.Path / "Zandrel.ini";
    std::filesystem::create_directory(Dir.Path / "Mine");
    TInterpreterOptions options;
    options.SetDefaults(Dir.Path, SomeDay);
    // Each key gets a value unlike its default and unlike the other keys' values.
    int distinct = 0;
    // SettingKeys exposes each setting as a pointer inside a variant, so the test writes into
    // options through it.
    for (const TSettingKey& key : SettingKeys(options)) {
        ++distinct;
        std::visit(
            [&](auto* value) {
                using TValue = std::remove_pointer_t<decltype(value)>;
                if constexpr (std::is_same_v<TValue, std::string>)
                    *value = key.Folder ? Base() + "Mine/" : "text " + std::to_string(distinct);
                else if constexpr (std::is_same_v<TValue, int32_t>)
                    *value = 1000 + distinct;
                else if constexpr (std::is_same_v<TValue, bool>)
                    *value = !*value;
                else
                    *value = TDate{2020, 1, distinct % 28 + 1};
            },
            key.Value);
    }
    options.Save(ini);

    TInterpreterOptions reread;
    reread.Load(ini, Dir.Path, SomeDay);
    const std::vector<TSettingKey> written = SettingKeys(options);
    const std::vector<TSettingKey> read = SettingKeys(reread);
    // Both lists come from the same function, so keys pair up by position and std::get finds the
    // same pointer type.
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        const bool same = std::visit(
            [&](auto* value) { return *value == *std::get<decltype(value)>(read[i].Value); }, written[i].Value);
        EXPECT_TRUE(same) << written[i].Section << "/" << written[i].Key;
    }
}

TEST_F(InterpreterOptionsTest, UnusableValuesFallBack)
{
    const auto ini = Dir.Path / "Zandrel.ini";
    std::filesystem::create_directory(Dir.Path / "Templates");
    // A missing folder, an empty folder entry, a date in another layout and a colour with a 0x
    // prefix.
    ASSERT_TRUE(WriteFileAtomically(ini, "[Directories]\nRobotRootDir=/no/such/folder/\nTemplatesDir=\n"
                                         "[Misc]\nFirstUse=31.02.2025\n[Colors]\nProgram3=0x00ABCDEF\n"));
    TInterpreterOptions options;
    options.Load(ini, Dir.Path, SomeDay);
    // The missing folder falls back to the base, and the empty TemplatesDir takes the Templates
    // folder that exists.
    EXPECT_EQ(options.RobotRootDir, Base());
    EXPECT_EQ(options.TemplatesDir, Base() + "Templates/");
    // 31.02.2025 is not in yyyy-mm-dd form, so FirstUse falls back to SomeDay.
    EXPECT_EQ(options.FirstUse, SomeDay);
    EXPECT_EQ(options.Colors[3], 0xABCDEF);
}

TEST(InterpreterOptions, ProgramColorWrapsAroundTheSixteenSlots)
{
    TInterpreterOptions options;
    options.SetDefaults("/nonexistent", SomeDay);
    options.Colors[1] = 0x7F112233;
    // ProgramColor drops the top byte and wraps the index over 16 slots: 17 and -15 both land on
    // slot 1, and -1 on slot 15.
    EXPECT_EQ(options.ProgramColor(0), 0x009CFF);
    EXPECT_EQ(options.ProgramColor(1), 0x112233);
    EXPECT_EQ(options.ProgramColor(17), 0x112233);
    EXPECT_EQ(options.ProgramColor(-15), 0x112233);
    EXPECT_EQ(options.ProgramColor(-1), options.Colors[15]);
}

TEST(ShortDate, ReadsOnlyValidDates)
{
    EXPECT_EQ(ParseShortDate("2024-02-29"), (TDate{2024, 2, 29}));
    EXPECT_EQ(ParseShortDate(" 2026-12-12 "), (TDate{2026, 12, 12}));
    // Rejected are empty text, 29 February in a non-leap year, month 13 or 0, other layouts, a
    // one-digit month and a signed field.
    for (const char* text : {"", "2023-02-29", "2026-13-01", "2026-00-10", "12/12/2026", "2026-1-12", "2026-+1-12"})
        EXPECT_FALSE(ParseShortDate(text)) << text;
    // The year is zero-padded to four digits.
    EXPECT_EQ(FormatShortDate({987, 3, 4}), "0987-03-04");
}

TEST(SettingsLocation, ConfigFolderWhenTheProgramFolderIsReadOnly)
{
    // When the flag is true the file stays in the program folder. Otherwise it goes under the
    // given config folder in a zandrel subfolder, or under home/.config when that folder is empty
    // or null.
    EXPECT_EQ(SettingsFilePath("/opt/zandrel", true, "/cfg", "/home/u"), std::filesystem::path("/opt/zandrel/Zandrel.ini"));
    EXPECT_EQ(SettingsFilePath("/opt/zandrel", false, "/cfg", "/home/u"), std::filesystem::path("/cfg/zandrel/Zandrel.ini"));
    EXPECT_EQ(SettingsFilePath("/opt/zandrel", false, "", "/home/u"),
              std::filesystem::path("/home/u/.config/zandrel/Zandrel.ini"));
    EXPECT_EQ(SettingsFilePath("/opt/zandrel", false, nullptr, "/home/u"),
              std::filesystem::path("/home/u/.config/zandrel/Zandrel.ini"));
}

} // namespace
} // namespace zandrel::workbench
