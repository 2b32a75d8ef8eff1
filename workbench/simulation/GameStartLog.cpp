/*
 * Records each loaded program's file bytes at load time and builds a TGameSetup from them. Setup
 * copies the programs in load order with the state before each load and fails on the first one
 * whose bytes could not be read. Start positions are recorded only when a reset seed was noted.
 */
#include "workbench/simulation/GameStartLog.h"

#include "core/FileIo.h"
#include "workbench/simulation/StartPositionFile.h"

#include <stdexcept>

namespace zandrel::workbench {

void TGameStartLog::Clear()
{
    Programs.clear();
    // The seed goes too, so a Setup after Clear has no seed and no positions until the next reset.
    ResetSeed.reset();
}

// The bytes are read at once, so that a file changed later does not change the game.
void TGameStartLog::ProgramLoaded(const std::string& fileName, TProgramLoad before)
{
    TLoadedProgram program{fileName, std::nullopt, {}, before};
    try {
        program.Bytes = ReadFileBytes(fileName, ProgramFileKind(fileName));
    } catch (const std::exception& error) {
        // A read failure is stored instead of thrown, so loading goes on; Setup raises it later.
        program.Error = error.what();
    }
    Programs.push_back(std::move(program));
}

TGameSetup TGameStartLog::Setup(const TRoboSim& sim, std::optional<TGameFile> optionSet) const
{
    TGameSetup game;
    game.OptionSet = std::move(optionSet);
    TWorkbenchStart& start = game.Workbench.emplace();
    for (const TLoadedProgram& program : Programs) {
        // The error message stored when the load failed is passed on.
        if (!program.Bytes)
            throw std::runtime_error(program.Error);
        game.Programs.push_back({program.FileName, *program.Bytes});
        start.Loads.push_back(program.Before);
    }
    start.ResetSeed = ResetSeed;
    if (ResetSeed)
        game.Positions = RecordStartPositions(sim);
    return game;
}

} // namespace zandrel::workbench
