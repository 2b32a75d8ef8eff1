#pragma once
// The INI data that fills templates: sections of key=value entries. Where a name
// occurs twice, the one added later is the one found.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zandrel::helpgen {

struct TIniEntry {
    std::string Key;
    std::string Value;
};

class TIniSection {
public:
    // fullName is the name with its brackets as written, e.g. "[Timing]".
    explicit TIniSection(std::string fullName);

    const std::string& FullName() const { return FFullName; }
    // FullName without its first and last character (FullName itself when shorter than 2).
    std::string_view Name() const;

    void Add(std::string key, std::string value);
    // The value of the entry with exactly this key added last; "" when there is none.
    const std::string& Value(const std::string& key) const;

    // Entries newest first: the order in which a merge takes them.
    template <typename Visit>
    void ForEachNewestFirst(Visit visit) const
    {
        for (auto it = Entries.rbegin(); it != Entries.rend(); ++it)
            visit(*it);
    }

private:
    std::string FFullName;
    std::vector<TIniEntry> Entries; // in the order added
    std::unordered_map<std::string, size_t> NewestByKey;
};

class TIniDatabase {
public:
    void Add(TIniSection section);
    // The section added last whose name without brackets is exactly name.
    const TIniSection* FindByName(std::string_view name) const;
    // The section added last whose FullName is exactly fullName.
    const TIniSection* FindByFullName(std::string_view fullName) const;

private:
    std::vector<TIniSection> Sections; // in the order added
    std::unordered_map<std::string, size_t> NewestByName;
    std::unordered_map<std::string, size_t> NewestByFullName;
};

// A section named "[" + names + "]" holding the entries of the sections listed in
// names (split at ","), looked up by name in the database. For a key found in several
// of them the last listed wins; within one listed section its first line in the file.
TIniSection MergeSections(const TIniDatabase& database, std::string_view names);

} // namespace zandrel::helpgen
