#pragma once
// The templates new programs start from: the ".zrb" files of the templates folder.
#include <filesystem>
#include <string>
#include <vector>

namespace zandrel::management {

struct TTemplateItem {
    std::string Text;
    std::filesystem::path File; // empty for the blank file
};

inline const char* const BlankFileItem = "[Blank file]";
inline const char* const TemplateHeaderFileName = "TemplateHeader.txt";

// "[Blank file]", then "standard.zrb" (in any case), then every other template,
// sorted by name without regard to case; texts are file names without extension.
std::vector<TTemplateItem> ListTemplates(const std::filesystem::path& folder);
// The item whose lower-case text is "standard", else 0.
size_t DefaultTemplateIndex(const std::vector<TTemplateItem>& items);

} // namespace zandrel::management
