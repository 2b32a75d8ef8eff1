#pragma once
// What loading a rule file passes over in silence: sections and keys no option has, and
// repeats that an earlier section or key hides. A typo in a rule file is then seen
// rather than quietly replaced by a default.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zandrel {

struct TFileWarning {
    size_t Line; // 1-based
    std::string Text;
};

// In file order; a missing or unreadable file has nothing to warn about.
std::vector<TFileWarning> OptionFileWarnings(const std::filesystem::path& fileName);

} // namespace zandrel
