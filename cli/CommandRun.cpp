// zandrel run PROGRAM... [--options SET.zco] [--seed N] [--positions FILE.rsp]
//                        [--cycles N | --max-cycles N] [--json] [--events] [--dump]
//                        [--record FILE.zrp]
// Plays one simulation headless and reports how it ended.
#include "cli/Command.h"
#include "cli/OptionSetFile.h"
#include "cli/RunOutput.h"
#include "core/FileIo.h"
#include "engine/ReplayRun.h"
#include "engine/StartPositions.h"

#include <charconv>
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
    std::string RecordFile;
};

// The files of the game as the command line names them, each read once: the run
// loads what a replay of it keeps. Programs come from the start position file when
// there is one; the simulation window loads them that way.
TGameSetup GameOf(const TRunRequest& request, uint32_t clockSeed)
{
    TGameSetup game;
    TOptionSet options;
    if (!request.OptionsFile.empty())
        game.OptionSet = TGameFile{request.OptionsFile, LoadOptionSetFile(options, request.OptionsFile)};
    game.Seed = request.Seed ? static_cast<uint32_t>(*request.Seed) : clockSeed;
    std::vector<std::string> programs = request.Programs;
    if (!request.PositionsFile.empty()) {
        game.Positions = ReadStartPositions(request.PositionsFile, UsableFields(options.Fields));
        programs.clear();
        for (const TStartPosition& position : *game.Positions)
            programs.push_back(position.Path);
    }
    for (const std::string& program : programs)
        game.Programs.push_back({program, ReadFileBytes(program, ProgramFileKind(program))});
    game.Limits = {request.Cycles, request.MaxCycles, request.Parts.Events};
    return game;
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
        const TGameSetup game = GameOf(request, sim.Random().Seed);
        SetUpGame(sim, game, request.PositionsFile);
        const TRecordedRun run = RecordGame(sim, game);
        if (!request.RecordFile.empty())
            SaveReplay(run.Replay, request.RecordFile);
        PrintRunReport(sim, run.Result, request.Json, request.Parts);
        return ExitOk;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return ExitRefused;
    }
}

// A count of cycles: a whole number, 0 or more, that the simulation's cycle counter can
// reach (it is 32 bits wide and would wrap around past that).
const CLI::Validator CycleCount(
    [](const std::string& text) {
        int32_t count = -1;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), count);
        const bool whole = failure == std::errc() && end == text.data() + text.size() && count >= 0;
        return whole && text.front() != '-' ? std::string() : "must be a whole number from 0 to 2147483647";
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
    command->add_option("--record", request->RecordFile, "also write a replay of the game (.zrp)");
    programs->excludes(positions);
    command->callback([&exitCode, request, command, programs, positions] {
        if (programs->count() == 0 && positions->count() == 0)
            throw CLI::RequiredError("PROGRAM or --positions");
        exitCode = Run(*request);
    });
});

} // namespace
} // namespace zandrel::cli
