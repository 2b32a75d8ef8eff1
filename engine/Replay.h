#pragma once
// Replays (".zrp"): one game kept so that it plays again the same on any machine,
// with nothing else on disk. A replay holds the bytes of the option set file and of
// every program file, the seed, the start positions, how the run was bounded, and
// checkpoints (the state signature every CheckpointInterval cycles and at the end),
// followed by a checksum of all of it.
#include "engine/SimulationRun.h"
#include "engine/StartPositions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

constexpr int64_t CheckpointInterval = 1000;
// The newest format version this build writes and reads. Version 2 adds how a game
// started in the workbench came to its cycle 0 and where its generator was set.
constexpr uint32_t ReplayFormatVersion = 2;

// A file as the run read it: its name as given and its bytes.
struct TGameFile {
    std::string Name;
    std::string Bytes;
    bool operator==(const TGameFile&) const = default;
};

// The generator and the bank serial counter as they stood before a program was loaded.
struct TProgramLoad {
    uint32_t Seed = 0;
    int32_t BankSerial = 0;
    bool operator==(const TProgramLoad&) const = default;
};

// How a game of the workbench came to its cycle 0. Its simulations share one generator
// and the counter goes on across loads, so each program was loaded with them as they
// stood then; a reset, if any, then placed the robots afresh from ResetSeed.
struct TWorkbenchStart {
    std::vector<TProgramLoad> Loads; // one per program
    std::optional<uint32_t> ResetSeed;
    int32_t BankSerial = 0; // the counter at cycle 0
    int64_t Steps = 0;      // robot steps counted before, which a reset keeps
    bool operator==(const TWorkbenchStart&) const = default;
};

// The generator holds Seed when Cycle cycles have been played: something else drew from
// the shared generator since this game last did.
struct TDrawState {
    int64_t Cycle = 0;
    uint32_t Seed = 0;
    bool operator==(const TDrawState&) const = default;
};

// What a run is set up from.
struct TGameSetup {
    std::optional<TGameFile> OptionSet; // none: the default values
    std::vector<TGameFile> Programs;    // in load order
    uint32_t Seed = 0;
    // With a start position file: one per program (X, Y, Direction; Path unused).
    std::optional<std::vector<TStartPosition>> Positions;
    TRunLimits Limits;
    // A game recorded in the workbench: Seed is then only the generator at cycle 0.
    std::optional<TWorkbenchStart> Workbench;
    std::vector<TDrawState> DrawStates; // in cycle order; kept only with Workbench
};

struct TCheckpoint {
    int64_t Cycle = 0;
    uint64_t Signature = 0;
    bool operator==(const TCheckpoint&) const = default;
};

struct TReplay {
    TGameSetup Game;
    // At cycle 0, every CheckpointInterval cycles, and at the last cycle played.
    std::vector<TCheckpoint> Checkpoints;
};

// The file's bytes.
std::string ReplayBytes(const TReplay& replay);
// Reads a replay from its bytes; the errors name the file (fileName) and say what is
// wrong with it: "is not a Zandrel replay", a newer format, or "is damaged: ...".
TReplay ReadReplayBytes(std::string_view bytes, const std::string& fileName);
// The same from a file: "Cannot open file <name>" when it cannot be read; files too
// large for a replay and anything but a regular file are refused unread.
TReplay ReadReplay(const std::filesystem::path& fileName);
// Writes the whole file or nothing; throws "Cannot create file <name>".
void SaveReplay(const TReplay& replay, const std::filesystem::path& fileName);

// The cycles at which a game of `lastCycle` cycles has its checkpoints.
std::vector<int64_t> CheckpointCycles(int64_t lastCycle);

} // namespace zandrel
