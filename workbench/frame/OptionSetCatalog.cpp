/*
 * Lists the option-set files of a folder in sorted path order and loads each one. It also finds a
 * set by its title, falling back to the first set.
 */
#include "workbench/frame/OptionSetCatalog.h"

#include "core/Text.h"

#include <algorithm>

namespace zandrel::workbench {

std::vector<TOptionSetFile> LoadOptionSetFolder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    // Any error from opening the folder, stepping through it or testing an entry stops the scan. A
    // missing folder therefore gives an empty list rather than an exception.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && EqualsNoCase(it->path().extension().string(), ".zco"))
            paths.push_back(it->path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<TOptionSetFile> sets;
    for (const auto& path : paths) {
        TOptionSetFile entry{path, {}};
        entry.Options.LoadFromFile(path);
        sets.push_back(std::move(entry));
    }
    return sets;
}

size_t IndexOfTitle(const std::vector<TOptionSetFile>& sets, const std::string& title)
{
    const auto found = std::find_if(sets.begin(), sets.end(),
                                    [&](const TOptionSetFile& set) { return set.Options.OptSetTitle == title; });
    // An empty list and an unmatched title both give 0.
    return found == sets.end() ? 0 : static_cast<size_t>(found - sets.begin());
}

} // namespace zandrel::workbench
