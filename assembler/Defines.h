#pragma once
// Defines: text macros with up to ten parameters whose bodies are handed to the first
// pass line by line, as if they stood in the source at the place of the reference.
#include "assembler/SourceCursor.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zandrel {

struct TAssDef {
    std::string Name;                // lower case
    int32_t Line = 0;                // 1-based line of the declaration
    std::vector<std::string> Params; // lower case, declaration order
    std::vector<std::string> Body;   // entry k stands on source line Line + k
};

constexpr int MaxDefineParams = 10;
constexpr int MaxNestedExpansions = 100;

// One expansion in progress.
struct TDefineEvalType {
    int32_t DefIndex = 0;
    int32_t NextLine = 0;
    std::string Tail; // the text after the reference, joined to the last body line
    bool Done = false;
    std::array<std::string, MaxDefineParams> Args;
};

// Guards against programs whose expansion never ends or grows without bound: they fail
// with the recursion error instead of exhausting time or memory. Real programs stay
// far below every limit.
constexpr int MaxSubstitutionsPerLine = 10000;
constexpr size_t MaxExpandedLineLength = 1'000'000;
constexpr size_t MaxExpandedLinesPerAssembly = 1'000'000;
constexpr size_t MaxExpandedTextPerAssembly = 16'000'000;

class TDefines {
public:
    explicit TDefines(TSourceCursor& cursor) : Cursor(cursor) {}

    // The line is normalised, lower case and begins with "define". Body lines after
    // the first are read from the source through the cursor.
    void Declare(const std::string& line);
    // Starts the expansion of the first "&" reference of the line; returns the text
    // before the "&" joined with the first body line.
    std::string Expand(const std::string& line);
    // The next body line of the innermost expansion, parameters substituted.
    std::string DefineNextLine();
    // Leaves every innermost expansion whose last line has been handed out.
    void PopFinished();
    bool Expanding() const { return Depth >= 0; }

    // Line number and path that errors and collected instructions report, n being the
    // 1-based number of the current line of the main text.
    int32_t SourceLineOf(int32_t n) const;
    std::string RecursivePath(int32_t n) const;

private:
    void ReadNameAndParams(std::string& rest, TAssDef& def) const;
    void ReadBody(std::string rest, TAssDef& def);
    int32_t FrameLine(int32_t depth) const;
    std::string ReadArguments(const std::string& tail, const TAssDef& def, TDefineEvalType& frame) const;
    void SubstituteParameters(std::string& text, const TAssDef& def, const TDefineEvalType& frame) const;

    TSourceCursor& Cursor;
    std::vector<TAssDef> Defs;
    std::unordered_map<std::string, int32_t> DefIndexByName;
    std::array<TDefineEvalType, MaxNestedExpansions> EvalStack;
    int32_t Depth = -1;
    size_t ExpandedLines = 0;
    size_t ExpandedText = 0;
};

// Cuts an identifier (letter or digit, then letters, digits, "." and "_") off the front
// of the text; "" when the text does not begin with one.
std::string ExtractIdent(std::string& text);

} // namespace zandrel
