#include "workbench/settings/InterpreterOptions.h"

#include "core/IniFile.h"
#include "core/Text.h"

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

bool IsDirectory(const std::string& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

// The window place keys, shared by reading and writing.
struct TPositionKey {
    const char* Key;
    int32_t TInterpreterOptions::* Field;
};
constexpr std::array<TPositionKey, 5> PositionKeys{{{"X", &TInterpreterOptions::X},
                                                    {"Y", &TInterpreterOptions::Y},
                                                    {"Width", &TInterpreterOptions::Width},
                                                    {"Height", &TInterpreterOptions::Height},
                                                    {"WindowState", &TInterpreterOptions::WindowState}}};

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
    folder = Trim(folder);
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string DefaultDataDir(const std::filesystem::path& programDir, const std::string& name)
{
    const std::string base = WithTrailingSeparator(programDir.string());
    const std::string candidate = base + name + "/";
    return IsDirectory(candidate) ? candidate : base;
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
    SetDefaults(programDir, today);
    const TIniFile ini(iniFile);
    const auto readDir = [&](const char* key, std::string& folder) {
        const std::string stored = ini.ReadString(Directories, key, folder);
        if (IsDirectory(stored))
            folder = WithTrailingSeparator(stored);
    };
    readDir("RobotRootDir", RobotRootDir);
    readDir("TemplatesDir", TemplatesDir);
    readDir("OptionSetDir", OptionSetDir);
    DefaultOptionSet = ini.ReadString(Simulations, "DefaultOptionSet", DefaultOptionSet);
    TurboSpeed = ini.ReadInteger(Simulations, "TurboSpeed", TurboSpeed);
    NewSimOpensSelProgsDlg = ini.ReadBool(Simulations, "NewSimOpensSelProgsDlg", NewSimOpensSelProgsDlg);
    NewEditorOpensTemplateDlg = ini.ReadBool(Editor, "NewEditorOpensTemplateDlg", NewEditorOpensTemplateDlg);
    NewEditorOpensOpenProgDlg = ini.ReadBool(Editor, "NewEditorOpensOpenProgDlg", NewEditorOpensOpenProgDlg);
    AutoIndent = ini.ReadBool(Editor, "AutoIndent", AutoIndent);
    FontName = ini.ReadString(Editor, "FontName", FontName);
    FontSize = ini.ReadInteger(Editor, "FontSize", FontSize);
    FirstUse = ParseShortDate(ini.ReadString(Misc, "FirstUse", "")).value_or(today);
    CycleCount = TCycleCounter::Normalized(ini.ReadInteger(Misc, "CycleCountMillions", 0),
                                           ini.ReadInteger(Misc, "CycleCount6digits", 0));
    for (const TPositionKey& key : PositionKeys)
        this->*key.Field = ini.ReadInteger(Position, key.Key, -1);
    for (int slot = 0; slot < ProgramColorSlots; ++slot) {
        int32_t& color = Colors[static_cast<size_t>(slot)];
        color = ini.ReadInteger(ColorSection, ColorKey(slot), color);
    }
}

void TInterpreterOptions::Save(const std::filesystem::path& iniFile) const
{
    TIniFile ini(iniFile);
    ini.WriteString(Directories, "RobotRootDir", RobotRootDir);
    ini.WriteString(Directories, "TemplatesDir", TemplatesDir);
    ini.WriteString(Directories, "OptionSetDir", OptionSetDir);
    ini.WriteString(Simulations, "DefaultOptionSet", DefaultOptionSet);
    ini.WriteInteger(Simulations, "TurboSpeed", TurboSpeed);
    ini.WriteBool(Simulations, "NewSimOpensSelProgsDlg", NewSimOpensSelProgsDlg);
    ini.WriteBool(Editor, "NewEditorOpensTemplateDlg", NewEditorOpensTemplateDlg);
    ini.WriteBool(Editor, "NewEditorOpensOpenProgDlg", NewEditorOpensOpenProgDlg);
    ini.WriteBool(Editor, "AutoIndent", AutoIndent);
    ini.WriteString(Editor, "FontName", FontName);
    ini.WriteInteger(Editor, "FontSize", FontSize);
    ini.WriteString(Misc, "FirstUse", FormatShortDate(FirstUse));
    ini.WriteInteger(Misc, "CycleCountMillions", CycleCount.Millions);
    ini.WriteInteger(Misc, "CycleCount6digits", CycleCount.SixDigits);
    for (const TPositionKey& key : PositionKeys)
        ini.WriteInteger(Position, key.Key, this->*key.Field);
    for (int slot = 0; slot < ProgramColorSlots; ++slot)
        ini.WriteInteger(ColorSection, ColorKey(slot), Colors[static_cast<size_t>(slot)]);
    ini.Save();
}

int32_t TInterpreterOptions::ProgramColor(int index) const
{
    // A negative index would otherwise fall outside the table.
    const int slot = ((index % ProgramColorSlots) + ProgramColorSlots) % ProgramColorSlots;
    return Colors[static_cast<size_t>(slot)] & 0xFFFFFF;
}

std::string TInterpreterOptions::CycleCountText() const
{
    return workbench::CycleCountText(CycleCount, FormatShortDate(FirstUse));
}

} // namespace zandrel::workbench
