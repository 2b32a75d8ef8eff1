// libFuzzer harness: any bytes, read as the lines of a source file, must assemble or
// fail with an EAssemblyErr that names a known code and a line of the file.
#include "assembler/ProgramFromSource.h"
#include "core/Errors.h"
#include "core/Text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zandrel;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines = SplitLines(bytes);
    TRandom random(1);
    TSimContext sim(random);
    // The first byte picks the feature switches, so both sides of the checks are reached.
    const uint8_t switches = size > 0 ? data[0] : 0;
    sim.OptionSet.EnableZL3instr = (switches & 1) == 0;
    sim.OptionSet.EnableMultitasking = (switches & 2) == 0;
    const int32_t lineCount = static_cast<int32_t>(lines.size());
    try {
        const ProgramPtr program = CreateFromSourceLines(sim, 0, 0, "fuzz.zrb", std::move(lines));
        if (program->Banks.empty() || program->Banks.size() > 50)
            std::abort();
    } catch (const EAssemblyErr& error) {
        if (error.ErrorCode < 1 || error.ErrorCode > 36 || error.Line < 1 || error.Line > std::max(lineCount, 1))
            std::abort();
    }
    return 0;
}
