/*
 * Turns error codes into the text users read. Two tables map assembler and run-time codes to
 * messages. Each exception constructor composes its full what() text once from its arguments and
 * keeps the parts as fields.
 */
#include "core/Errors.h"

#include "core/Text.h"

#include <array>

namespace zandrel {
namespace {

// Indexed by code - 1: assembler code 1 is the first entry and code 36 the last.
constexpr std::array<const char*, 36> AssemblerMessages{
    "Bank identifier expected",
    "Too many banks",
    "Syntax error in label declaration",
    "Empty banks not allowed in initial robot",
    "Undefined label",
    "Near jump refers to far label",
    "Too many parameters",
    "General syntax error",
    "Undefined variable",
    "Unrecognized parameter",
    "Variable parameter expected",
    "Undefined instruction",
    "Parameter expected",
    "Duplicate label",
    "Program contains no banks",
    "Too many instructions in this bank",
    "Multitasking is disabled in this OptionSet",
    "Extended instructions are disabled in this OptionSet",
    "'&' expected",
    "'?' expected",
    "'{' expected",
    "'}' expected",
    "Define declarations cannot be nested",
    "Define name expected",
    "Internal error in Zandrel assember. Please report to the authors.",
    "'(' or '{' expected",
    "Duplicate definition of Define name",
    "Duplicate definition of parameter name",
    "Parameter name expected",
    "'(' expected",
    "')' expected",
    "End of line expected after '}'",
    "Define evaluation has reached maximum recursion depth",
    "Referenced define not found",
    "Referenced parameter is not defined",
    "Define must be declared above first reference",
};

// Indexed by the code itself; empty entries are codes with no message. The positions match
// TFatalCode, so DivisionByZero, 17, is "Division by zero".
constexpr std::array<const char*, 22> RuntimeMessages{
    "no error", "", "", "", "",
    "Instruction set 1 required",
    "Instruction set 2 required",
    "", "",
    "Robot not mobile",
    "",
    "Invalid number of banks",
    "Source bank does not exist",
    "Invalid instruction set given",
    "0 or 1 expected",
    "",
    "Unemployment error (no tasks left)",
    "Division by zero",
    "Invalid destination bank",
    "Dawdle Error (instruction duration exceeds limit)",
    "Maximum lifetime exceeded",
    "Invalid parameter",
};

std::string AssemblyMessage(int32_t code, int32_t line, const std::string& path, const std::string& source)
{
    std::string message = "Assembly error " + std::to_string(code) + " in line " + std::to_string(line);
    if (path != std::to_string(line))
        message += "\n(recursive path: " + path + ")";
    return message + ":\n" + CleanSourceText(source) + "\n" + AssemblerMessage(code);
}

} // namespace

std::string AssemblerMessage(int32_t code)
{
    return (code >= 1 && code <= 36) ? AssemblerMessages[code - 1] : "";
}

std::string RuntimeMessage(int32_t code)
{
    return (code >= 0 && code <= 21) ? RuntimeMessages[code] : "";
}

std::string CleanSourceText(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '\t')
            c = ' ';
        // A space is dropped when the last kept character is a space, so runs of tabs and spaces
        // shrink to one; "  a\t b" becomes " a b" before Trim.
        if (c == ' ' && !result.empty() && result.back() == ' ')
            continue;
        result += c;
    }
    return Trim(result);
}

// The base is built before any member, so path and sourceText still hold their text when the
// message is composed and are moved only afterwards; ErrorText keeps the bare message.
EAssemblyErr::EAssemblyErr(int32_t code, int32_t line, std::string path, std::string sourceText)
    : std::runtime_error(AssemblyMessage(code, line, path, sourceText)), ErrorCode(code), Line(line),
      Path(std::move(path)), SourceText(std::move(sourceText)), ErrorText(AssemblerMessage(code))
{
}

// Example: code 17 gives "FatalErr 17: Division by zero"; a code without a message ends with ": ".
EFatalErr::EFatalErr(int32_t code)
    : std::runtime_error("FatalErr " + std::to_string(code) + ": " + RuntimeMessage(code)), Code(code)
{
}

void Fatal(TFatalCode code) { throw EFatalErr(code); }

ENeedHigherVersion::ENeedHigherVersion(const std::string& message, std::string version)
    : std::runtime_error(message), Version(std::move(version))
{
}

// As in EAssemblyErr, the message reads both arguments before the members take them by move.
ENeedOptSet::ENeedOptSet(std::string requiredOptSet, std::string programName)
    : std::runtime_error("The program \"" + programName + "\" was not loaded because it requires " +
                         "a different OptionSet: \"" + requiredOptSet + "\". " +
                         "Using the header field OptionSetReq, the author of this program " +
                         "has specified that the program cannot be loaded with a different " + "OptionSet."),
      RequiredOptSet(std::move(requiredOptSet)), ProgramName(std::move(programName))
{
}

EBinaryRefused::EBinaryRefused(std::string programName, std::string reason)
    : std::runtime_error("The program \"" + programName + "\" was not loaded for the following reason: " + reason),
      Reason(std::move(reason)), ProgramName(std::move(programName))
{
}

} // namespace zandrel
