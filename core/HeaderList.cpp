/*
 * Keeps the header lines in a vector beside a hash map from each lower-cased name to the index of
 * the first line carrying it, so lookups need no scan. Append and Reindex are the only places that
 * fill the map. Set edits lines in place or appends, and rebuilds the whole map only after an
 * erase has shifted later indices.
 */
#include "core/HeaderList.h"

#include "core/Text.h"

namespace zandrel {

std::string THeaderList::NameAt(int i) const
{
    const std::string& line = Line(i);
    // A line without '=' is all name: substr up to npos takes the whole line, and ValueAt then
    // gives "".
    return line.substr(0, line.find('='));
}

std::string THeaderList::ValueAt(int i) const
{
    const std::string& line = Line(i);
    const size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

int THeaderList::IndexOf(std::string_view name) const
{
    const auto found = FirstLine.find(LowerCase(name));
    return found == FirstLine.end() ? -1 : found->second;
}

void THeaderList::Append(std::string line)
{
    Lines.push_back(std::move(line));
    // emplace leaves an existing entry alone, so a later duplicate name never displaces the first
    // line's index.
    FirstLine.emplace(LowerCase(NameAt(Count() - 1)), Count() - 1);
}

void THeaderList::Reindex()
{
    FirstLine.clear();
    for (int i = 0; i < Count(); ++i)
        FirstLine.emplace(LowerCase(NameAt(i)), i);
}

std::string THeaderList::Value(std::string_view name) const
{
    const int i = IndexOf(name);
    return i < 0 ? std::string() : ValueAt(i);
}

void THeaderList::Set(std::string_view name, std::string_view value)
{
    const int i = IndexOf(name);
    if (value.empty()) {
        if (i >= 0) {
            // Only the first line of the name goes; any later duplicate becomes the first once the
            // map is rebuilt.
            Lines.erase(Lines.begin() + i);
            // Every line after the erased one moved down by one, so all stored indices past it are
            // stale.
            Reindex();
        }
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    if (i >= 0)
        Lines[static_cast<size_t>(i)] = std::move(line);
    else
        Append(std::move(line));
}

} // namespace zandrel
