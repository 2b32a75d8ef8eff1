/*
 * Builds the path values of one run. TemplateDir is baseDir directly followed by dir, with no
 * separator added, and Path, LastPath, ForePath and EName stay empty here.
 */
#include "helpgen/PathContext.h"

namespace zandrel::helpgen {

std::string SubUp(std::string_view sub)
{
    if (sub.size() < 2)
        return {};
    // Searching from one before the last character skips a trailing slash: "a/b/" finds "/" at 1
    // and gives "a/".
    const size_t slash = sub.rfind('/', sub.size() - 2);
    if (slash == std::string_view::npos)
        return {};
    return std::string(sub.substr(0, slash + 1));
}

TPathContext MakePathContext(std::string_view dir, std::string_view sub, std::string_view baseDir)
{
    TPathContext context;
    context.Sub = sub;
    context.SubUp = SubUp(sub);
    context.TemplateDir = std::string(baseDir) + std::string(dir);
    context.Dir = dir;
    return context;
}

} // namespace zandrel::helpgen
