#pragma once
// A list of "name=value" header lines with names matched without regard to case.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zandrel {

class THeaderList {
public:
    int Count() const { return static_cast<int>(Lines.size()); }
    const std::string& Line(int i) const { return Lines[static_cast<size_t>(i)]; }
    // The text before the first "=" of line i.
    std::string NameAt(int i) const;
    std::string ValueAt(int i) const;
    // "" when the name is missing.
    std::string Value(std::string_view name) const;
    bool Has(std::string_view name) const { return IndexOf(name) >= 0; }
    // Replaces the line of that name in place or appends one; an empty value removes it.
    void Set(std::string_view name, std::string_view value);
    void Append(std::string line);
    // The first line of that name, or -1.
    int IndexOf(std::string_view name) const;
    const std::vector<std::string>& AllLines() const { return Lines; }

private:
    void Reindex();

    std::vector<std::string> Lines;
    // Lower-case name to the first line of that name: files and sources may carry
    // tens of thousands of lines, and each is looked up as it is added.
    std::unordered_map<std::string, int> FirstLine;
};

} // namespace zandrel
