#pragma once
// What the simulation window notes so that its game can be recorded from cycle 0: each
// program as it was loaded (its file's bytes, and the shared generator and the bank
// serial counter just before) and the reset that placed the robots afresh.
#include "engine/Replay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zandrel::workbench {

class TGameStartLog {
public:
    // The programs were removed.
    void Clear();
    // After the program loaded; `before` as the simulation stood before the load.
    void ProgramLoaded(const std::string& fileName, TProgramLoad before);
    // Before a reset places every program's first robot again.
    void ResetFrom(uint32_t seed) { ResetSeed = seed; }

    // The setup of the game the simulation is at cycle 0 of, with the robots where they
    // stand (start positions, after a reset). Throws std::runtime_error naming a program
    // file that could not be read when it was loaded.
    TGameSetup Setup(const TRoboSim& sim, std::optional<TGameFile> optionSet) const;

private:
    struct TLoadedProgram {
        std::string FileName;
        std::optional<std::string> Bytes; // none: the file could not be read again
        std::string Error;
        TProgramLoad Before;
    };
    std::vector<TLoadedProgram> Programs;
    std::optional<uint32_t> ResetSeed;
};

} // namespace zandrel::workbench
