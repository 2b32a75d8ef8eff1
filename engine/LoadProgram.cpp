// Loading a program file into a simulation: assembling or reading it, the checks
// that may refuse it, and its first robot.
#include "assembler/ProgramFromSource.h"
#include "core/CompiledFile.h"
#include "core/Errors.h"
#include "core/Text.h"
#include "engine/RoboSim.h"

#include <filesystem>

namespace zandrel {
namespace {

bool IsCompiledFile(const std::string& fileName)
{
    return EqualsNoCase(std::filesystem::path(fileName).extension().string(), ".zbi");
}

// Draws as creating the program from its file draws: the program's serial, one
// serial per bank in order, then the ID.
ProgramPtr CopyProgram(TSimContext& sim, int32_t ownerIndex, int32_t color, const TProgram& original)
{
    auto copy = std::make_unique<TProgram>(sim, ownerIndex, color, original.FileName);
    copy->Name = original.Name;
    copy->Author = original.Author;
    copy->Country = original.Country;
    copy->FormatId = original.FormatId;
    copy->Creator = original.Creator;
    copy->CompileTime = original.CompileTime;
    copy->LangVersion = original.LangVersion;
    copy->Source = original.Source;
    copy->Published = original.Published;
    copy->Secret = original.Secret;
    copy->Internal = original.Internal;
    for (const BankRef& bank : original.Banks) {
        auto own = std::make_shared<TBank>(*bank);
        own->Serial = sim.NextBankSerial();
        copy->Banks.push_back(std::move(own));
    }
    copy->DrawID();
    return copy;
}

// A compiled file may hold codes no assembler writes; playing one would abort the cycle
// for every program, so such a file is refused at loading like other damage.
ProgramPtr PlayableCompiled(ProgramPtr program)
{
    CheckAssembledCodes(*program);
    return program;
}

} // namespace

void TRoboSim::LoadProgram(const std::string& fileName)
{
    LoadMadeProgram(fileName, [&](int32_t index, int32_t color) {
        if (!IsCompiledFile(fileName))
            return CreateFromSource(*this, index, color, fileName);
        return PlayableCompiled(CreateFromCompiled(*this, index, color, fileName));
    });
}

void TRoboSim::LoadProgramBytes(const std::string& fileName, std::string_view bytes)
{
    LoadMadeProgram(fileName, [&](int32_t index, int32_t color) {
        if (!IsCompiledFile(fileName))
            return CreateFromSourceLines(*this, index, color, fileName, SplitLines(bytes));
        return PlayableCompiled(CreateFromCompiledBytes(*this, index, color, fileName, bytes));
    });
}

void TRoboSim::LoadProgramCopy(const TProgram& original)
{
    LoadMadeProgram(original.FileName,
                    [&](int32_t index, int32_t color) { return CopyProgram(*this, index, color, original); });
}

void TRoboSim::LoadMadeProgram(const std::string& fileName,
                               const std::function<ProgramPtr(int32_t index, int32_t color)>& make)
{
    const int32_t color = PickProgramColor();
    const int32_t index = ProgramCount();
    ProgramPtr program = make(index, color);
    if (!SkipLoadChecks)
        CheckLoadable(*program, fileName);
    for (const BankRef& bank : program->Banks)
        bank->Owner = index;
    Programs.push_back(std::move(program));
    Finished = false;
    Counts.push_back(1);
    LastCounts.push_back(1);
    LiveCounts.push_back(0);
    PlaceFirstRobot(index);
}

void TRoboSim::CheckLoadable(const TProgram& program, const std::string& fileName) const
{
    if (IsCompiledFile(fileName)) {
        if (VersionValue(program.LangVersion) > VersionValue("3.00"))
            throw ENeedHigherVersion("Zandrel version " + program.LangVersion + " or higher needed to execute " +
                                         fileName,
                                     program.LangVersion);
        if (program.UsesExtended() && !OptionSet.EnableZL3instr)
            throw EBinaryRefused(program.Name, ReasonExtendedRefused);
        if (program.UsesMultitasking() && !OptionSet.EnableMultitasking)
            throw EBinaryRefused(program.Name, ReasonMultitaskRefused);
    }
    const std::string required = program.HeaderValue("OptionSetReq");
    if (!required.empty() && required != OptionSet.OptSetTitle)
        throw ENeedOptSet(required, program.Name);
}

} // namespace zandrel
