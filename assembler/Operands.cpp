#include "assembler/Operands.h"

#include "assembler/AssemblyFault.h"
#include "core/Text.h"

#include <array>
#include <optional>
#include <string_view>

namespace zandrel {
namespace {

enum class Needs : uint8_t { Nothing, Extended, Multitasking };

struct SystemName {
    const char* Name;
    uint16_t Number;
    Needs Feature;
};

// Names accepted after "$".
constexpr std::array<SystemName, 20> OwnSystemNames{{
    {"banks", var::Banks, Needs::Nothing},
    {"mobile", var::Mobile, Needs::Nothing},
    {"instrset", var::InstrSet, Needs::Nothing},
    {"fields", var::Fields, Needs::Nothing},
    {"generation", var::Generation, Needs::Extended},
    {"time", var::Time, Needs::Extended},
    {"mybots", var::MyBots, Needs::Extended},
    {"otherbots", var::OtherBots, Needs::Extended},
    {"randnum", var::RandNum, Needs::Extended},
    {"instrpos", var::InstrPos, Needs::Extended},
    {"tasks", var::Tasks, Needs::Multitasking},
    {"id", var::ID, Needs::Extended},
    {"timeout", var::Timeout, Needs::Extended},
    {"maxlifetime", var::MaxLifetime, Needs::Extended},
    {"elimtrigger", var::ElimTrigger, Needs::Extended},
    {"maxvars", var::MaxVars, Needs::Extended},
    {"maxtasks", var::MaxTasks, Needs::Extended},
    {"maxgeneration", var::MaxGeneration, Needs::Extended},
    {"maxmybots", var::MaxMyBots, Needs::Extended},
    {"age", var::Age, Needs::Extended},
}};

// Names accepted after "%"; of these only "active" may be written.
constexpr std::array<SystemName, 5> RemoteSystemNames{{
    {"banks", var::Banks, Needs::Nothing},
    {"mobile", var::Mobile, Needs::Nothing},
    {"instrset", var::InstrSet, Needs::Nothing},
    {"active", var::Active, Needs::Nothing},
    {"age", var::Age, Needs::Extended},
}};

struct Operand {
    bool Literal = false;
    int16_t Value = 0;     // constants
    uint16_t Number = 0;   // variables
    bool Remote = false;
    bool Writable = false;
};

[[noreturn]] void Fail(int32_t code)
{
    throw AssemblyFault{code};
}

void RequireFeature(Needs feature, const TOptionSet& options)
{
    if (feature == Needs::Extended && !options.EnableZL3instr)
        Fail(asmerr::ExtendedOff);
    if (feature == Needs::Multitasking && !options.EnableMultitasking)
        Fail(asmerr::MultitaskingOff);
}

template <size_t N>
const SystemName& FindSystemName(const std::array<SystemName, N>& names, std::string_view name)
{
    for (const SystemName& entry : names)
        if (name == entry.Name)
            return entry;
    Fail(asmerr::UnrecognizedParam);
}

// Optional "+" or "-", then at least one decimal digit.
bool IsIntegerText(std::string_view text)
{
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
    const std::optional<int32_t> number = IsIntegerText(text) ? ParseInt32(text) : std::nullopt;
    if (!number || *number < var::FirstOwn || *number > var::LastOwn)
        Fail(asmerr::UndefinedVariable);
    return static_cast<uint16_t>(*number);
}

Operand DecodeHashVariable(std::string_view rest, const TOptionSet& options)
{
    if (IsIntegerText(rest))
        return {false, 0, OwnVariableNumber(rest), false, true};
    if (!rest.empty() && rest.front() == '#') {
        RequireFeature(Needs::Extended, options);
        return {false, 0, static_cast<uint16_t>(var::IndirectBase + OwnVariableNumber(rest.substr(1))), false,
                true};
    }
    if (rest == "active")
        return {false, 0, var::Active, false, true};
    if (rest == "pub")
        return {false, 0, var::Pub, false, true};
    Fail(asmerr::UndefinedVariable);
}

// Constants keep the low 16 bits of what they say; a number beyond 32 bits cannot be
// converted at all.
Operand DecodeConstant(std::string_view token)
{
    if (!IsIntegerText(token))
        Fail(asmerr::UnrecognizedParam);
    const std::optional<int32_t> value = ParseInt32(token);
    if (!value)
        Fail(asmerr::Syntax);
    return {true, static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(*value) & 0xFFFFu)), 0, false,
            false};
}

Operand DecodeOperand(std::string_view token, const TOptionSet& options)
{
    const std::string_view rest = token.substr(1);
    switch (token.front()) {
    case '%': {
        const SystemName& name = FindSystemName(RemoteSystemNames, rest);
        RequireFeature(name.Feature, options);
        return {false, 0, name.Number, true, name.Number == var::Active};
    }
    case '$': {
        const SystemName& name = FindSystemName(OwnSystemNames, rest);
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

void ParseOperand(Instruction& instr, int k, bool mustBeWritable, std::string_view& operandText,
                  const TOptionSet& options)
{
    operandText = TrimView(operandText);
    if (operandText.empty())
        Fail(asmerr::ParamExpected);
    if (operandText.front() == ',')
        operandText.remove_prefix(1);
    if (!operandText.empty() && operandText.front() == ',')
        Fail(asmerr::Syntax);
    const size_t comma = operandText.find(',');
    const std::string_view token = TrimView(operandText.substr(0, comma));
    operandText = comma == std::string_view::npos ? std::string_view() : TrimView(operandText.substr(comma));
    if (token.empty())
        Fail(asmerr::ParamExpected);

    const Operand operand = DecodeOperand(token, options);
    if (mustBeWritable && !operand.Writable)
        Fail(asmerr::NotWritable);
    if (operand.Literal)
        instr.SetLiteral(k, operand.Value);
    else
        instr.SetVariable(k, operand.Number, operand.Remote);
}

} // namespace zandrel
