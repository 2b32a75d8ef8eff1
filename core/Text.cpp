/*
 * Text helpers that work on Windows-1252 bytes: case folding through LowerChar1252, on which the
 * comparisons build, trimming, strict integer parsing, line splitting and conversion to UTF-8.
 */
#include "core/Text.h"

#include <array>
#include <charconv>

namespace zandrel {
namespace {

// Windows-1252 characters 0x80..0x9F; the five undefined ones map to themselves.
constexpr std::array<char16_t, 32> High1252{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace


char LowerChar1252(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // ASCII letters move up by 32; bytes outside the listed ranges come back unchanged.
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(u + 32);
    // Windows-1252 upper-case letters and their lower-case partners.
    if (u == 0x8A || u == 0x8C || u == 0x8E)
        return static_cast<char>(u + 16);
    if (u == 0x9F)
        return static_cast<char>(0xFF);
    // 0xD7 lies inside the range but is left as it is.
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
    // Different lengths never match, since folding keeps one byte for each byte.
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
    // Text that is all blanks or empty gives an empty view.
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
    // std::from_chars accepts no plus sign, so it is removed here; "+-5" and a lone "+" are
    // refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-')
            return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, out-of-range values and trailing characters all give std::nullopt, e.g. "12a"
    // and "3000000000".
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
        // CR LF counts as one break: "a\r\nb\n" gives a and b, while "a\n\nb" gives a, an empty
        // line and b.
        if (contents[i] == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < contents.size())
        lines.emplace_back(contents.substr(start));
    return lines;
}

std::string Utf8From1252(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes 0x80..0x9F go through the table; every other byte keeps its value as the code
        // point.
        const char32_t code = (byte >= 0x80 && byte < 0xA0) ? High1252[byte - 0x80] : byte;
        if (code < 0x80)
            utf8 += static_cast<char>(code);
        else if (code < 0x800) {
            // Byte 0xE9 takes this branch and becomes C3 A9.
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Table entries are char16_t, so three bytes always suffice.
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

} // namespace zandrel
