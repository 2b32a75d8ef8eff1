/*
 * Lists the templates of one folder for choosing: first a blank-file item with no file, then the
 * ".zrb" files found directly in the folder, with the one named standard first. Sub-folders are
 * not searched. DefaultTemplateIndex looks for the standard entry in such a list.
 */
#include "management/TemplateList.h"

#include "core/Text.h"

#include <algorithm>
#include <system_error>

namespace zandrel::management {

std::vector<TTemplateItem> ListTemplates(const std::filesystem::path& folder)
{
    std::vector<TTemplateItem> found;
    std::error_code error;
    // A folder that cannot be read gives no templates, so only the blank item is returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // The extension is compared in lower case; the item text is the file name without
        // extension.
        if (LowerCase(it->path().extension().string()) == ".zrb" && it->is_regular_file(typeError))
            found.push_back({it->path().stem().string(), it->path()});
    }
    // The standard template sorts before all others.
    const auto key = [](const TTemplateItem& item) {
        const std::string lower = LowerCase(item.Text);
        // false sorts before true, so "standard" comes first, then lower-case names, and the
        // original text settles case-only ties; "beta", "Standard", "Alpha" sort as Standard,
        // Alpha, beta.
        return std::make_tuple(lower != "standard", lower, item.Text);
    };
    std::sort(found.begin(), found.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    // The blank item has an empty path.
    std::vector<TTemplateItem> items{{BlankFileItem, {}}};
    items.insert(items.end(), found.begin(), found.end());
    return items;
}

size_t DefaultTemplateIndex(const std::vector<TTemplateItem>& items)
{
    const auto standard = std::find_if(items.begin(), items.end(),
                                       [](const TTemplateItem& item) { return LowerCase(item.Text) == "standard"; });
    // For a list from ListTemplates with a standard template the result is 1; without one it is 0,
    // the blank item.
    return standard == items.end() ? 0 : static_cast<size_t>(standard - items.begin());
}

} // namespace zandrel::management
