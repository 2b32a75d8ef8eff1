/*
 * Builds two 256-entry byte tables at compile time, one mapping each upper-case letter to its
 * lower-case partner and one the reverse, and applies them one byte at a time. ToLower1252 maps a
 * copy of the text through the lower table, and EqualsIgnoreCase1252 compares two texts through
 * the upper table. The tables are constant, so both functions share them with no state of their
 * own.
 */
#include "helpgen/CaseRules.h"

#include <array>
#include <cstddef>

namespace zandrel::helpgen {
namespace {

// Position i of one string is the case partner of position i of the other:
// ÄÖÜÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÅÆÇËÏÐÑÕØÝÞŸŠŒ / äöüáéíóúàèìòùâêîôûãåæçëïðñõøýþÿšœ.
constexpr std::string_view UpperLetters1252 =
    "\xC4\xD6\xDC\xC1\xC9\xCD\xD3\xDA\xC0\xC8\xCC\xD2\xD9\xC2\xCA\xCE\xD4"
    "\xDB\xC3\xC5\xC6\xC7\xCB\xCF\xD0\xD1\xD5\xD8\xDD\xDE\x9F\x8A\x8C";
constexpr std::string_view LowerLetters1252 =
    "\xE4\xF6\xFC\xE1\xE9\xED\xF3\xFA\xE0\xE8\xEC\xF2\xF9\xE2\xEA\xEE\xF4"
    "\xFB\xE3\xE5\xE6\xE7\xEB\xEF\xF0\xF1\xF5\xF8\xFD\xFE\xFF\x9A\x9C";
// The tables pair bytes by position, so a longer `from` list would make MakeCaseTable read past
// the end of `to`.
static_assert(UpperLetters1252.size() == LowerLetters1252.size());

using CaseTable = std::array<unsigned char, 256>;

// Maps every byte of `from` to its partner in `to`, every other byte to itself.
constexpr CaseTable MakeCaseTable(std::string_view from, std::string_view to, char fromA, char toA)
{
    // Starting from the identity leaves every byte not listed, digits and punctuation included,
    // mapped to itself.
    CaseTable table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<unsigned char>(i);
    // With fromA 'A' and toA 'a', byte 'A' + 2 ('C') maps to 'a' + 2 ('c').
    for (int letter = 0; letter < 26; ++letter)
        table[static_cast<unsigned char>(fromA + letter)] = static_cast<unsigned char>(toA + letter);
    for (size_t i = 0; i < from.size(); ++i)
        table[static_cast<unsigned char>(from[i])] = static_cast<unsigned char>(to[i]);
    return table;
}

constexpr CaseTable LowerTable = MakeCaseTable(UpperLetters1252, LowerLetters1252, 'A', 'a');
constexpr CaseTable UpperTable = MakeCaseTable(LowerLetters1252, UpperLetters1252, 'a', 'A');

std::string MapBytes(std::string_view text, const CaseTable& table)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return result;
}

} // namespace

std::string ToLower1252(std::string_view text) { return MapBytes(text, LowerTable); }

bool EqualsIgnoreCase1252(std::string_view a, std::string_view b)
{
    // Every mapping is one byte to one byte, so texts of different lengths can never match.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Both bytes go through the upper table, so 'a' against 'A' compares 'A' with 'A' and
        // matches.
        if (UpperTable[static_cast<unsigned char>(a[i])] != UpperTable[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

} // namespace zandrel::helpgen
