#pragma once
// The workbench's own settings ("Zandrel.ini"): folders, defaults for new windows,
// editor preferences, the total cycle counter, the main window's place and the
// sixteen program colours. Read once at start and written back at exit.
#include "workbench/settings/CycleCounter.h"
#include "workbench/settings/ShortDate.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace zandrel::workbench {

constexpr int ProgramColorSlots = 16;

// Colours as stored: red in bits 0..7, green 8..15, blue 16..23.
std::array<int32_t, ProgramColorSlots> DefaultProgramColors();

class TInterpreterOptions {
public:
    // Folders end with "/".
    std::string RobotRootDir;
    std::string TemplatesDir;
    std::string OptionSetDir;
    std::string DefaultOptionSet;
    int32_t TurboSpeed = 0;
    bool NewEditorOpensTemplateDlg = false;
    bool NewEditorOpensOpenProgDlg = false;
    bool NewSimOpensSelProgsDlg = false;
    bool AutoIndent = false;
    std::string FontName;
    int32_t FontSize = 0;
    TDate FirstUse;
    TCycleCounter CycleCount;
    int32_t X = -1, Y = -1, Width = -1, Height = -1, WindowState = -1;
    std::array<int32_t, ProgramColorSlots> Colors{};

    // The values used for missing keys; the folders depend on which of "Programs/",
    // "Templates/" and "OptionSets/" exist in the program directory.
    void SetDefaults(const std::filesystem::path& programDir, const TDate& today);

    // Every key of the file; missing or unreadable values keep their defaults, and a
    // folder that does not exist falls back to its default.
    void Load(const std::filesystem::path& iniFile, const std::filesystem::path& programDir, const TDate& today);

    // Writes every key in place, keeping the file's other lines; throws
    // std::runtime_error("Unable to write to ...") when the file cannot be written.
    void Save(const std::filesystem::path& iniFile) const;

    // The colour of slot index mod 16 (negative indices count from the end), 24 bits.
    int32_t ProgramColor(int index) const;

    std::string CycleCountText() const;
};

// One key of the settings file and the value it holds. Load and Save walk the one list
// of them, so a key cannot be read without being written.
struct TSettingKey {
    const char* Section;
    std::string Key;
    std::variant<std::string*, int32_t*, bool*, TDate*> Value;
    // A folder is taken only when it exists, and always ends with "/".
    bool Folder = false;
};

// Every key of the settings file, pointing into `options`.
std::vector<TSettingKey> SettingKeys(TInterpreterOptions& options);

// "<programDir>/<name>/" when that folder exists, else the program directory.
std::string DefaultDataDir(const std::filesystem::path& programDir, const std::string& name);

// A folder as the settings keep it: trimmed, with a trailing "/".
std::string WithTrailingSeparator(std::string folder);

} // namespace zandrel::workbench
