/*
 * Builds the bench workload and times it. BenchPrograms turns the fixed sample names into paths,
 * in the order of the list. RunBench plays one each-vs-all tournament with the bench constants and
 * gathers cycles, robot steps and a state signature for each simulation.
 */
#include "tournament/BenchWorkload.h"

#include "engine/StateSignature.h"
#include "tournament/TourRunner.h"

#include <chrono>
#include <numeric>

namespace zandrel {

std::vector<std::string> BenchPrograms(const std::filesystem::path& programsFolder)
{
    std::vector<std::string> files;
    for (const char* sample : BenchSamples)
        files.push_back((programsFolder / sample).string());
    return files;
}

// Each simulation writes its figures into its own slot; they are added up afterwards.
TBenchFigures RunBench(const TTourField& field, int jobs)
{
    TTourRun run(field, TTourPlan{TTourSchedule::EachVsAll, BenchCount, BenchSeed, BenchMaxCycles});
    const auto total = static_cast<size_t>(run.Total());
    std::vector<int64_t> cycles(total);
    std::vector<int64_t> steps(total);
    std::vector<uint64_t> signatures(total);
    TTourRunHooks hooks;
    hooks.Ended = [&](const TScheduledSimulation& at, const TRoboSim& sim, int32_t) {
        // Simulation numbers start at 1, so simulation 1 fills slot 0. Each thread writes only its
        // own slots.
        const auto slot = static_cast<size_t>(at.Number - 1);
        cycles[slot] = sim.Time;
        steps[slot] = sim.Steps;
        signatures[slot] = StateSignature(sim);
    };
    const auto start = std::chrono::steady_clock::now();
    run.RunOnThreads(jobs, hooks, nullptr);
    // The time covers only the simulations, not the setup of the run.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    TBenchFigures figures;
    figures.Simulations = run.Total();
    figures.Cycles = std::accumulate(cycles.begin(), cycles.end(), int64_t{0});
    figures.RobotSteps = std::accumulate(steps.begin(), steps.end(), int64_t{0});
    // The signatures are combined in slot order, so the result does not depend on which thread
    // finished first.
    figures.Signature = CombinedSignature(signatures);
    figures.Seconds = elapsed.count();
    return figures;
}

} // namespace zandrel
