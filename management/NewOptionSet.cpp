/*
 * Derives the file path for a new option set from a typed name, words the overwrite question, and
 * stamps a fresh title and description onto a copy. The path is matched case-insensitively against
 * the folder's existing entries.
 */
#include "management/NewOptionSet.h"

#include "core/Text.h"

#include <system_error>

namespace zandrel::management {

std::optional<std::filesystem::path> NewOptionSetPath(const std::filesystem::path& folder, const std::string& fileName)
{
    const std::string name = LowerCase(Trim(fileName)) + ".zco";
    // A blank name leaves just ".zco". If the folder cannot be read, the loop stops at the error
    // and the plain lower-cased path is returned.
    if (name == ".zco" || name.find_first_of("/\\") != std::string::npos || name.starts_with(".."))
        return std::nullopt;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (LowerCase(it->path().filename().string()) == name)
            return it->path();
    return folder / name;
}

std::string OverwriteQuestion(const std::string& fileName)
{
    return "File already exists:\n\r" + fileName + "\n\r\n\rOverwrite?";
}

void PrepareNewOptionSet(TOptionSet& options, const std::string& title)
{
    options.OptSetTitle = title;
    options.OptSetSubTitle = "No sub-title";
    for (int i = 0; i < 10; ++i)
        options.SetDescLine(i, i == 0 ? "Enter description here" : "");
}

} // namespace zandrel::management
