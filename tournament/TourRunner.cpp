/*
 * Plays the numbered simulations 1..Total of a run and counts their outcomes into the pairing
 * records. Arrived holds each outcome by number as it comes, whether played here or taken from a
 * journal. Under the Counting mutex, Record moves the gap-free prefix of Arrived into
 * CountedOutcomes. Last starts at Total, and the stop rule may lower it. TakeOutcome is meant to
 * be called before RunHere or RunOnThreads, which skip numbers that have already arrived.
 */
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
    // The total is computed in 64 bits so the limit check happens before narrowing; a Count below
    // 1 is refused even when the total fits.
    const int64_t total = SimulationTotal(plan.Count, pairingCount);
    if (plan.Count < 1 || total > std::numeric_limits<int32_t>::max())
        throw std::invalid_argument("The tournament has too many simulations to number");
    return static_cast<int32_t>(total);
}

} // namespace

// The initializers depend on each other and run in member declaration order: pairings, then total,
// then Arrived and Last.
TTourRun::TTourRun(const TTourField& field, const TTourPlan& plan)
    : Field(field), Plan(plan), PairingRecords(BuildPairings(plan.Schedule, field.Count())),
      TotalSimulations(CheckedTotal(plan, static_cast<int32_t>(PairingRecords.size()))),
      Arrived(static_cast<size_t>(TotalSimulations)), Last(TotalSimulations)
{
}

void TTourRun::TakeOutcome(int32_t number, const TSimOutcome& outcome)
{
    if (number >= 1 && number <= TotalSimulations)
        Record(number, outcome);
}

void TTourRun::Record(int32_t number, const TSimOutcome& outcome)
{
    const std::lock_guard guard(Counting);
    Arrived[static_cast<size_t>(number - 1)] = outcome;
    const auto pairingCount = static_cast<int32_t>(PairingRecords.size());
    // Counting resumes one past the counted prefix and stops at the first gap or past Last. With 3
    // counted, an arrival of 5 counts nothing; a later arrival of 4 counts 4 and then 5.
    for (auto next = static_cast<int32_t>(CountedOutcomes.size()) + 1;
         next <= Last && Arrived[static_cast<size_t>(next - 1)]; ++next) {
        const TSimOutcome& counted = CountedOutcomes.emplace_back(*Arrived[static_cast<size_t>(next - 1)]);
        CountOutcome(PairingRecords[static_cast<size_t>(SimulationAt(next, pairingCount).Pairing)], counted.Result);
        if (StopRule && StopRule(counted.Result)) {
            // Lowering Last ends this loop at once, and it also stops both run loops from starting
            // later numbers.
            Last = next;
            RuleEnded = true;
        }
    }
}

void TTourRun::Play(const TScheduledSimulation& at, const TTourRunHooks& hooks,
                    const std::function<void(const TSimOutcome& outcome)>& record) const
{
    if (hooks.Starting)
        hooks.Starting(at);
    TTourSimulationHooks simHooks;
    simHooks.Stop = hooks.Stop;
    if (hooks.EveryFiftyCycles)
        simHooks.EveryFiftyCycles = [&](const TRoboSim& sim) { hooks.EveryFiftyCycles(at, sim); };
    bool recorded = false;
    // Record runs before hooks.Ended, so with RunHere the outcome is already counted when the hook
    // sees it; the cycles are sim.Time.
    simHooks.Ended = [&](const TRoboSim& sim, int32_t result) {
        record({result, sim.Time});
        recorded = true;
        if (hooks.Ended)
            hooks.Ended(at, sim, result);
    };
    try {
        PlayTourSimulation(Field, PairingRecords[static_cast<size_t>(at.Pairing)],
                           SimulationSeed(Plan.Seed, at.Number), Plan.MaxCycles, simHooks);
    } catch (const std::exception& error) {
        // Every number is recorded once, so that the counting in number order goes on.
        if (!recorded)
            record({NoOutcome, std::nullopt});
        if (hooks.Failed)
            hooks.Failed(at, error.what());
    }
}

void TTourRun::RunHere(const TTourRunHooks& hooks)
{
    const auto pairingCount = static_cast<int32_t>(PairingRecords.size());
    for (int32_t number = 1; number <= Last && !StopFlagRaised(hooks.Stop); ++number)
        if (!Arrived[static_cast<size_t>(number - 1)])
            Play(SimulationAt(number, pairingCount), hooks,
                 [&](const TSimOutcome& outcome) { Record(number, outcome); });
}

// Workers take the next simulation number from a shared counter; the outcomes are
// counted in number order as the gaps before them close. Nothing is shared while a
// simulation cycles.
void TTourRun::RunOnThreads(int jobs, const TTourRunHooks& hooks, const std::function<void(int32_t done)>& progress)
{
    const auto pairingCount = static_cast<int32_t>(PairingRecords.size());
    // A snapshot taken before the workers start lets them test skipping without the lock, while
    // Arrived itself is changed only under Counting.
    std::vector<bool> taken;
    for (const std::optional<TSimOutcome>& arrived : Arrived)
        taken.push_back(arrived.has_value());
    std::atomic<int32_t> next{1};
    std::atomic<int32_t> done{0};
    const auto work = [&] {
        // Each fetch-and-increment gives a number to exactly one worker. Numbers past Last or
        // already taken are still drawn, so `done` reaches Total.
        for (int32_t number = next++; number <= TotalSimulations; number = next++) {
            if (!taken[static_cast<size_t>(number - 1)] && number <= Last && !StopFlagRaised(hooks.Stop))
                Play(SimulationAt(number, pairingCount), hooks,
                     [&](const TSimOutcome& outcome) { Record(number, outcome); });
            // Skipped numbers count as done too; otherwise the wait below would never reach Total.
            ++done;
            done.notify_all();
        }
    };
    {
        // The jthreads join when this block ends, before `work` and the counters it captures by
        // reference go away.
        std::vector<std::jthread> workers;
        for (int k = 0; k < std::max(jobs, 1); ++k)
            workers.emplace_back(work);
        for (int32_t seen = 0; seen < TotalSimulations;) {
            // This blocks until `done` differs from `seen`, so progress is reported only when the
            // number changes.
            done.wait(seen);
            seen = done.load();
            if (progress)
                progress(seen);
        }
    }
}

} // namespace zandrel
