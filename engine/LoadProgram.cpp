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

} // namespace

void TRoboSim::LoadProgram(const std::string& fileName)
{
    const int32_t color = PickProgramColor();
    const int32_t index = ProgramCount();
    ProgramPtr program = IsCompiledFile(fileName) ? CreateFromCompiled(*this, index, color, fileName)
                                                  : CreateFromSource(*this, index, color, fileName);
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
