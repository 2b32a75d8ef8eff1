/*
 * Decides where the user's data lives and, for an installation, fills the user's data folder with
 * copies of the shipped folders. The environment is read only by the argument-free UserDataFolder,
 * which picks the folder; PrepareDataRoot then calls CopyMissingDataFolders, which copies each
 * missing folder through CopyFolderCompletely. Every copy is built under a temporary name and
 * renamed into place, and any failure becomes TDataRoot::Error with the program directory as the
 * fallback.
 */
#include "workbench/app/UserDataFolder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace zandrel {
namespace fs = std::filesystem;

namespace {

bool IsAbsoluteValue(const char* value)
{
    // Null, empty and relative values all count as unset.
    return value && *value && fs::path(value).is_absolute();
}

const char* HomeFromPasswordDatabase()
{
    // getpwuid returns null when the user has no entry, and the caller then gets an empty folder.
    const passwd* entry = getpwuid(getuid());
    return entry ? entry->pw_dir : nullptr;
}

void MakeOwnerWritable(const fs::path& folder)
{
    // Bits are added, never removed. The top folder is handled before iterating, and each
    // directory gets its bits when it is visited, before the iterator descends into it, so it can
    // be listed and written.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::perms extra = entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_write;
        fs::permissions(entry.path(), extra, fs::perm_options::add);
    }
}

// Copies into a hidden folder beside the target and renames it into place, so that an
// interrupted copy never looks like a finished one.
void CopyFolderCompletely(const fs::path& source, const fs::path& target)
{
    // The pid keeps two starting instances from sharing one partial folder; for example, target
    // .../zandrel/Programs and pid 4711 give .../zandrel/.Programs.partial-4711.
    const fs::path partial = target.parent_path() / fmt::format(".{}.partial-{}", target.filename().string(), getpid());
    try {
        // Clears leftovers of an earlier run that had the same pid.
        fs::remove_all(partial);
        fs::copy(source, partial, fs::copy_options::recursive);
        MakeOwnerWritable(partial);
        // The rename fails when another process has already put a non-empty folder at the target,
        // which the handler below accepts.
        fs::rename(partial, target);
    } catch (const fs::filesystem_error& error) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        // Another instance starting at the same moment may have won the race.
        if (fs::is_directory(target, ignored))
            return;
        throw std::runtime_error(fmt::format("Cannot copy {} to {}: {}", source.string(), target.string(),
                                             error.code().message()));
    }
}

} // namespace

bool KeepsUserFilesInProgramDirectory(const fs::path& programDir)
{
    std::error_code ignored;
    // access checks the real user, and root passes it, so the marker is checked as well.
    return access(programDir.c_str(), W_OK) == 0 && !fs::exists(programDir / InstalledMarkerName, ignored);
}

const std::vector<std::string>& ShippedDataFolders()
{
    // A function-local static: built once, on first use.
    static const std::vector<std::string> folders{"Programs", "Templates", "OptionSets", "Help"};
    return folders;
}

fs::path UserDataFolder(const char* xdgDataHome, const char* home)
{
    if (IsAbsoluteValue(xdgDataHome))
        return fs::path(xdgDataHome) / "zandrel";
    if (IsAbsoluteValue(home))
        return fs::path(home) / ".local" / "share" / "zandrel";
    return {};
}

fs::path UserDataFolder()
{
    // HOME is checked before the fallback; XDG_DATA_HOME is passed on as it is, and the overload
    // above screens it.
    const char* home = std::getenv("HOME");
    if (!IsAbsoluteValue(home))
        home = HomeFromPasswordDatabase();
    return UserDataFolder(std::getenv("XDG_DATA_HOME"), home);
}

std::vector<std::string> CopyMissingDataFolders(const fs::path& programDir, const fs::path& userDataFolder)
{
    std::vector<std::string> copied;
    for (const std::string& name : ShippedDataFolders()) {
        const fs::path source = programDir / name;
        const fs::path target = userDataFolder / name;
        // A missing source is skipped, and so is any existing target, even a plain file.
        if (!fs::is_directory(source) || fs::exists(target))
            continue;
        // The data folder is created only when there is something to copy into it.
        fs::create_directories(userDataFolder);
        CopyFolderCompletely(source, target);
        copied.push_back(name);
    }
    return copied;
}

TDataRoot PrepareDataRoot(const fs::path& programDir, bool userFilesInProgramDir, const fs::path& userDataFolder)
{
    if (userFilesInProgramDir)
        return {programDir, {}};
    if (userDataFolder.empty())
        return {programDir, "Cannot find a folder for your own programs: HOME is not set"};
    try {
        // The names copied are not needed here. Any std::exception, including one from
        // create_directories, becomes the error text.
        CopyMissingDataFolders(programDir, userDataFolder);
        return {userDataFolder, {}};
    } catch (const std::exception& error) {
        return {programDir, error.what()};
    }
}

} // namespace zandrel
