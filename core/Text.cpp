#include "core/Text.h"

#include <charconv>

namespace zandrel {

char LowerChar1252(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u + 32);
    // Windows-1252 upper-case letters and their lower-case partners.
    if (u == 0x8A || u == 0x8C || u == 0x8E)
        return static_cast<char>(u + 16);
    if (u == 0x9F)
        return static_cast<char>(0xFF);
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        return static_cast<char>(u + 32);
    return c;
}

std::string LowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = LowerChar1252(c);
    return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerChar1252(a[i]) != LowerChar1252(b[i]))
            return false;
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view TrimView(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) < 33)
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) < 33)
        --end;
    return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text)
{
    return std::string(TrimView(text));
}

std::optional<int32_t> ParseInt32(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-')
            return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<std::string> SplitLines(std::string_view contents)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < contents.size(); ++i) {
        if (contents[i] != '\r' && contents[i] != '\n')
            continue;
        lines.emplace_back(contents.substr(start, i - start));
        if (contents[i] == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < contents.size())
        lines.emplace_back(contents.substr(start));
    return lines;
}

} // namespace zandrel
