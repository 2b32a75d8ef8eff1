/*
 * Maps each instruction code 0..32 to a table row with its name, mnemonic, parameter count,
 * writable mask, extended and multitask flags, and level. InstrInfoOf bounds the index, so any
 * 6-bit code resolves to a row. The text form joins the display name with comma-separated
 * parameters: literals as signed decimals, local variables through LocalVariableName, remote ones
 * through the six remote names. IsExtendedInstr and IsMultitaskInstr combine a row's flags with a
 * scan of the record's variable parameters.
 */
#include "core/InstructionSet.h"

#include <array>
#include <fmt/format.h>

namespace zandrel {
namespace {

// Same as row 0, returned for codes 33..63.
constexpr TInstrInfo NoInstruction{"no instruction", "", 0, 0, false, false, 0};

// The index is the code itself, so rows must stay in TOp order. Inserting or dropping one row
// shifts every later code onto the wrong row.
constexpr std::array<TInstrInfo, KnownCodeCount> Table{{
    {"no instruction", "", 0, 0, false, false, 0},
    {"Error", "", 0, 0, false, false, 0},
    {"Die", "die", 0, 0, false, false, 0},
    {"Trans", "trans", 2, 0, false, false, 1},
    {"Move", "move", 0, 0, false, false, 0},
    {"Turn", "turn", 1, 0, false, false, 0},
    {"Jump", "jump", 1, 0, false, false, 0},
    {"Set", "set", 2, 1, false, false, 0},
    {"Add", "add", 2, 1, false, false, 0},
    {"Sub", "sub", 2, 1, false, false, 0},
    {"BJump", "bjump", 2, 0, false, false, 0},
    {"BCopy", "", 2, 0, false, false, 0},
    {"Comp", "comp", 2, 0, false, false, 0},
    {"Create", "create", 3, 0, false, false, 2},
    {"Scan", "scan", 1, 1, false, false, 1},
    {"NComp", "ncomp", 2, 0, true, false, 0},
    {"LComp", "lcomp", 2, 0, true, false, 0},
    {"GComp", "gcomp", 2, 0, true, false, 0},
    {"Random", "random", 3, 0, true, false, 0},
    {"Min", "min", 2, 0, true, false, 0},
    {"Max", "max", 2, 0, true, false, 0},
    {"RTrans", "rtrans", 2, 0, true, false, 1},
    {"AJump", "ajump", 1, 0, true, false, 0},
    {"Sleep", "sleep", 1, 0, true, false, 0},
    {"Init", "init", 2, 0, true, true, 0},
    {"Seize", "seize", 0, 0, true, true, 0},
    {"Resume", "resume", 0, 0, true, true, 0},
    {"Break", "break", 0, 0, true, true, 0},
    {"Quit", "quit", 0, 0, true, true, 0},
    {"Mul", "mul", 2, 1, true, false, 0},
    {"Div", "div", 2, 1, true, false, 0},
    {"Mod", "mod", 2, 1, true, false, 0},
    {"FarScan", "farscan", 3, 3, true, false, 1},
}};

// Indexed by number minus var::Banks, so the order follows the var constants 1001..1022. "#Active"
// and "#Pub" are spelled with '#', unlike the rest.
constexpr std::array<const char*, 22> SystemNames{
    "$Banks", "$Mobile", "$InstrSet", "#Active", "$Fields", "$Generation", "$Time", "$MyBots",
    "$OtherBots", "#Pub", "$RandNum", "$InstrPos", "$Tasks", "$ID", "$Timeout", "$MaxLifetime",
    "$ElimTrigger", "$MaxVars", "$MaxTasks", "$MaxGeneration", "$MaxMyBots", "$Age"};

// True when some variable parameter of the record has a number in [low, high].
bool HasVariableIn(const TInstruction& instr, uint16_t low, uint16_t high)
{
    // Only parameters the code's row declares are checked; words past ParamCount are ignored.
    const int count = InstrInfoOf(instr.Code()).ParamCount;
    for (int k = 1; k <= count; ++k) {
        if (instr.IsLiteral(k))
            continue;
        // VariableNumber strips the remote flag, so remote references count too.
        const uint16_t number = instr.VariableNumber(k);
        if (number >= low && number <= high)
            return true;
    }
    return false;
}

} // namespace

bool IsAssembledCode(uint8_t code)
{
    // Accepts codes 2..32 except 11.
    return code >= static_cast<uint8_t>(TOp::Die) && code < KnownCodeCount && code != static_cast<uint8_t>(TOp::BCopy);
}

const TInstrInfo& InstrInfoOf(uint8_t code)
{
    return code < Table.size() ? Table[code] : NoInstruction;
}

std::string LocalVariableName(uint16_t number)
{
    if (number >= var::Banks && number <= var::Age)
        return SystemNames[number - var::Banks];
    if (number >= var::FirstIndirect && number <= var::LastIndirect)
        return "##" + std::to_string(number - var::IndirectBase);
    // Anything outside both ranges, such as 7 or 1500, takes the plain form "#7" or "#1500".
    return "#" + std::to_string(number);
}

std::string RemoteVariableName(uint16_t number)
{
    switch (number) {
    case var::Banks: return "%Banks";
    case var::Mobile: return "%Mobile";
    case var::InstrSet: return "%InstrSet";
    case var::Active: return "%Active";
    case var::Generation: return "%Generation";
    case var::Age: return "%Age";
    default: return "";
    }
}

std::string InstrToText(const TInstruction& instr)
{
    const TInstrInfo& info = InstrInfoOf(instr.Code());
    // The display name, not the mnemonic, starts the text. Code 7 with variable 1 and literal 5
    // reads "Set #1, 5".
    std::string text = info.Name;
    for (int k = 1; k <= info.ParamCount; ++k) {
        if (instr.IsLiteral(k)) {
            // Words are reinterpreted as signed, so 0xFFFF prints as -1.
            text += " " + std::to_string(instr.LiteralValue(k));
        } else if (instr.Param(k) & RemoteFlag) {
            const std::string name = RemoteVariableName(instr.VariableNumber(k));
            if (!name.empty())
                text += " " + name;
        } else {
            text += " " + LocalVariableName(instr.VariableNumber(k));
        }
        text += ",";
    }
    if (info.ParamCount > 0)
        text.pop_back();
    return text;
}

std::string InstrToHex(const TInstruction& instr)
{
    // Word 0 is split into its low byte (the code) and its high byte (the literal flags). Set with
    // a literal second parameter has word 0 = 0x0207, giving "07 02 0001 0005 0000" for the
    // example above.
    return fmt::format("{:02X} {:02X} {:04X} {:04X} {:04X}", instr.Words[0] & 0xFF, instr.Words[0] >> 8,
                       instr.Words[1], instr.Words[2], instr.Words[3]);
}

bool IsExtendedInstr(const TInstruction& instr)
{
    // Any variable numbered from $Generation (1006) up to 0x7FFF marks the record extended. That
    // covers system variables 1006..1022 and indirect ##n, but not 1001..1005 or own #n.
    return InstrInfoOf(instr.Code()).Extended || HasVariableIn(instr, var::Generation, VariableNumberMask);
}

bool IsMultitaskInstr(const TInstruction& instr)
{
    // Only $Tasks (1013) is matched among variables.
    return InstrInfoOf(instr.Code()).Multitask || HasVariableIn(instr, var::Tasks, var::Tasks);
}

} // namespace zandrel
