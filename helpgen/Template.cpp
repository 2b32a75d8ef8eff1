/*
 * Reads a template whole, then expands it one line at a time into a single string.
 */
#include "helpgen/Template.h"

#include "helpgen/ExpandLine.h"
#include "helpgen/TextFile.h"

namespace zandrel::helpgen {

std::optional<std::string> RenderTemplate(const std::string& templatePath, const TIniSection* section,
                                          const TPathContext* context)
{
    const auto text = ReadWholeFile(templatePath);
    if (!text)
        return std::nullopt;
    std::string result;
    result.reserve(text->size());
    // One budget for the whole template, so nesting used up on one line is no longer there for the
    // lines after it.
    size_t nestedAllowance = NestedExpansionAllowance;
    for (std::string_view rest = *text; !rest.empty();)
        result += ExpandLine(TakeLine(rest), section, context, nestedAllowance);
    return result;
}

} // namespace zandrel::helpgen
