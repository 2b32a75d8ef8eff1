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

// Most lines need no cleaning beyond the comment; they are passed on as they are.
bool IsClean(std::string_view line)
{
    if (line.empty())
        return true;
    if (static_cast<unsigned char>(line.front()) < 33 || static_cast<unsigned char>(line.back()) < 33)
        return false;
    return line.find('\t') == std::string_view::npos && line.find("  ") == std::string_view::npos;
}

} // namespace

std::string NormaliseLine(std::string_view raw)
{
    const std::string_view line = RemoveComment(raw);
    // The quoted source text of an error message is cleaned the same way.
    return IsClean(line) ? std::string(line) : CleanSourceText(std::string(line));
}

std::string StripBodyComment(std::string_view raw)
{
    const size_t semicolon = raw.find(';');
    if (semicolon == std::string_view::npos || semicolon == 0)
        return std::string(raw);
    return std::string(raw.substr(0, semicolon));
}

} // namespace zandrel
