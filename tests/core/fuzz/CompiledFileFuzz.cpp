// Reads any bytes as a compiled program file, then does with the program what the
// loader and the debugger do. A file that is read must write back to the same banks.
#include "core/CompileTime.h"
#include "core/CompiledFile.h"
#include "core/InstructionSet.h"

#include <cstdlib>
#include <stdexcept>

using namespace zandrel;

namespace {

void UseLikeTheLoader(const TProgram& program)
{
    (void)program.UsesExtended();
    (void)program.UsesMultitasking();
    (void)program.HeaderValue("OptionSetReq");
    for (int i = 0; i <= program.HeaderCount(); ++i)
        (void)program.HeaderKind(program.HeaderName(i));
    (void)CompileTimeText(program.CompileTime);
    try {
        (void)VersionValue(program.LangVersion);
    } catch (const std::invalid_argument&) {
        // a version without digits: the loader reports this as a conversion error
    }
    for (const BankRef& bank : program.Banks)
        for (int32_t i = 1; i <= bank->Count(); ++i) {
            (void)InstrToText(*bank->Instr(i));
            (void)InstrToHex(*bank->Instr(i));
        }
}

bool SameContents(const TProgram& a, const TProgram& b)
{
    if (a.Name != b.Name || a.Author != b.Author || a.Country != b.Country || a.Banks.size() != b.Banks.size())
        return false;
    for (size_t i = 0; i < a.Banks.size(); ++i)
        if (a.Banks[i]->Instrs != b.Banks[i]->Instrs)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TRandom random(1);
    TSimContext sim(random);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ProgramPtr program;
    try {
        program = CreateFromCompiledBytes(sim, 0, 0, "fuzz.zbi", bytes);
    } catch (const std::runtime_error&) {
        return 0; // "Stream read error" or "Invalid property value"
    }
    UseLikeTheLoader(*program);
    const ProgramPtr again =
        CreateFromCompiledBytes(sim, 0, 0, "again.zbi", CompiledFileBytes(*program, program->CompileTime));
    if (!SameContents(*program, *again))
        std::abort();
    return 0;
}
