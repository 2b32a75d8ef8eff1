/*
 * Builds the editor's list of option sets from a folder's ".zco" files and finds entries in it by
 * title or by path. Loading lists, sorts and loads the files in one pass; saving writes each entry
 * back to its own path.
 */
#include "management/OptionSetList.h"

#include "core/Text.h"

#include <algorithm>
#include <system_error>

namespace zandrel::management {

std::vector<TOptionSetEntry> LoadOptionSetList(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error-code overloads keep a missing or unreadable folder from throwing: the loop just
    // ends, and an empty result becomes the single default entry below.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // A file whose type cannot be queried counts as not regular and is skipped.
        if (LowerCase(it->path().extension().string()) == ".zco" && it->is_regular_file(typeError))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        const std::string left = LowerCase(a.filename().string()), right = LowerCase(b.filename().string());
        // Equal lowercase names, such as "A.zco" and "a.zco", fall back to comparing full paths,
        // so the order stays fixed.
        return left != right ? left < right : a < b;
    });
    std::vector<TOptionSetEntry> list;
    for (const std::filesystem::path& file : files) {
        TOptionSetEntry entry{file, {}};
        entry.Options.LoadFromFile(file);
        list.push_back(std::move(entry));
    }
    if (list.empty())
        list.push_back({folder / NewOptionSetFileName, {}});
    return list;
}

size_t IndexOfTitle(const std::vector<TOptionSetEntry>& list, const std::string& title)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const TOptionSetEntry& entry) { return entry.Options.OptSetTitle == title; });
    // The first exact, case-sensitive title match wins.
    return found == list.end() ? 0 : static_cast<size_t>(found - list.begin());
}

std::optional<size_t> IndexOfPath(const std::vector<TOptionSetEntry>& list, const std::filesystem::path& path)
{
    // Normalizing lets "dir/./x.zco" match "dir/x.zco".
    const std::string wanted = LowerCase(path.lexically_normal().string());
    for (size_t i = 0; i < list.size(); ++i)
        if (LowerCase(list[i].Path.lexically_normal().string()) == wanted)
            return i;
    return std::nullopt;
}

void SaveOptionSetList(const std::vector<TOptionSetEntry>& list)
{
    // Entries before a failing one stay written.
    for (const TOptionSetEntry& entry : list)
        entry.Options.SaveToFile(entry.Path);
}

} // namespace zandrel::management
