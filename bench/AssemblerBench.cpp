// The largest legal program: 50 banks of 1000 instructions, most of them from define
// expansions with arguments, labels and references. Budget: well under 50 ms.
#include "assembler/RudAssembler.h"
#include "core/Random.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Builds one bank per pass of the outer loop, each opened by a label "@lN". Every &block call
// expands to four instructions: the add from &inc, then comp, jump and set. So 250 calls fill a
// bank with 1000 instructions, and 50 banks give the whole program.
std::vector<std::string> LargestProgram()
{
    std::vector<std::string> lines{
        "name Largest",
        "author Bench",
        "define &inc(?v, ?n) {add ?v, ?n}",
        "define &block(?v, ?l) {&inc(?v, 1)",
        "  comp ?v, 100    ; compare",
        "  jump @?l",
        "  set #2, $banks}",
    };
    for (int bank = 1; bank <= 50; ++bank) {
        const std::string label = "l" + std::to_string(bank);
        lines.push_back("bank Bank " + std::to_string(bank));
        lines.push_back("@" + label);
        // The register cycles through #1 to #20; block 25, for example, gives #6. Each jump refers
        // to its own bank's label.
        for (int block = 0; block < 250; ++block)
            lines.push_back("&block(#" + std::to_string(block % 20 + 1) + "," + label + ")");
    }
    return lines;
}

void BM_AssembleLargestProgram(benchmark::State& state)
{
    const std::vector<std::string> source = LargestProgram();
    zandrel::TRandom random(1);
    // A new context and assembler on every iteration, so each one times a full assembly from
    // nothing.
    for (auto _ : state) {
        zandrel::TSimContext sim(random);
        zandrel::TRudAssembler assembler(sim);
        assembler.Assemble(source);
        // Checks only the bank count and the size of the last bank.
        if (assembler.Banks.size() != 50 || assembler.Banks.back()->Count() != 1000)
            state.SkipWithError("the program did not assemble to 50 full banks");
        benchmark::DoNotOptimize(assembler.Banks);
    }
}
BENCHMARK(BM_AssembleLargestProgram)->Unit(benchmark::kMillisecond);

} // namespace
