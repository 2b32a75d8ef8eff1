#include "assembler/Defines.h"

#include "assembler/AssemblyFault.h"
#include "assembler/Normalise.h"
#include "core/Text.h"

#include <algorithm>
#include <charconv>

namespace zandrel {
namespace {

bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

size_t IdentLength(std::string_view text, size_t from)
{
    if (from >= text.size() || !IsLetterOrDigit(text[from]))
        return 0;
    size_t end = from + 1;
    while (end < text.size() && (IsLetterOrDigit(text[end]) || text[end] == '.' || text[end] == '_'))
        ++end;
    return end - from;
}

[[noreturn]] void Fail(int32_t code)
{
    throw EAssemblyFault{code};
}

bool BeginsWith(std::string_view text, char c)
{
    return !text.empty() && text.front() == c;
}

// Removes the expected first character, and the blanks after it where the declaration
// syntax allows them; fails with the code when the text does not begin with it.
void Expect(std::string& text, char expected, int32_t code, bool trimAfter)
{
    if (!BeginsWith(text, expected))
        Fail(code);
    text.erase(0, 1);
    if (trimAfter)
        text = Trim(text);
}

} // namespace

std::string ExtractIdent(std::string& text)
{
    const size_t length = IdentLength(text, 0);
    std::string ident = text.substr(0, length);
    text.erase(0, length);
    return ident;
}

void TDefines::Declare(const std::string& line)
{
    TAssDef def;
    def.Line = Cursor.LineIndex + 1;
    std::string rest = Trim(std::string_view(line).substr(6));
    ReadNameAndParams(rest, def);
    ReadBody(std::move(rest), def);
    DefIndexByName.emplace(def.Name, static_cast<int32_t>(Defs.size()));
    Defs.push_back(std::move(def));
}

// "&name {" or "&name(?p1, ?p2, ...) {"; leaves the text after the "{".
void TDefines::ReadNameAndParams(std::string& rest, TAssDef& def) const
{
    Expect(rest, '&', asmerr::AmpersandExpected, false);
    def.Name = LowerCase(ExtractIdent(rest));
    if (def.Name.empty())
        Fail(asmerr::DefineNameExpected);
    if (DefIndexByName.count(def.Name))
        Fail(asmerr::DuplicateDefine);
    rest = Trim(rest);
    if (!BeginsWith(rest, '(')) {
        Expect(rest, '{', asmerr::ParenOrBraceExpected, false);
        return;
    }
    Expect(rest, '(', asmerr::ParenOrBraceExpected, true);
    while (true) {
        Expect(rest, '?', asmerr::QuestionExpected, false);
        if (def.Params.size() == MaxDefineParams)
            Fail(asmerr::TooManyParams);
        std::string param = LowerCase(ExtractIdent(rest));
        if (param.empty())
            Fail(asmerr::ParamNameExpected);
        if (std::find(def.Params.begin(), def.Params.end(), param) != def.Params.end())
            Fail(asmerr::DuplicateParam);
        def.Params.push_back(std::move(param));
        rest = Trim(rest);
        if (BeginsWith(rest, ')'))
            break;
        Expect(rest, ',', asmerr::CloseParenExpected, true);
    }
    Expect(rest, ')', asmerr::CloseParenExpected, true);
    Expect(rest, '{', asmerr::OpenBraceExpected, false);
}

// The body runs up to the first "}", over as many source lines as it takes; nothing
// may follow the "}". Lines after the first keep their case and blanks.
void TDefines::ReadBody(std::string rest, TAssDef& def)
{
    size_t close = rest.find('}');
    while (close == std::string::npos) {
        def.Body.push_back(std::move(rest));
        if (Cursor.AtLastLine()) {
            // Point the player at the declaration that was never closed rather than
            // at a line past the end of the file.
            Cursor.LineIndex = def.Line - 1;
            Fail(asmerr::CloseBraceExpected);
        }
        ++Cursor.LineIndex;
        rest = StripBodyComment(Cursor.Source[static_cast<size_t>(Cursor.LineIndex)]);
        if (StartsWithNoCase(TrimView(rest), "define"))
            Fail(asmerr::NestedDefine);
        close = rest.find('}');
    }
    def.Body.push_back(rest.substr(0, close));
    if (!TrimView(std::string_view(rest).substr(close + 1)).empty())
        Fail(asmerr::Internal);
}

std::string TDefines::Expand(const std::string& line)
{
    if (Depth == MaxNestedExpansions - 1)
        Fail(asmerr::RecursionDepth);
    const size_t ampersand = line.find('&');
    std::string tail = line.substr(ampersand + 1);
    const std::string name = LowerCase(ExtractIdent(tail));
    const auto found = DefIndexByName.find(name);
    if (name.empty() || found == DefIndexByName.end())
        Fail(asmerr::DefineNotFound);
    const TAssDef& def = Defs[static_cast<size_t>(found->second)];
    if (def.Line >= Cursor.LineIndex + 1)
        Fail(asmerr::DefineBelowReference);

    TDefineEvalType& frame = EvalStack[static_cast<size_t>(Depth + 1)];
    frame.DefIndex = found->second;
    frame.NextLine = 0;
    frame.Done = false;
    if (BeginsWith(TrimView(tail), '(')) {
        if (def.Params.empty())
            Fail(asmerr::TooManyParams);
        frame.Tail = ReadArguments(tail, def, frame);
    } else {
        if (!def.Params.empty())
            Fail(asmerr::OpenParenExpected);
        frame.Tail = std::move(tail);
    }
    ++Depth;
    std::string joined = line.substr(0, ampersand) + DefineNextLine();
    if (joined.size() > MaxExpandedLineLength)
        Fail(asmerr::RecursionDepth);
    return Trim(joined);
}

// Arguments are raw text split at the commas of the outermost parentheses; the text
// after the closing parenthesis is returned as the new tail.
std::string TDefines::ReadArguments(const std::string& tail, const TAssDef& def, TDefineEvalType& frame) const
{
    for (std::string& arg : frame.Args)
        arg.clear();
    const size_t paramCount = def.Params.size();
    size_t argIndex = 0;
    int depth = 0;
    for (size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (c == '(') {
            if (depth > 0)
                frame.Args[argIndex] += c;
            ++depth;
        } else if (c == ')') {
            --depth;
            if (depth > 0)
                frame.Args[argIndex] += c;
            else {
                if (argIndex + 1 != paramCount)
                    Fail(asmerr::ParamExpected);
                return tail.substr(i + 1);
            }
        } else if (c == ',' && depth == 1) {
            if (++argIndex >= paramCount)
                Fail(asmerr::CloseParenExpected);
        } else
            frame.Args[argIndex] += c;
    }
    Fail(asmerr::CloseParenExpected);
}

std::string TDefines::DefineNextLine()
{
    TDefineEvalType& frame = EvalStack[static_cast<size_t>(Depth)];
    const TAssDef& def = Defs[static_cast<size_t>(frame.DefIndex)];
    std::string text = def.Body[static_cast<size_t>(frame.NextLine)];
    ++frame.NextLine;
    if (frame.NextLine == static_cast<int32_t>(def.Body.size())) {
        text += frame.Tail;
        frame.Done = true;
    }
    if (text.size() > MaxExpandedLineLength)
        Fail(asmerr::RecursionDepth);
    SubstituteParameters(text, def, frame);
    ExpandedText += text.size();
    if (++ExpandedLines > MaxExpandedLinesPerAssembly || ExpandedText > MaxExpandedTextPerAssembly)
        Fail(asmerr::RecursionDepth);
    return text;
}

// Every "?name" is replaced by its argument and the text is searched again, so an
// argument may itself name a parameter. The text before the replaced "?" holds no "?"
// and does not change, so searching on from the "?" finds what a search from the front
// would. An argument that names its own parameter would substitute forever; the bounds
// turn that into the recursion error.
void TDefines::SubstituteParameters(std::string& text, const TAssDef& def, const TDefineEvalType& frame) const
{
    int substitutions = 0;
    for (size_t question = text.find('?'); question != std::string::npos; question = text.find('?', question)) {
        if (++substitutions > MaxSubstitutionsPerLine)
            Fail(asmerr::RecursionDepth);
        const size_t length = IdentLength(text, question + 1);
        if (length == 0)
            Fail(asmerr::ParamNameExpected);
        const std::string name = LowerCase(std::string_view(text).substr(question + 1, length));
        const auto param = std::find(def.Params.begin(), def.Params.end(), name);
        if (param == def.Params.end())
            Fail(asmerr::ParamNameExpected);
        text.replace(question, length + 1, frame.Args[static_cast<size_t>(param - def.Params.begin())]);
        if (text.size() > MaxExpandedLineLength)
            Fail(asmerr::RecursionDepth);
    }
}

void TDefines::PopFinished()
{
    while (Depth >= 0 && EvalStack[static_cast<size_t>(Depth)].Done)
        --Depth;
}

int32_t TDefines::FrameLine(int32_t depth) const
{
    const TDefineEvalType& frame = EvalStack[static_cast<size_t>(depth)];
    return Defs[static_cast<size_t>(frame.DefIndex)].Line + frame.NextLine - 1;
}

int32_t TDefines::SourceLineOf(int32_t n) const
{
    return Depth < 0 ? n : FrameLine(Depth);
}

// Built in one buffer: it is taken for every instruction read from a define body.
std::string TDefines::RecursivePath(int32_t n) const
{
    char buffer[MaxNestedExpansions * 13 + 12];
    char* end = buffer;
    for (int32_t depth = Depth; depth >= 0; --depth) {
        end = std::to_chars(end, buffer + sizeof buffer, FrameLine(depth)).ptr;
        *end++ = ',';
        *end++ = ' ';
    }
    end = std::to_chars(end, buffer + sizeof buffer, n).ptr;
    return std::string(buffer, end);
}

} // namespace zandrel
