#pragma once
// Text files that may be missing: no lines then.
#include <filesystem>
#include <string>
#include <vector>

namespace zandrel::management {

std::vector<std::string> ReadLinesOrNone(const std::filesystem::path& file);

} // namespace zandrel::management
