/*
 * Picks the settings file path from the program directory's writability and the two environment
 * values passed in; writability is checked with POSIX access.
 */
#include "workbench/settings/SettingsLocation.h"

#include <unistd.h>

namespace zandrel::workbench {

bool IsWritableDirectory(const std::filesystem::path& folder)
{
    // Only write permission is asked, for the real user and group.
    return access(folder.c_str(), W_OK) == 0;
}

std::filesystem::path SettingsFilePath(const std::filesystem::path& programDir, bool programDirWritable,
                                       const char* xdgConfigHome, const char* home)
{
    if (programDirWritable)
        return programDir / SettingsFileName;
    std::filesystem::path configHome;
    // An empty XDG_CONFIG_HOME counts as unset; with a null home the result is the relative
    // ".config/zandrel/Zandrel.ini".
    if (xdgConfigHome && *xdgConfigHome)
        configHome = xdgConfigHome;
    else
        configHome = std::filesystem::path(home ? home : "") / ".config";
    return configHome / "zandrel" / SettingsFileName;
}

} // namespace zandrel::workbench
