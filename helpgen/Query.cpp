#include "helpgen/Query.h"

#include <algorithm>
#include <optional>

namespace zandrel::helpgen {
namespace {

std::optional<unsigned> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The two characters read the way a two-wide hexadecimal scan reads them: leading
// white space skipped, an optional sign, then hexadecimal digits; the byte is the low
// byte of the result. A space when no digit comes.
char ScanHexByte(char first, char second)
{
    const char both[2] = {first, second};
    std::string_view chars(both, 2);
    while (!chars.empty() && IsCSpace(chars.front()))
        chars.remove_prefix(1);
    bool negative = false;
    if (!chars.empty() && (chars.front() == '+' || chars.front() == '-')) {
        negative = chars.front() == '-';
        chars.remove_prefix(1);
    }
    unsigned value = 0;
    bool anyDigit = false;
    for (const char c : chars) {
        const auto digit = HexDigit(c);
        if (!digit)
            break;
        value = value * 16 + *digit;
        anyDigit = true;
    }
    if (!anyDigit)
        return ' ';
    return static_cast<char>(negative ? 0u - value : value);
}

} // namespace

std::string PercentDecode(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    // A decoded byte is looked at again before the rest of the text, so a decoded
    // "%" takes the two characters that follow it.
    std::optional<char> carried;
    size_t i = 0;
    while (carried || i < text.size()) {
        const char c = carried ? *carried : text[i++];
        carried.reset();
        if (c == '%' && text.size() - i >= 2) {
            carried = ScanHexByte(text[i], text[i + 1]);
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

TIniSection ParseQuery(std::string_view text)
{
    std::string decoded = PercentDecode(text);
    std::replace(decoded.begin(), decoded.end(), '+', ' ');
    const std::string_view pairs = decoded;
    TIniSection query("[QUERY_STRING]");
    size_t start = 0;
    while (start < pairs.size()) {
        const size_t equals = pairs.find('=', start);
        if (equals == std::string_view::npos)
            break;
        size_t end = pairs.find('&', equals + 1);
        if (end == std::string_view::npos)
            end = pairs.size();
        query.Add(std::string(pairs.substr(start, equals - start)),
                  std::string(pairs.substr(equals + 1, end - equals - 1)));
        start = end + 1;
    }
    return query;
}

} // namespace zandrel::helpgen
