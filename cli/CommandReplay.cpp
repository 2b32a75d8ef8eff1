// zandrel replay FILE.zrp [--cycles N] [--json] [--events] [--dump]
// Plays a recorded game again and prints what its run printed, checking on the way
// that the engine still plays it the same.
#include "cli/Command.h"
#include "cli/OptionSetFile.h"
#include "cli/RunOutput.h"
#include "engine/ReplayRun.h"

#include <iostream>
#include <optional>

namespace zandrel::cli {
namespace {

// Filled by the command line parser; Cycles stays empty unless --cycles is given and is handed to
// PlayReplay as it stands.
struct TReplayRequest {
    std::string File;
    std::optional<int64_t> Cycles;
    bool Json = false;
    TReportParts Parts;
};

int Replay(const TReplayRequest& request)
{
    try {
        TReplay replay = ReadReplay(request.File);
        // Overrides the event setting the replay holds, so notifications are kept only when
        // --events will list them. It must be set before SetUpGame, which receives the game.
        replay.Game.Limits.KeepEvents = request.Parts.Events;
        TRoboSim sim;
        SetUpGame(sim, replay.Game, request.File);
        // Warnings are only given when the replay names an option set; otherwise the defaults are
        // used without comment.
        if (replay.Game.OptionSet)
            WarnAboutOptionSet(sim.OptionSet, replay.Game.OptionSet->Name);
        const TRunResult result = PlayReplay(sim, replay, request.Cycles);
        PrintRunReport(sim, result, request.Json, request.Parts);
        return ExitOk;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return ExitRefused;
    }
}

const TCommandRegistration Registration(45, [](CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("replay", "Play a recorded game (.zrp) again and report it as its run did");
    // One shared request that the options write into and the callback reads, which keeps it alive
    // after registration returns.
    auto request = std::make_shared<TReplayRequest>();
    command->add_option("FILE", request->File, "replay file (.zrp)")->required();
    // Negative counts are refused by the parser before Replay runs.
    command->add_option("--cycles", request->Cycles, "stop after N cycles")->check(CLI::NonNegativeNumber);
    command->add_flag("--json", request->Json, "print one JSON object");
    command->add_flag("--events", request->Parts.Events, "list every notification");
    command->add_flag("--dump", request->Parts.Dump, "list every robot's state at the end");
    command->callback([&exitCode, request] { exitCode = Replay(*request); });
});

} // namespace
} // namespace zandrel::cli
