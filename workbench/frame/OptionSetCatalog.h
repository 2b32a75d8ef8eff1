#pragma once
// The option sets of a folder, as the windows offer them for choice: every "*.zco"
// file, loaded, in file name order.
#include "core/OptionSet.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zandrel::workbench {

struct TOptionSetFile {
    std::filesystem::path Path;
    TOptionSet Options;
};

constexpr const char* NoOptionSetsFound = "No OptionSets found";

// Every "*.zco" file (any case of the extension) directly in the folder, sorted by
// file name so that every window lists them alike; a missing folder gives none.
std::vector<TOptionSetFile> LoadOptionSetFolder(const std::filesystem::path& folder);

// The index of the option set titled `title`, else 0 (the first).
size_t IndexOfTitle(const std::vector<TOptionSetFile>& sets, const std::string& title);

} // namespace zandrel::workbench
