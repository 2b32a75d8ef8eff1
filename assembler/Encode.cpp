#include "assembler/Encode.h"

#include "assembler/AssemblyFault.h"
#include "assembler/Operands.h"
#include "core/InstructionSet.h"
#include "core/Text.h"

#include <optional>
#include <string>

namespace zandrel {
namespace {

// The codes whose mnemonic the assembler accepts; "bcopy" and the codes without a
// mnemonic are not among them.
std::optional<uint8_t> CodeOfMnemonic(std::string_view mnemonic)
{
    for (uint8_t code = 0; code < KnownCodeCount; ++code) {
        const std::string_view known = InstrInfoOf(code).Mnemonic;
        if (!known.empty() && known == mnemonic)
            return code;
    }
    return std::nullopt;
}

void RequireFeatures(const InstrInfo& info, const TOptionSet& options)
{
    if (info.Multitask) {
        if (!options.EnableMultitasking)
            throw AssemblyFault{asmerr::MultitaskingOff};
    } else if (info.Extended && !options.EnableZL3instr)
        throw AssemblyFault{asmerr::ExtendedOff};
}

} // namespace

Instruction EncodeInstruction(std::string_view text, const TOptionSet& options)
{
    const std::string line = Trim(text);
    const size_t space = line.find(' ');
    const std::optional<uint8_t> code = CodeOfMnemonic(std::string_view(line).substr(0, space));
    if (!code)
        throw AssemblyFault{asmerr::UndefinedInstruction};
    const InstrInfo& info = InstrInfoOf(*code);
    RequireFeatures(info, options);

    Instruction instr;
    instr.SetCode(static_cast<Op>(*code));
    std::string operands = space == std::string::npos ? std::string() : line.substr(space + 1);
    for (int k = 1; k <= info.ParamCount; ++k)
        ParseOperand(instr, k, (info.WritableMask >> (k - 1)) & 1, operands, options);
    if (!Trim(operands).empty())
        throw AssemblyFault{asmerr::TooManyParams};
    return instr;
}

} // namespace zandrel
