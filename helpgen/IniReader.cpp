/*
 * Parses INI text line by line into a database: a bracketed header starts a new section, key=value
 * lines add entries to the current one, and each section is added once the next header or the end
 * of the text arrives.
 */
#include "helpgen/IniReader.h"

#include "helpgen/TextFile.h"

#include <optional>
#include <utility>

namespace zandrel::helpgen {
namespace {

// "[" through the first "]" after it; nothing for "[" alone or without "]".
std::optional<std::string_view> SectionHeader(std::string_view line)
{
    // The search starts at 1 so the opening bracket is not taken as the close; for "[a]b" the
    // header is "[a]" and the "b" is dropped.
    const size_t close = line.find(']', 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return line.substr(0, close + 1);
}

} // namespace

void ParseIni(TIniDatabase& database, std::string_view text)
{
    std::optional<TIniSection> current;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view line = TrimBlanks(TakeLine(rest, IniReadLength));
        if (line.empty())
            continue;
        // A line starting with "[" but lacking "]" is skipped without ending the current section.
        if (line.front() == '[') {
            if (const auto header = SectionHeader(line)) {
                if (current)
                    database.Add(std::move(*current));
                current.emplace(std::string(*header));
            }
            continue;
        }
        const size_t equals = line.find('=');
        // Lines without "=" and entries before any header are dropped.
        if (equals == std::string_view::npos || !current)
            continue;
        // Only the first "=" splits, so a value may itself contain "=".
        current->Add(std::string(TrimBlanks(line.substr(0, equals))),
                     std::string(TrimBlanks(line.substr(equals + 1))));
    }
    if (current)
        database.Add(std::move(*current));
}

bool LoadIni(TIniDatabase& database, const std::string& fileName)
{
    const auto text = ReadWholeFile(fileName);
    // An unreadable file leaves the database unchanged.
    if (!text)
        return false;
    ParseIni(database, *text);
    return true;
}

} // namespace zandrel::helpgen
