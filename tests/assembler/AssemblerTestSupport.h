#pragma once
// Assembles small sources written inline in the tests.
#include "assembler/ProgramFromSource.h"
#include "assembler/RudAssembler.h"
#include "core/Errors.h"
#include "core/InstructionSet.h"
#include "core/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace zandrel::test {

struct TAssemblyOutcome {
    ProgramPtr Program;
    std::optional<EAssemblyErr> Error;
};

// Lines are separated by "\n". Both feature switches are on unless a test turns them off.
inline TAssemblyOutcome AssembleText(const std::string& text, bool extended = true, bool multitasking = true)
{
    static TRandom random(1);
    TSimContext sim(random);
    sim.OptionSet.EnableZL3instr = extended;
    sim.OptionSet.EnableMultitasking = multitasking;
    try {
        return {CreateFromSourceLines(sim, 0, 0, "test.zrb", SplitLines(text)), std::nullopt};
    } catch (const EAssemblyErr& error) {
        return {nullptr, error};
    }
}

// InstrToText of every instruction of bank n (1-based).
inline std::vector<std::string> BankTexts(const TProgram& program, size_t n)
{
    std::vector<std::string> texts;
    for (const TInstruction& instr : program.Banks.at(n - 1)->Instrs)
        texts.push_back(InstrToText(instr));
    return texts;
}

// Assembles text that must assemble and returns the texts of bank n.
inline std::vector<std::string> AssembledBank(const std::string& text, size_t n = 1)
{
    const TAssemblyOutcome outcome = AssembleText(text);
    if (outcome.Error)
        return {outcome.Error->what()};
    return BankTexts(*outcome.Program, n);
}

} // namespace zandrel::test
