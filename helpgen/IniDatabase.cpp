/*
 * Stores INI sections and their entries in the order added, with hash indexes pointing at the
 * newest entry per key and the newest section per name, so a later duplicate shadows an earlier
 * one without removing it. MergeSections builds a new section from several looked up by name,
 * adding their entries newest first.
 */
#include "helpgen/IniDatabase.h"

#include <utility>

namespace zandrel::helpgen {

TIniSection::TIniSection(std::string fullName) : FFullName(std::move(fullName)) {}

std::string_view TIniSection::Name() const
{
    const std::string_view name = FFullName;
    // A name shorter than 2 has no brackets to strip and is returned whole.
    if (name.size() < 2)
        return name;
    return name.substr(1, name.size() - 2);
}

void TIniSection::Add(std::string key, std::string value)
{
    // The index takes the position the entry is about to get, so a repeated key moves to the newer
    // entry.
    NewestByKey[key] = Entries.size();
    Entries.push_back({std::move(key), std::move(value)});
}

const std::string& TIniSection::Value(const std::string& key) const
{
    // The static empty string keeps the returned reference valid for a missing key.
    static const std::string none;
    const auto found = NewestByKey.find(key);
    return found == NewestByKey.end() ? none : Entries[found->second].Value;
}

namespace {

const TIniSection* Lookup(const std::vector<TIniSection>& sections,
                         const std::unordered_map<std::string, size_t>& index, std::string_view name)
{
    const auto found = index.find(std::string(name));
    return found == index.end() ? nullptr : &sections[found->second];
}

} // namespace

void TIniDatabase::Add(TIniSection section)
{
    // Both indexes get the position the section is about to take; the names are read before the
    // section is moved.
    NewestByName[std::string(section.Name())] = Sections.size();
    NewestByFullName[section.FullName()] = Sections.size();
    Sections.push_back(std::move(section));
}

const TIniSection* TIniDatabase::FindByName(std::string_view name) const
{
    return Lookup(Sections, NewestByName, name);
}

const TIniSection* TIniDatabase::FindByFullName(std::string_view fullName) const
{
    return Lookup(Sections, NewestByFullName, fullName);
}

TIniSection MergeSections(const TIniDatabase& database, std::string_view names)
{
    TIniSection merged("[" + std::string(names) + "]");
    size_t start = 0;
    // Using <= makes the text after the last comma a name as well, so "a,b" looks up "a" and "b",
    // and a trailing comma or empty names looks up an empty name.
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string_view::npos)
            comma = names.size();
        if (const TIniSection* listed = database.FindByName(names.substr(start, comma - start)))
            listed->ForEachNewestFirst([&](const TIniEntry& entry) { merged.Add(entry.Key, entry.Value); });
        start = comma + 1;
    }
    return merged;
}

} // namespace zandrel::helpgen
