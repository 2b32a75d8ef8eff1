#pragma once
// Where "Zandrel.ini" lives: beside the program, or, when the program directory is
// not writable (a system-wide install), in the user's configuration folder.
#include <filesystem>

namespace zandrel::workbench {

constexpr const char* SettingsFileName = "Zandrel.ini";

// programDir/Zandrel.ini when the program directory is writable; otherwise
// $XDG_CONFIG_HOME/zandrel/Zandrel.ini, or ~/.config/zandrel/Zandrel.ini when
// XDG_CONFIG_HOME is unset or empty. The environment values may be null.
std::filesystem::path SettingsFilePath(const std::filesystem::path& programDir, bool programDirWritable,
                                       const char* xdgConfigHome, const char* home);

bool IsWritableDirectory(const std::filesystem::path& folder);

} // namespace zandrel::workbench
