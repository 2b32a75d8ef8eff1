/*
 * Turns one instruction line into its record in three steps. The first word is looked up as a
 * mnemonic, the instruction's feature flags are checked against the options, and then each
 * declared operand is consumed in order from one shared operand view. Any text left after the last
 * declared operand is an error.
 */
#include "assembler/Encode.h"

#include "assembler/AssemblyFault.h"
#include "assembler/Operands.h"
#include "core/InstructionSet.h"
#include "core/Text.h"

#include <optional>
#include <unordered_map>

namespace zandrel {
namespace {

// The codes whose mnemonic the assembler accepts; "bcopy" and the codes without a
// mnemonic are not among them.
std::optional<uint8_t> CodeOfMnemonic(std::string_view mnemonic)
{
    // The table is built on the first call only. Codes with an empty mnemonic are skipped, and if
    // two codes share a mnemonic, emplace keeps the lower code.
    static const std::unordered_map<std::string_view, uint8_t> codes = [] {
        std::unordered_map<std::string_view, uint8_t> table;
        for (uint8_t code = 0; code < KnownCodeCount; ++code)
            if (*InstrInfoOf(code).Mnemonic != '\0')
                table.emplace(InstrInfoOf(code).Mnemonic, code);
        return table;
    }();
    const auto found = codes.find(mnemonic);
    return found == codes.end() ? std::nullopt : std::optional<uint8_t>(found->second);
}

void RequireFeatures(const TInstrInfo& info, const TOptionSet& options)
{
    // The multitasking flag is tested first. An instruction flagged as both multitask and extended
    // is checked only against EnableMultitasking.
    if (info.Multitask) {
        if (!options.EnableMultitasking)
            throw EAssemblyFault{asmerr::MultitaskingOff};
    } else if (info.Extended && !options.EnableZL3instr)
        throw EAssemblyFault{asmerr::ExtendedOff};
}

} // namespace

TInstruction EncodeInstruction(std::string_view text, const TOptionSet& options)
{
    const std::string_view line = TrimView(text);
    // With no space, the whole line is the mnemonic and the operand view stays empty.
    const size_t space = line.find(' ');
    const std::optional<uint8_t> code = CodeOfMnemonic(line.substr(0, space));
    if (!code)
        throw EAssemblyFault{asmerr::UndefinedInstruction};
    const TInstrInfo& info = InstrInfoOf(*code);
    RequireFeatures(info, options);

    TInstruction instr;
    instr.SetCode(static_cast<TOp>(*code));
    std::string_view operands = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    // Bit k-1 of WritableMask marks operand k as written. For example, a mask of 5 (binary 101)
    // requires operands 1 and 3 to be writable.
    for (int k = 1; k <= info.ParamCount; ++k)
        ParseOperand(instr, k, (info.WritableMask >> (k - 1)) & 1, operands, options);
    // ParseOperand consumed exactly ParamCount operands, so leftover text means extra operands.
    if (!TrimView(operands).empty())
        throw EAssemblyFault{asmerr::TooManyParams};
    return instr;
}

} // namespace zandrel
