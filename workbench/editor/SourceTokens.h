#pragma once
// The parts of a program source line that the editor colours: comments, header lines,
// bank declarations, mnemonics, variables of each kind, labels, defines and their
// parameters, and numbers. Works on one line; define bodies need no context.
#include <string_view>
#include <vector>

namespace zandrel::workbench {

enum class TSourceTokenKind {
    Comment,
    Header,     // name/author/country/published/secret/internal lines
    Bank,       // a bank declaration, the whole line
    Mnemonic,
    Number,
    Variable,   // #n, ##n, #active, #pub
    SystemVar,  // $name
    RemoteVar,  // %name
    Label,      // @name, declaration or reference
    Define,     // "define" and &name
    Parameter,  // ?name
};

struct TSourceToken {
    int Start = 0;
    int Length = 0;
    TSourceTokenKind Kind = TSourceTokenKind::Comment;
    bool operator==(const TSourceToken&) const = default;
};

std::vector<TSourceToken> SourceTokens(std::string_view line);

} // namespace zandrel::workbench
