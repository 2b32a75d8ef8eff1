#include "core/HeaderList.h"

#include "core/Text.h"

namespace zandrel {

std::string THeaderList::NameAt(int i) const
{
    const std::string& line = Line(i);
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
    for (int i = 0; i < Count(); ++i)
        if (EqualsNoCase(NameAt(i), name))
            return i;
    return -1;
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
        if (i >= 0)
            Lines.erase(Lines.begin() + i);
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    if (i >= 0)
        Lines[static_cast<size_t>(i)] = std::move(line);
    else
        Lines.push_back(std::move(line));
}

} // namespace zandrel
