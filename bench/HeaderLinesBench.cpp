// Published header lines by the thousand, as crafted files carry them: reading a
// compiled file and assembling a source must take time in proportion to the lines.
// The complexity fit printed after the runs should say O(N).
#include "assembler/RudAssembler.h"
#include "core/CompiledFile.h"
#include "core/Random.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Gives each header line its own name: Field0, Field1 and so on.
std::string HeaderName(int64_t i)
{
    return "Field" + std::to_string(i);
}

// Builds a program holding `count` published lines of the form "FieldN=x". It returns the program
// serialized by CompiledFileBytes, so the reading benchmark can parse bytes without producing
// them.
std::string CompiledWithHeaderLines(int64_t count)
{
    zandrel::TRandom random(1);
    zandrel::TSimContext sim(random);
    zandrel::TProgram program(sim, 0, 0, "lines.zbi");
    program.Name = "Lines";
    for (int64_t i = 0; i < count; ++i)
        program.Published.Append(HeaderName(i) + "=x");
    return zandrel::CompiledFileBytes(program, 0);
}

void BM_ReadCompiledHeaderLines(benchmark::State& state)
{
    // Made once, before the loop, so only the parse is timed.
    const std::string bytes = CompiledWithHeaderLines(state.range(0));
    zandrel::TRandom random(1);
    for (auto _ : state) {
        zandrel::TSimContext sim(random);
        const zandrel::ProgramPtr program = zandrel::CreateFromCompiledBytes(sim, 0, 0, "lines.zbi", bytes);
        // Fewer lines than were written means some were dropped; the run is then marked failed
        // instead of timing a shortened read.
        if (program->Published.Count() < state.range(0))
            state.SkipWithError("header lines were lost");
    }
    // Lets Complexity() fit the measured time against the line count.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadCompiledHeaderLines)->RangeMultiplier(4)->Range(1250, 20000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_AssembleHeaderLines(benchmark::State& state)
{
    // The header lines come first, followed by one bank with a single die instruction, so the text
    // is a complete program.
    std::vector<std::string> source;
    for (int64_t i = 0; i < state.range(0); ++i)
        source.push_back("published " + HeaderName(i) + " x");
    source.push_back("bank Main");
    source.push_back("die");
    zandrel::TRandom random(1);
    for (auto _ : state) {
        // A fresh context and assembler per iteration keep the header lists of an earlier pass out
        // of the count.
        zandrel::TSimContext sim(random);
        zandrel::TRudAssembler assembler(sim);
        assembler.Assemble(source);
        if (assembler.Published.Count() < state.range(0))
            state.SkipWithError("header lines were lost");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AssembleHeaderLines)->RangeMultiplier(4)->Range(1250, 20000)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
