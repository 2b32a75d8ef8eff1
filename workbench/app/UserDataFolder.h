#pragma once
// Where the programs, templates, option sets and help pages a user works with live.
// A build keeps them beside the programs; an installation is never written to, so
// each user gets a copy of the shipped folders in their own data folder on first
// start.
#include <filesystem>
#include <string>
#include <vector>

namespace zandrel {

// The file the install rules put into the program directory of an installation.
constexpr const char* InstalledMarkerName = ".installed";

// True when the settings and the user's files belong in the program directory itself:
// a build's program directory the user can write. An installation (it holds the
// marker) is never written to, not even when root runs the workbench.
bool KeepsUserFilesInProgramDirectory(const std::filesystem::path& programDir);

// The data folders shipped beside the programs, in the order they are copied.
const std::vector<std::string>& ShippedDataFolders();

// $XDG_DATA_HOME/zandrel, or <home>/.local/share/zandrel when XDG_DATA_HOME is unset,
// empty or relative (relative values are to be ignored). Empty when neither gives an
// absolute folder. The environment values may be null.
std::filesystem::path UserDataFolder(const char* xdgDataHome, const char* home);

// The same from the process environment (the password database when HOME is unset).
std::filesystem::path UserDataFolder();

struct TDataRoot {
    // The folder holding Programs/, Templates/, OptionSets/ and Help/.
    std::filesystem::path Folder;
    // Empty, or why the user's copy could not be made; Folder is then the program
    // directory, read-only but complete, and the next start tries again.
    std::string Error;
};

// The program directory when the user's files belong there (see
// KeepsUserFilesInProgramDirectory); otherwise the user's data folder, after copying
// into it every shipped folder it does not have yet.
TDataRoot PrepareDataRoot(const std::filesystem::path& programDir, bool userFilesInProgramDir,
                          const std::filesystem::path& userDataFolder);

// Copies each shipped folder of programDir that userDataFolder lacks, so that it appears
// complete or not at all, with every copied file writable by its owner. Folders the user
// already has are left alone, whatever they hold. Returns the names copied; throws
// std::runtime_error naming the folder when a copy fails.
std::vector<std::string> CopyMissingDataFolders(const std::filesystem::path& programDir,
                                                const std::filesystem::path& userDataFolder);

} // namespace zandrel
