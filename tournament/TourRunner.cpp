#include "tournament/TourRunner.h"

#include "tournament/SimulationSeed.h"
#include "tournament/TourSimulation.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <thread>

namespace zandrel {
namespace {

int32_t CheckedTotal(const TTourPlan& plan, int32_t pairingCount)
{
    const int64_t total = SimulationTotal(plan.Count, pairingCount);
    if (plan.Count < 1 || total > std::numeric_limits<int32_t>::max())
        throw std::invalid_argument("The tournament has too many simulations to number");
    return static_cast<int32_t>(total);
}

} // namespace

TTourRun::TTourRun(const TTourField& field, const TTourPlan& plan)
    : Field(field), Plan(plan), PairingRecords(BuildPairings(plan.Schedule, field.Count())),
      TotalSimulations(CheckedTotal(plan, static_cast<int32_t>(PairingRecords.size()))),
      Taken(static_cast<size_t>(TotalSimulations))
{
}

void TTourRun::TakeOutcome(int32_t number, int32_t result)
{
    if (number >= 1 && number <= TotalSimulations)
        Taken[static_cast<size_t>(number - 1)] = result;
}

void TTourRun::Play(const TScheduledSimulation& at, const TTourRunHooks& hooks,
                    const std::function<void(int32_t result)>& record) const
{
    if (hooks.Starting)
        hooks.Starting(at);
    TTourSimulationHooks simHooks;
    simHooks.Stop = hooks.Stop;
    if (hooks.EveryFiftyCycles)
        simHooks.EveryFiftyCycles = [&](const TRoboSim& sim) { hooks.EveryFiftyCycles(at, sim); };
    simHooks.Ended = [&](const TRoboSim& sim, int32_t result) {
        record(result);
        if (hooks.Ended)
            hooks.Ended(at, sim, result);
    };
    try {
        PlayTourSimulation(Field, PairingRecords[static_cast<size_t>(at.Pairing)],
                           SimulationSeed(Plan.Seed, at.Number), Plan.MaxCycles, simHooks);
    } catch (const std::exception& error) {
        if (hooks.Failed)
            hooks.Failed(at, error.what());
    }
}

void TTourRun::RunHere(const TTourRunHooks& hooks)
{
    const auto pairingCount = static_cast<int32_t>(PairingRecords.size());
    for (int32_t number = 1; number <= TotalSimulations && !StopFlagRaised(hooks.Stop); ++number) {
        const TScheduledSimulation at = SimulationAt(number, pairingCount);
        TTourPairing& pairing = PairingRecords[static_cast<size_t>(at.Pairing)];
        if (const auto& taken = Taken[static_cast<size_t>(number - 1)])
            CountOutcome(pairing, *taken);
        else
            Play(at, hooks, [&](int32_t result) { CountOutcome(pairing, result); });
    }
}

// Workers take the next simulation number from a shared counter and write the
// outcome into a slot of their own; the outcomes are counted in number order once all
// workers are done. Nothing is shared while a simulation cycles.
void TTourRun::RunOnThreads(int jobs, const TTourRunHooks& hooks, const std::function<void(int32_t done)>& progress)
{
    const auto pairingCount = static_cast<int32_t>(PairingRecords.size());
    std::vector<int32_t> results;
    for (const std::optional<int32_t>& taken : Taken)
        results.push_back(taken.value_or(NoOutcome));
    std::atomic<int32_t> next{1};
    std::atomic<int32_t> done{0};
    const auto work = [&] {
        for (int32_t number = next++; number <= TotalSimulations; number = next++) {
            if (!Taken[static_cast<size_t>(number - 1)] && !StopFlagRaised(hooks.Stop)) {
                const TScheduledSimulation at = SimulationAt(number, pairingCount);
                Play(at, hooks, [&](int32_t result) { results[static_cast<size_t>(number - 1)] = result; });
            }
            ++done;
            done.notify_all();
        }
    };
    {
        std::vector<std::jthread> workers;
        for (int k = 0; k < std::max(jobs, 1); ++k)
            workers.emplace_back(work);
        for (int32_t seen = 0; seen < TotalSimulations;) {
            done.wait(seen);
            seen = done.load();
            if (progress)
                progress(seen);
        }
    }
    for (int32_t number = 1; number <= TotalSimulations; ++number)
        CountOutcome(PairingRecords[static_cast<size_t>(SimulationAt(number, pairingCount).Pairing)],
                     results[static_cast<size_t>(number - 1)]);
}

} // namespace zandrel
