/*
 * Loads programs into a throwaway TTemporarySimulation, either to describe them for the panel or
 * to write their compiled form. Each call builds and discards its own simulation.
 */
#include "management/ProgramLoading.h"

#include "core/CompiledFile.h"
#include "core/Random.h"
#include "engine/RoboSim.h"
#include "management/ReadLinesOrNone.h"

#include <system_error>

namespace zandrel::management {
namespace {

// A temporary simulation draws from its own generator, so looking at programs does
// not disturb the draws of the simulations that are running.
class TTemporarySimulation {
public:
    // Declared before Sim, so the generator already exists when Sim is built with a reference to
    // it.
    TRandom Random;
    TRoboSim Sim{Random};
};

} // namespace

TProgramFileInfo ReadProgramFileInfo(const std::filesystem::path& path)
{
    std::error_code error;
    // A size that cannot be read is passed on as 0.
    const uintmax_t size = std::filesystem::file_size(path, error);
    const std::vector<std::string> lines = ReadLinesOrNone(path);
    TTemporarySimulation temporary;
    // Must be set before LoadProgram to skip its checks.
    temporary.Sim.SkipLoadChecks = true;
    try {
        temporary.Sim.LoadProgram(path.string());
    } catch (const std::exception&) {
        return DescribeProgramFile(path, lines, error ? 0 : size, nullptr);
    }
    // The program is read before temporary goes out of scope.
    return DescribeProgramFile(path, lines, error ? 0 : size, &temporary.Sim.Program(0));
}

std::filesystem::path CompiledPathFor(const std::filesystem::path& path)
{
    // Works on a copy: "bot.zrb" gives "bot.zbi", and a name without an extension gets one.
    std::filesystem::path compiled = path;
    return compiled.replace_extension(".zbi");
}

std::filesystem::path ConvertToCompiled(const std::filesystem::path& path)
{
    TTemporarySimulation temporary;
    // Runs with the load checks, unlike ReadProgramFileInfo.
    temporary.Sim.LoadProgram(path.string());
    const std::filesystem::path target = CompiledPathFor(path);
    SaveCompiled(temporary.Sim.Program(0), target.string());
    return target;
}

} // namespace zandrel::management
