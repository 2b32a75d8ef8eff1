#include "helpgen/IniDatabase.h"

#include <utility>

namespace zandrel::helpgen {

IniSection::IniSection(std::string fullName) : FullName_(std::move(fullName)) {}

std::string_view IniSection::Name() const
{
    const std::string_view name = FullName_;
    if (name.size() < 2)
        return name;
    return name.substr(1, name.size() - 2);
}

void IniSection::Add(std::string key, std::string value)
{
    NewestByKey_[key] = Entries_.size();
    Entries_.push_back({std::move(key), std::move(value)});
}

const std::string& IniSection::Value(const std::string& key) const
{
    static const std::string none;
    const auto found = NewestByKey_.find(key);
    return found == NewestByKey_.end() ? none : Entries_[found->second].Value;
}

namespace {

const IniSection* Lookup(const std::vector<IniSection>& sections,
                         const std::unordered_map<std::string, size_t>& index, std::string_view name)
{
    const auto found = index.find(std::string(name));
    return found == index.end() ? nullptr : &sections[found->second];
}

} // namespace

void IniDatabase::Add(IniSection section)
{
    NewestByName_[std::string(section.Name())] = Sections_.size();
    NewestByFullName_[section.FullName()] = Sections_.size();
    Sections_.push_back(std::move(section));
}

const IniSection* IniDatabase::FindByName(std::string_view name) const
{
    return Lookup(Sections_, NewestByName_, name);
}

const IniSection* IniDatabase::FindByFullName(std::string_view fullName) const
{
    return Lookup(Sections_, NewestByFullName_, fullName);
}

IniSection MergeSections(const IniDatabase& database, std::string_view names)
{
    IniSection merged("[" + std::string(names) + "]");
    size_t start = 0;
    while (start <= names.size()) {
        size_t comma = names.find(',', start);
        if (comma == std::string_view::npos)
            comma = names.size();
        if (const IniSection* listed = database.FindByName(names.substr(start, comma - start)))
            listed->ForEachNewestFirst([&](const IniEntry& entry) { merged.Add(entry.Key, entry.Value); });
        start = comma + 1;
    }
    return merged;
}

} // namespace zandrel::helpgen
