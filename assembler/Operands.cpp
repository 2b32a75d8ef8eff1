/*
 * Decodes instruction operands by their first character. "%" names a system variable of the robot
 * in front, "$" a system variable of the robot itself, "#" an own, indirect or named variable, and
 * anything else is a decimal constant. ParseOperand cuts one comma-separated token off the operand
 * view that the calls for one instruction share. It decodes the token, rejects it when a written
 * operand is not writable, and stores it in the record as a literal or a variable. Names that need
 * extended instructions or multitasking fail when the option set has that feature off.
 */
#include "assembler/Operands.h"

#include "assembler/AssemblyFault.h"
#include "core/Text.h"

#include <array>
#include <optional>
#include <string_view>

namespace zandrel {
namespace {

// The option a system name depends on, checked by RequireFeature.
enum class TNeeds : uint8_t { Nothing, Extended, Multitasking };

struct TSystemName {
    const char* Name;
    uint16_t Number;
    TNeeds Feature;
};

// Names accepted after "$".
constexpr std::array<TSystemName, 20> OwnSystemNames{{
    {"banks", var::Banks, TNeeds::Nothing},
    {"mobile", var::Mobile, TNeeds::Nothing},
    {"instrset", var::InstrSet, TNeeds::Nothing},
    {"fields", var::Fields, TNeeds::Nothing},
    {"generation", var::Generation, TNeeds::Extended},
    {"time", var::Time, TNeeds::Extended},
    {"mybots", var::MyBots, TNeeds::Extended},
    {"otherbots", var::OtherBots, TNeeds::Extended},
    {"randnum", var::RandNum, TNeeds::Extended},
    {"instrpos", var::InstrPos, TNeeds::Extended},
    {"tasks", var::Tasks, TNeeds::Multitasking},
    {"id", var::ID, TNeeds::Extended},
    {"timeout", var::Timeout, TNeeds::Extended},
    {"maxlifetime", var::MaxLifetime, TNeeds::Extended},
    {"elimtrigger", var::ElimTrigger, TNeeds::Extended},
    {"maxvars", var::MaxVars, TNeeds::Extended},
    {"maxtasks", var::MaxTasks, TNeeds::Extended},
    {"maxgeneration", var::MaxGeneration, TNeeds::Extended},
    {"maxmybots", var::MaxMyBots, TNeeds::Extended},
    {"age", var::Age, TNeeds::Extended},
}};

// Names accepted after "%"; of these only "active" may be written.
constexpr std::array<TSystemName, 5> RemoteSystemNames{{
    {"banks", var::Banks, TNeeds::Nothing},
    {"mobile", var::Mobile, TNeeds::Nothing},
    {"instrset", var::InstrSet, TNeeds::Nothing},
    {"active", var::Active, TNeeds::Nothing},
    {"age", var::Age, TNeeds::Extended},
}};

// Literal decides which field is used: Value for constants, Number with Remote for variables.
// Writable is set only for "#" variables and for "%active".
struct TOperand {
    bool Literal = false;
    int16_t Value = 0;     // constants
    uint16_t Number = 0;   // variables
    bool Remote = false;
    bool Writable = false;
};

[[noreturn]] void Fail(int32_t code)
{
    throw EAssemblyFault{code};
}

void RequireFeature(TNeeds feature, const TOptionSet& options)
{
    if (feature == TNeeds::Extended && !options.EnableZL3instr)
        Fail(asmerr::ExtendedOff);
    if (feature == TNeeds::Multitasking && !options.EnableMultitasking)
        Fail(asmerr::MultitaskingOff);
}

// The match is exact and case-sensitive, which works because the line was lowered before encoding.
// An unknown name fails with UnrecognizedParam.
template <size_t N>
const TSystemName& FindSystemName(const std::array<TSystemName, N>& names, std::string_view name)
{
    for (const TSystemName& entry : names)
        if (name == entry.Name)
            return entry;
    Fail(asmerr::UnrecognizedParam);
}

// Optional "+" or "-", then at least one decimal digit.
bool IsIntegerText(std::string_view text)
{
    // A lone "+" or "-" is empty after the sign is removed, so it is not integer text.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// An own variable number written after "#" or "##".
uint16_t OwnVariableNumber(std::string_view text)
{
    // ParseInt32 is called only on integer text. A number beyond 32 bits gives no value and fails
    // the same way as a number outside FirstOwn..LastOwn.
    const std::optional<int32_t> number = IsIntegerText(text) ? ParseInt32(text) : std::nullopt;
    if (!number || *number < var::FirstOwn || *number > var::LastOwn)
        Fail(asmerr::UndefinedVariable);
    return static_cast<uint16_t>(*number);
}

TOperand DecodeHashVariable(std::string_view rest, const TOptionSet& options)
{
    // "#n" is own variable n. "##n" adds IndirectBase to the number checked by the same range test
    // and needs extended instructions.
    if (IsIntegerText(rest))
        return {false, 0, OwnVariableNumber(rest), false, true};
    if (!rest.empty() && rest.front() == '#') {
        RequireFeature(TNeeds::Extended, options);
        return {false, 0, static_cast<uint16_t>(var::IndirectBase + OwnVariableNumber(rest.substr(1))), false,
                true};
    }
    // The two named "#" variables are writable and need no feature.
    if (rest == "active")
        return {false, 0, var::Active, false, true};
    if (rest == "pub")
        return {false, 0, var::Pub, false, true};
    Fail(asmerr::UndefinedVariable);
}

// Constants keep the low 16 bits of what they say; a number beyond 32 bits cannot be
// converted at all.
TOperand DecodeConstant(std::string_view token)
{
    if (!IsIntegerText(token))
        Fail(asmerr::UnrecognizedParam);
    const std::optional<int32_t> value = ParseInt32(token);
    if (!value)
        Fail(asmerr::Syntax);
    // Only the low 16 bits are kept and read as signed. For example, "40000" becomes -25536,
    // "70000" becomes 4464 and "-1" stays -1.
    return {true, static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(*value) & 0xFFFFu)), 0, false,
            false};
}

TOperand DecodeOperand(std::string_view token, const TOptionSet& options)
{
    // The token is never empty here, because ParseOperand rejects empty tokens before decoding.
    const std::string_view rest = token.substr(1);
    switch (token.front()) {
    case '%': {
        const TSystemName& name = FindSystemName(RemoteSystemNames, rest);
        RequireFeature(name.Feature, options);
        // A remote variable is writable only when it is "active".
        return {false, 0, name.Number, true, name.Number == var::Active};
    }
    case '$': {
        const TSystemName& name = FindSystemName(OwnSystemNames, rest);
        RequireFeature(name.Feature, options);
        return {false, 0, name.Number, false, false};
    }
    case '#':
        return DecodeHashVariable(rest, options);
    default:
        return DecodeConstant(token);
    }
}

} // namespace

