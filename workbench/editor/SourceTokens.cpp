/*
 * Splits one source line into coloured spans for the highlighter. The line is first checked for
 * being blank, a header or a bank line. Otherwise ScanAt scans the statement part before the first
 * ';' from left to right, and everything from the ';' to the end becomes one comment span. The
 * mnemonic set comes from the instruction table, built once and lowercased.
 */
#include "workbench/editor/SourceTokens.h"

#include "core/InstructionSet.h"
#include "core/Text.h"

#include <array>
#include <cctype>
#include <optional>
#include <set>
#include <string>

namespace zandrel::workbench {
namespace {

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
}

const std::set<std::string>& Mnemonics()
{
    // Filled on first use from opcodes 0 to 63, skipping any without a mnemonic.
    static const std::set<std::string> names = [] {
        std::set<std::string> all;
        for (int code = 0; code < 64; ++code)
            if (const char* mnemonic = InstrInfoOf(static_cast<uint8_t>(code)).Mnemonic; *mnemonic != '\0')
                all.insert(LowerCase(mnemonic));
        return all;
    }();
    return names;
}

bool StartsWithKeyword(std::string_view text, std::string_view keyword)
{
    // The keyword must be followed by a space, so "name Bob" matches while a bare "name" or "names
    // X" does not. Only the text is lowered, so the keywords must be given in lower case.
    return text.size() > keyword.size() && LowerCase(text.substr(0, keyword.size())) == keyword &&
           text[keyword.size()] == ' ';
}

bool IsHeaderLine(std::string_view text)
{
    static constexpr std::array<std::string_view, 9> keywords{
        "name", "author", "country", ";name", ";author", ";country", "published", "secret", "internal"};
    for (std::string_view keyword : keywords)
        if (StartsWithKeyword(text, keyword))
            return true;
    return false;
}

bool IsBankLine(std::string_view text)
{
    // A bare "bank" counts too, unlike the header keywords.
    return LowerCase(text) == "bank" || StartsWithKeyword(text, "bank");
}

int WordEnd(std::string_view line, size_t from)
{
    while (from < line.size() && IsWordChar(line[from]))
        ++from;
    return static_cast<int>(from);
}

// What starts at `at` in the statement part of a line: where it ends and how it is
// coloured (none for plain words and punctuation).
struct TScan {
    size_t End = 0;
    std::optional<TSourceTokenKind> Kind;
};

TScan ScanAt(std::string_view code, size_t at, bool firstWord)
{
    const char c = code[at];
    const auto wordFrom = [&](size_t from) { return static_cast<size_t>(WordEnd(code, from)); };
    const auto isDigit = [&](size_t k) { return k < code.size() && std::isdigit(static_cast<unsigned char>(code[k])); };
    // '@' marks the rest of the statement part, up to the ';' or the line end, as a label.
    if (c == '@')
        return {code.size(), TSourceTokenKind::Label};
    if (c == '#')
        return {wordFrom(at + 1 < code.size() && code[at + 1] == '#' ? at + 2 : at + 1), TSourceTokenKind::Variable};
    if (c == '$')
        return {wordFrom(at + 1), TSourceTokenKind::SystemVar};
    if (c == '%')
        return {wordFrom(at + 1), TSourceTokenKind::RemoteVar};
    if (c == '&')
        return {wordFrom(at + 1), TSourceTokenKind::Define};
    if (c == '?')
        return {wordFrom(at + 1), TSourceTokenKind::Parameter};
    // A sign counts only when a digit follows. The span then runs over word characters, so "-12ab"
    // is one Number span.
    if (isDigit(at) || ((c == '-' || c == '+') && isDigit(at + 1)))
        return {wordFrom(at + 1), TSourceTokenKind::Number};
    // Blanks and other punctuation advance one character and give no span.
    if (std::isalpha(static_cast<unsigned char>(c)) == 0)
        return {at + 1, std::nullopt};
    const size_t end = wordFrom(at);
    const std::string word = LowerCase(code.substr(at, end - at));
    // "define" is a Define span only as the first word of the statement, while mnemonics match in
    // any position and in any case.
    if (firstWord && word == "define")
        return {end, TSourceTokenKind::Define};
    if (Mnemonics().contains(word))
        return {end, TSourceTokenKind::Mnemonic};
    return {end, std::nullopt};
}

void AddStatementTokens(std::string_view code, std::vector<TSourceToken>& tokens)
{
    bool firstWord = true;
    for (size_t at = 0; at < code.size();) {
        const TScan scan = ScanAt(code, at, firstWord);
        if (scan.Kind)
            tokens.push_back({static_cast<int>(at), static_cast<int>(scan.End - at), *scan.Kind});
        // The first non-blank token, even punctuation, clears firstWord, so only leading blanks
        // keep it set.
        if (code[at] != ' ' && code[at] != '\t')
            firstWord = false;
        at = scan.End;
    }
}

} // namespace

std::vector<TSourceToken> SourceTokens(std::string_view line)
{
    std::vector<TSourceToken> tokens;
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return tokens;
    const auto lineLength = static_cast<int>(line.size());
    const std::string_view text = line.substr(first);
    // A header line is coloured whole from its first non-blank character, including any comment.
    if (IsHeaderLine(text))
        return {{static_cast<int>(first), lineLength - static_cast<int>(first), TSourceTokenKind::Header}};
    const size_t semicolon = line.find(';');
    // With no ';', substr takes the whole line.
    const std::string_view code = line.substr(0, semicolon);
    if (IsBankLine(TrimView(code)))
        tokens.push_back({static_cast<int>(first), static_cast<int>(TrimView(code).size()), TSourceTokenKind::Bank});
    else
        AddStatementTokens(code, tokens);
    if (semicolon != std::string_view::npos)
        tokens.push_back({static_cast<int>(semicolon), lineLength - static_cast<int>(semicolon),
                          TSourceTokenKind::Comment});
    return tokens;
}

} // namespace zandrel::workbench
