#include "assembler/ProgramFromSource.h"

#include "assembler/RudAssembler.h"
#include "core/FileIo.h"

namespace zandrel {

ProgramPtr CreateFromSource(TSimContext& sim, int32_t ownerIndex, int32_t color, const std::string& fileName)
{
    return CreateFromSourceLines(sim, ownerIndex, color, fileName, ReadFileLines(fileName, TFileKind::Source));
}

// The order of the draws is part of the rules: the program's serial, then one serial
// per bank, then the ID.
ProgramPtr CreateFromSourceLines(TSimContext& sim, int32_t ownerIndex, int32_t color, const std::string& fileName,
                                 std::vector<std::string> lines)
{
    auto program = std::make_unique<TProgram>(sim, ownerIndex, color, fileName);
    TRudAssembler assembler(sim);
    assembler.Assemble(std::move(lines));
    program->Source = std::move(assembler.Source);
    program->Name = std::move(assembler.Name);
    program->Author = std::move(assembler.Author);
    program->Country = std::move(assembler.Country);
    program->Published = std::move(assembler.Published);
    program->Secret = std::move(assembler.Secret);
    program->Internal = std::move(assembler.Internal);
    program->Banks = std::move(assembler.Banks);
    program->DrawID();
    return program;
}

} // namespace zandrel
