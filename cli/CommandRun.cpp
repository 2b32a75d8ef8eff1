// zandrel run PROGRAM... [--options SET.zco] [--seed N] [--positions FILE.rsp]
//                        [--cycles N | --max-cycles N] [--json] [--events] [--dump]
// Plays one simulation headless and reports how it ended.
#include "cli/Command.h"
#include "cli/OptionSetFile.h"
#include "core/OptionSet.h"
#include "engine/RoboSim.h"
#include "engine/RunReport.h"
#include "engine/SimulationRun.h"
#include "engine/StartPositions.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

namespace zandrel::cli {
namespace {

struct TRunRequest {
    std::vector<std::string> Programs;
    std::string OptionsFile;
    std::optional<int64_t> Seed;
    std::string PositionsFile;
    std::optional<int64_t> Cycles;
    int64_t MaxCycles = 1'000'000;
    bool Json = false;
    TReportParts Parts;
};

// Loads the programs as the simulation window does: in order, each placed at once; a
// start position file then resets the simulation and sets every first robot on its field.
void LoadLineUp(TRoboSim& sim, const TRunRequest& request)
{
    if (request.PositionsFile.empty()) {
        for (const std::string& program : request.Programs)
            sim.LoadProgram(program);
        return;
    }
    const std::vector<TStartPosition> positions = ReadStartPositions(request.PositionsFile, sim.FieldCount());
    for (const TStartPosition& position : positions)
        sim.LoadProgram(position.Path);
    sim.Reset();
    ApplyStartPositions(sim, positions);
}

// ZANDREL_ENGINE=reference plays with the reference stepping, to check the fast engine
// against it on a real game.
TEngineMode EngineFromEnvironment()
{
    const char* name = std::getenv("ZANDREL_ENGINE");
    return name && std::string_view(name) == "reference" ? TEngineMode::Reference : TEngineMode::Fast;
}

int Run(const TRunRequest& request)
{
    TRoboSim sim;
    sim.Engine = EngineFromEnvironment();
    try {
        if (!request.OptionsFile.empty())
            LoadOptionSetFile(sim.OptionSet, request.OptionsFile);
        // Seeded after the simulation seeded itself from the clock and before anything draws.
        if (request.Seed)
            sim.Random().Seed = static_cast<uint32_t>(*request.Seed);
        LoadLineUp(sim, request);
        const TRunResult result = PlaySimulation(sim, {request.Cycles, request.MaxCycles, request.Parts.Events});
        if (request.Json)
            std::cout << RunReportJson(sim, result, request.Parts).dump() << "\n";
        else
            std::cout << RunReportText(sim, result, request.Parts);
        return ExitOk;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return ExitRefused;
    }
}

// A count of cycles: a whole number, 0 or more.
const CLI::Validator CycleCount(
    [](const std::string& text) {
        return (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
                   ? std::string()
                   : "must be a whole number, 0 or more";
    },
    "N");

const TCommandRegistration Registration(40, [](CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("run", "Play one simulation headless and report how it ended");
    auto request = std::make_shared<TRunRequest>();
    auto* programs = command->add_option("PROGRAM", request->Programs, "program files (.zrb or .zbi), in load order");
    command->add_option("--options", request->OptionsFile, "option set file (.zco); defaults without it");
    command->add_option("--seed", request->Seed, "seed of the random generator (taken modulo 2^32)");
    auto* positions = command->add_option("--positions", request->PositionsFile,
                                          "start position file (.rsp): programs and their start fields");
    auto* cycles = command->add_option("--cycles", request->Cycles, "run exactly N cycles")->check(CycleCount);
    command->add_option("--max-cycles", request->MaxCycles, "stop after N cycles without an end (default 1000000)")
        ->check(CycleCount)
        ->excludes(cycles);
    command->add_flag("--json", request->Json, "print one JSON object");
    command->add_flag("--events", request->Parts.Events, "list every notification");
    command->add_flag("--dump", request->Parts.Dump, "list every robot's state at the end");
    programs->excludes(positions);
    command->callback([&exitCode, request, command, programs, positions] {
        if (programs->count() == 0 && positions->count() == 0)
            throw CLI::RequiredError("PROGRAM or --positions");
        exitCode = Run(*request);
    });
});

} // namespace
} // namespace zandrel::cli
