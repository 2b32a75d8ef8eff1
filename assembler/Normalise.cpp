#include "assembler/Normalise.h"

#include "core/Errors.h"
#include "core/Text.h"

namespace zandrel {
namespace {

bool IsHeaderComment(std::string_view line)
{
    return StartsWithNoCase(line, ";name ") || StartsWithNoCase(line, ";author ") ||
           StartsWithNoCase(line, ";country ");
}

std::string_view RemoveComment(std::string_view line)
{
    const size_t semicolon = line.find(';');
    if (semicolon == std::string_view::npos)
        return line;
    if (semicolon == 0)
        return IsHeaderComment(line) ? line : std::string_view();
    return line.substr(0, semicolon);
}

} // namespace

std::string NormaliseLine(std::string_view raw)
{
    // The quoted source text of an error message is cleaned the same way.
    return CleanSourceText(std::string(RemoveComment(raw)));
}

std::string StripBodyComment(std::string_view raw)
{
    const size_t semicolon = raw.find(';');
    if (semicolon == std::string_view::npos || semicolon == 0)
        return std::string(raw);
    return std::string(raw.substr(0, semicolon));
}

} // namespace zandrel
