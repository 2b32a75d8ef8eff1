/*
 * Walks a rule file's section headers and key lines once, in file order, mirroring the loader's
 * rule that the first section of a name and the first key of a name within it win. It keeps the
 * section names already seen and the keys of the current section, compared without case. Each
 * header or key line draws at most one warning. TIniFile reads a missing or unreadable file as
 * empty, so such a file yields no warnings.
 */
#include "core/OptionFileCheck.h"

#include "core/IniFile.h"
#include "core/OptionSet.h"
#include "core/Text.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel {
namespace {

bool KnownSection(std::string_view section)
{
    const auto keys = OptionKeys();
    return std::any_of(keys.begin(), keys.end(), [&](const TOptionKey& key) { return EqualsNoCase(key.Section, section); });
}

bool KnownKey(std::string_view section, std::string_view name)
{
    const auto keys = OptionKeys();
    return std::any_of(keys.begin(), keys.end(), [&](const TOptionKey& key) {
        return EqualsNoCase(key.Section, section) && EqualsNoCase(key.Key, name);
    });
}

bool ContainsNoCase(const std::vector<std::string>& names, std::string_view name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& seen) { return EqualsNoCase(seen, name); });
}

} // namespace

// The loader reads the first section of a name and the first key of a name in it.
std::vector<TFileWarning> OptionFileWarnings(const std::filesystem::path& fileName)
{
    std::vector<TFileWarning> warnings;
    std::vector<std::string> sections;
    std::vector<std::string> keys; // of the current section
    // Starts true because no header has been seen yet. Keys there are caught by the empty-section
    // check before this flag is consulted.
    bool read = true;              // the loader reads the current section
    for (const TIniEntry& entry : TIniFile(fileName).Entries()) {
        const std::string& section = entry.Section;
        if (!entry.Key) {
            // A section is read only when some option uses it and no earlier header had the same
            // name. Keys in a section that is not read are skipped without warnings.
            read = KnownSection(section) && !ContainsNoCase(sections, section);
            if (!KnownSection(section))
                warnings.push_back({entry.Line, fmt::format("unknown section [{}]", section)});
            else if (!read)
                warnings.push_back({entry.Line, fmt::format("repeated section [{}] is ignored", section)});
            // Recorded even when unknown or repeated, so a third "[Rules]" is still flagged as
            // repeated.
            sections.push_back(section);
            // Keys repeat only within one section; the same key under another header is not a
            // repeat.
            keys.clear();
            continue;
        }
        const std::string& key = *entry.Key;
        // Also hit by keys under a "[]" header, whose section name is empty.
        if (section.empty())
            warnings.push_back({entry.Line, fmt::format("key {} is outside any section", key)});
        else if (!read)
            continue;
        else if (!KnownKey(section, key))
            warnings.push_back({entry.Line, fmt::format("unknown key {} in [{}]", key, section)});
        else if (ContainsNoCase(keys, key))
            warnings.push_back({entry.Line, fmt::format("repeated key {} in [{}] is ignored", key, section)});
        // Recorded whether known or not, so a second valid "Speed" in the same section is reported
        // as repeated.
        keys.push_back(key);
    }
    return warnings;
}

} // namespace zandrel
