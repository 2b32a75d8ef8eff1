#pragma once
// A list of "name=value" header lines with names matched without regard to case.
#include <string>
#include <string_view>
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
    void Append(std::string line) { Lines.push_back(std::move(line)); }
    int IndexOf(std::string_view name) const;
    const std::vector<std::string>& AllLines() const { return Lines; }

private:
    std::vector<std::string> Lines;
};

} // namespace zandrel
