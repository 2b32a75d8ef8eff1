#pragma once
// The option sets the editor works on: every ".zco" file of the option set folder,
// loaded, or one set of default values when the folder holds none.
#include "core/OptionSet.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zandrel::management {

struct TOptionSetEntry {
    std::filesystem::path Path;
    TOptionSet Options;
};

inline const char* const NewOptionSetFileName = "NewOptionSet.zco";

// Files with the extension ".zco" in any case, sorted by file name without regard
// to case. Paths keep their case: the folder may live on a file system that tells
// cases apart.
std::vector<TOptionSetEntry> LoadOptionSetList(const std::filesystem::path& folder);

// The entry titled `title`, else 0.
size_t IndexOfTitle(const std::vector<TOptionSetEntry>& list, const std::string& title);
// The entry whose path is `path`, compared without regard to case.
std::optional<size_t> IndexOfPath(const std::vector<TOptionSetEntry>& list, const std::filesystem::path& path);

// Saves every entry; throws "Unable to write to ..." at the first one that fails.
void SaveOptionSetList(const std::vector<TOptionSetEntry>& list);

} // namespace zandrel::management
