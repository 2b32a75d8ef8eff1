#pragma once
// The fixed workload of `zandrel bench`: eight shipped sample programs, each against
// all, under the default option set, with a fixed run seed and a cycle limit, so that
// its figures and its signature depend on nothing but the engine and those samples.
#include "tournament/TourField.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zandrel {

inline constexpr uint32_t BenchSeed = 20061212;
inline constexpr int32_t BenchCount = 2;
inline constexpr int64_t BenchMaxCycles = 20000;

struct TBenchFigures {
    int32_t Simulations = 0;
    int64_t Cycles = 0;
    int64_t RobotSteps = 0;
    uint64_t Signature = 0; // the simulations' final states, in number order
    double Seconds = 0;     // wall time of the simulations
};

// Named here rather than found in the folder, so that a sample added to it does not
// change the workload; in the order they play in.
inline constexpr std::array<const char*, 8> BenchSamples{
    "assassin.zrb", "breeder.zrb", "hydra.zrb", "macro.zrb", "sentinel.zrb", "sniper.zrb", "vampire.zrb", "wanderer.zrb"};

// The bench samples' paths in the folder.
std::vector<std::string> BenchPrograms(const std::filesystem::path& programsFolder);

// Plays the workload over the programs on `jobs` threads; the figures other than
// Seconds are the same for every number of jobs.
TBenchFigures RunBench(const TTourField& field, int jobs);

} // namespace zandrel