void ParseOperand(TInstruction& instr, int k, bool mustBeWritable, std::string_view& operandText,
                  const TOptionSet& options)
{
    operandText = TrimView(operandText);
    if (operandText.empty())
        Fail(asmerr::ParamExpected);
    // The remainder from the previous operand keeps its separating comma, so one leading comma is
    // dropped. A second comma means an empty operand and fails with Syntax.
    if (operandText.front() == ',')
        operandText.remove_prefix(1);
    if (!operandText.empty() && operandText.front() == ',')
        Fail(asmerr::Syntax);
    const size_t comma = operandText.find(',');
    const std::string_view token = TrimView(operandText.substr(0, comma));
    // The remainder starts at the comma itself. For example, "#1, 5" gives the token "#1" and
    // leaves ", 5", and the next call strips the ",".
    operandText = comma == std::string_view::npos ? std::string_view() : TrimView(operandText.substr(comma));
    if (token.empty())
        Fail(asmerr::ParamExpected);

    const TOperand operand = DecodeOperand(token, options);
    // Decoding comes first, so an unknown name or a disabled feature is reported before
    // NotWritable.
    if (mustBeWritable && !operand.Writable)
        Fail(asmerr::NotWritable);
    if (operand.Literal)
        instr.SetLiteral(k, operand.Value);
    else
        instr.SetVariable(k, operand.Number, operand.Remote);
}

} // namespace zandrel
