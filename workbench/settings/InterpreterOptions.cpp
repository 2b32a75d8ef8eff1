/*
 * Loads and saves TInterpreterOptions through one list of TSettingKey entries from SettingKeys,
 * each holding a section, a key name, a pointer to a member and a folder flag. ReadKey and
 * WriteKey dispatch on the pointer's type with std::visit: strings, 32-bit integers and booleans
 * use the matching TIniFile calls, and dates go through the short-date text. Load applies
 * SetDefaults before reading, so each member's default serves as the fallback for its key, and it
 * normalizes the cycle counter last. Save writes every key from a copy and then saves the file.
 */
#include "workbench/settings/InterpreterOptions.h"

#include "core/IniFile.h"
#include "core/Text.h"

#include <type_traits>

namespace zandrel::workbench {
namespace {

constexpr const char* Directories = "Directories";
constexpr const char* Simulations = "Simulations";
constexpr const char* Editor = "Editor";
constexpr const char* Misc = "Misc";
constexpr const char* Position = "Position";
constexpr const char* ColorSection = "Colors";

std::string ColorKey(int slot)
{
    return "Program" + std::to_string(slot);
}

// An empty name is rejected before the filesystem is asked; the error_code overload makes a
// failing check return false instead of throwing.
bool IsDirectory(const std::string& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

void ReadKey(const TIniFile& ini, const TSettingKey& key)
{
    const char* section = key.Section;
    const std::string& name = key.Key;
    std::visit(
        [&](auto* value) {
            using TValue = std::remove_pointer_t<decltype(value)>;
            // The last branch covers TDate: missing or unparsable text keeps the current date.
            if constexpr (std::is_same_v<TValue, std::string>) {
                // The current value, the default after SetDefaults, is the fallback for a missing
                // key.
                const std::string stored = ini.ReadString(section, name, *value);
                // A folder is taken only when it exists; otherwise the default folder stays.
                if (!key.Folder)
                    *value = stored;
                else if (IsDirectory(stored))
                    *value = WithTrailingSeparator(stored);
            } else if constexpr (std::is_same_v<TValue, int32_t>) {
                *value = ini.ReadInteger(section, name, *value);
            } else if constexpr (std::is_same_v<TValue, bool>) {
                *value = ini.ReadBool(section, name, *value);
            } else {
                *value = ParseShortDate(ini.ReadString(section, name, "")).value_or(*value);
            }
        },
        key.Value);
}

void WriteKey(TIniFile& ini, const TSettingKey& key)
{
    std::visit(
        [&](auto* value) {
            using TValue = std::remove_pointer_t<decltype(value)>;
            // Dates are written as YYYY-MM-DD, the form ReadKey parses back.
            if constexpr (std::is_same_v<TValue, std::string>)
                ini.WriteString(key.Section, key.Key, *value);
            else if constexpr (std::is_same_v<TValue, int32_t>)
                ini.WriteInteger(key.Section, key.Key, *value);
            else if constexpr (std::is_same_v<TValue, bool>)
                ini.WriteBool(key.Section, key.Key, *value);
            else
                ini.WriteString(key.Section, key.Key, FormatShortDate(*value));
        },
        key.Value);
}

} // namespace

std::array<int32_t, ProgramColorSlots> DefaultProgramColors()
{
    constexpr std::array<int32_t, 10> distinct{0x009CFF, 0xFF8A8A, 0xC2C0C2, 0x00F600, 0xB9F497,
                                              0xFFFFFF, 0xEF99FF, 0x97C4C7, 0xA08A51, 0x004FB7};
    std::array<int32_t, ProgramColorSlots> colors{};
    for (int slot = 0; slot < ProgramColorSlots; ++slot)
        colors[static_cast<size_t>(slot)] = distinct[static_cast<size_t>(slot < 10 ? slot : slot - 10)];
    return colors;
}

std::string WithTrailingSeparator(std::string folder)
{
    // Surrounding spaces go first, so " /a/b " becomes "/a/b/"; an empty name becomes "/".
    folder = Trim(folder);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string DefaultDataDir(const std::filesystem::path& programDir, const std::string& name)
{
    const std::string base = WithTrailingSeparator(programDir.string());
    // With programDir "/opt/zw" and name "Programs" the candidate is "/opt/zw/Programs/"; when it
    // is missing the result is "/opt/zw/".
    const std::string candidate = base + name + "/";
    return IsDirectory(candidate) ? candidate : base;
}

std::vector<TSettingKey> SettingKeys(TInterpreterOptions& options)
{
    // Only the three Directories keys carry the folder flag. The two counter parts are read and
    // written raw, and Load normalizes them afterwards.
    std::vector<TSettingKey> keys{
        {Directories, "RobotRootDir", &options.RobotRootDir, true},
        {Directories, "TemplatesDir", &options.TemplatesDir, true},
        {Directories, "OptionSetDir", &options.OptionSetDir, true},
        {Simulations, "DefaultOptionSet", &options.DefaultOptionSet},
        {Simulations, "TurboSpeed", &options.TurboSpeed},
        {Simulations, "NewSimOpensSelProgsDlg", &options.NewSimOpensSelProgsDlg},
        {Editor, "NewEditorOpensTemplateDlg", &options.NewEditorOpensTemplateDlg},
        {Editor, "NewEditorOpensOpenProgDlg", &options.NewEditorOpensOpenProgDlg},
        {Editor, "AutoIndent", &options.AutoIndent},
        {Editor, "FontName", &options.FontName},
        {Editor, "FontSize", &options.FontSize},
        {Misc, "FirstUse", &options.FirstUse},
        {Misc, "CycleCountMillions", &options.CycleCount.Millions},
        {Misc, "CycleCount6digits", &options.CycleCount.SixDigits},
        {Position, "X", &options.X},
        {Position, "Y", &options.Y},
        {Position, "Width", &options.Width},
        {Position, "Height", &options.Height},
        {Position, "WindowState", &options.WindowState},
    };
    // The colours follow as Program0..Program15 in the Colors section.
    for (int slot = 0; slot < ProgramColorSlots; ++slot)
        keys.push_back({ColorSection, ColorKey(slot), &options.Colors[static_cast<size_t>(slot)]});
    return keys;
}

void TInterpreterOptions::SetDefaults(const std::filesystem::path& programDir, const TDate& today)
{
    RobotRootDir = DefaultDataDir(programDir, "Programs");
    TemplatesDir = DefaultDataDir(programDir, "Templates");
    OptionSetDir = DefaultDataDir(programDir, "OptionSets");
    DefaultOptionSet = "ZL3 Standards";
    TurboSpeed = 20;
    NewEditorOpensTemplateDlg = true;
    NewEditorOpensOpenProgDlg = false;
    NewSimOpensSelProgsDlg = true;
    AutoIndent = true;
    FontName = "Courier New";
    FontSize = 8;
    FirstUse = today;
    CycleCount = {};
    X = Y = Width = Height = WindowState = -1;
    Colors = DefaultProgramColors();
}

void TInterpreterOptions::Load(const std::filesystem::path& iniFile, const std::filesystem::path& programDir,
                               const TDate& today)
{
    // Defaults come first because ReadKey uses each member's current value as the fallback for its
    // key.
    SetDefaults(programDir, today);
    const TIniFile ini(iniFile);
    for (const TSettingKey& key : SettingKeys(*this))
        ReadKey(ini, key);
    // A hand-edited file may put either part of the counter out of its range.
    CycleCount = TCycleCounter::Normalized(CycleCount.Millions, CycleCount.SixDigits);
}

void TInterpreterOptions::Save(const std::filesystem::path& iniFile) const
{
    TIniFile ini(iniFile);
    // The keys point into a copy: writing does not change these settings.
    TInterpreterOptions values = *this;
    for (const TSettingKey& key : SettingKeys(values))
        WriteKey(ini, key);
    // Nothing reaches the disk until this call.
    ini.Save();
}

int32_t TInterpreterOptions::ProgramColor(int index) const
{
    // A negative index would otherwise fall outside the table.
    const int slot = ((index % ProgramColorSlots) + ProgramColorSlots) % ProgramColorSlots;
    // The mask drops every bit above 23 and keeps the three colour bytes.
    return Colors[static_cast<size_t>(slot)] & 0xFFFFFF;
}

std::string TInterpreterOptions::CycleCountText() const
{
    return workbench::CycleCountText(CycleCount, FormatShortDate(FirstUse));
}

} // namespace zandrel::workbench
