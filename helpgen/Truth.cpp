#include "helpgen/Truth.h"

#include "helpgen/CaseRules.h"
#include "helpgen/TextFile.h"

#include <array>
#include <cstddef>
#include <string>

namespace zandrel::helpgen {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether the whole number at the start (blanks skipped, optional sign, then digits)
// is 1 or more. Decided from the sign and the digits alone, so that no length of
// number can overflow.
bool LeadingNumberIsPositive(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        if (text[i] != '0')
            return !negative;
    }
    return false;
}

} // namespace

bool IsTrue(std::string_view text)
{
    static constexpr std::array<std::string_view, 4> TrueWords{"true", "yes", "on", "ja"};
    const std::string lower = ToLower1252(TrimBlanks(text));
    for (const std::string_view word : TrueWords) {
        if (lower == word)
            return true;
    }
    return LeadingNumberIsPositive(lower);
}

} // namespace zandrel::helpgen
