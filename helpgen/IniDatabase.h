#pragma once
// The INI data that fills templates: sections of key=value entries. Where a name
// occurs twice, the one added later is the one found.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zandrel::helpgen {

struct IniEntry {
    std::string Key;
    std::string Value;
};

class IniSection {
public:
    // fullName is the name with its brackets as written, e.g. "[Timing]".
    explicit IniSection(std::string fullName);

    const std::string& FullName() const { return FullName_; }
    // FullName without its first and last character (FullName itself when shorter than 2).
    std::string_view Name() const;

    void Add(std::string key, std::string value);
    // The value of the entry with exactly this key added last; "" when there is none.
    const std::string& Value(const std::string& key) const;

    // Entries newest first: the order in which a merge takes them.
    template <typename Visit>
    void ForEachNewestFirst(Visit visit) const
    {
        for (auto it = Entries_.rbegin(); it != Entries_.rend(); ++it)
            visit(*it);
    }

private:
    std::string FullName_;
    std::vector<IniEntry> Entries_; // in the order added
    std::unordered_map<std::string, size_t> NewestByKey_;
};

class IniDatabase {
public:
    void Add(IniSection section);
    // The section added last whose name without brackets is exactly name.
    const IniSection* FindByName(std::string_view name) const;
    // The section added last whose FullName is exactly fullName.
    const IniSection* FindByFullName(std::string_view fullName) const;

private:
    std::vector<IniSection> Sections_; // in the order added
    std::unordered_map<std::string, size_t> NewestByName_;
    std::unordered_map<std::string, size_t> NewestByFullName_;
};

// A section named "[" + names + "]" holding the entries of the sections listed in
// names (split at ","), looked up by name in the database. For a key found in several
// of them the last listed wins; within one listed section its first line in the file.
IniSection MergeSections(const IniDatabase& database, std::string_view names);

} // namespace zandrel::helpgen
