#include "tournament/BenchWorkload.h"

#include "tournament/StateSignature.h"
#include "tournament/TourRunner.h"

#include <algorithm>
#include <chrono>
#include <numeric>

namespace zandrel {

std::vector<std::string> BenchPrograms(const std::filesystem::path& programsFolder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(programsFolder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".zrb")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Each simulation writes its figures into its own slot; they are added up afterwards.
BenchFigures RunBench(const TTourField& field, int jobs)
{
    TTourRun run(field, TourPlan{TourSchedule::EachVsAll, BenchCount, BenchSeed, BenchMaxCycles});
    const auto total = static_cast<size_t>(run.Total());
    std::vector<int64_t> cycles(total);
    std::vector<int64_t> steps(total);
    std::vector<uint64_t> signatures(total);
    TourRunHooks hooks;
    hooks.Ended = [&](const ScheduledSimulation& at, const TRoboSim& sim, int32_t) {
        const auto slot = static_cast<size_t>(at.Number - 1);
        cycles[slot] = sim.Time;
        steps[slot] = sim.Steps;
        signatures[slot] = StateSignature(sim);
    };
    const auto start = std::chrono::steady_clock::now();
    run.RunOnThreads(jobs, hooks, nullptr);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    BenchFigures figures;
    figures.Simulations = run.Total();
    figures.Cycles = std::accumulate(cycles.begin(), cycles.end(), int64_t{0});
    figures.RobotSteps = std::accumulate(steps.begin(), steps.end(), int64_t{0});
    figures.Signature = CombinedSignature(signatures);
    figures.Seconds = elapsed.count();
    return figures;
}

} // namespace zandrel
