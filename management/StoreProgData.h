#pragma once
// One selectable program: the name it is listed under and its file.
#include <filesystem>
#include <string>

namespace zandrel::management {

struct TStoreProgData {
    std::string DisplayName;
    std::filesystem::path Path;

    bool operator==(const TStoreProgData&) const = default;
};

} // namespace zandrel::management
