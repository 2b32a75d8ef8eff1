/*
 * Runs simulations by number on a fixed set of worker threads. Add queues numbers; each worker
 * pops one, plays it outside the lock and appends the result to Played; the caller drains Played
 * with TakePlayed. Lock guards the queue, Played, Unfinished and Closed. NumbersAdded wakes the
 * workers and Changed wakes a caller blocked in WaitForChange. Close must come before the threads
 * are joined, or they wait for numbers forever.
 */
#include "tournament/RankPool.h"

#include "tournament/SimulationSeed.h"
#include "tournament/TourSimulation.h"

#include <algorithm>
#include <utility>

namespace zandrel {

// A jobs value below 1 still gives one thread. The threads start only in the body, after every
// other member exists.
TRankPool::TRankPool(const TTourField& field, const TTourPlan& plan, int jobs)
    : Field(field), Plan(plan), JobCount(std::max(jobs, 1)), Pairings(BuildPairings(plan.Schedule, field.Count()))
{
    for (int k = 0; k < JobCount; ++k)
        Workers.emplace_back([this] { Work(); });
}

TRankPool::~TRankPool()
{
    // Close makes each worker empty the queue and then return, so clearing the jthreads joins them
    // instead of blocking.
    Close();
    Workers.clear();
}

void TRankPool::Add(const std::vector<int32_t>& numbers)
{
    {
        const std::lock_guard guard(Lock);
        Waiting.insert(Waiting.end(), numbers.begin(), numbers.end());
        // Unfinished falls again only in TakePlayed, so Finished waits until results are taken,
        // not merely played.
        Unfinished += static_cast<int32_t>(numbers.size());
    }
    NumbersAdded.notify_all();
}

void TRankPool::Close()
{
    {
        const std::lock_guard guard(Lock);
        Closed = true;
    }
    NumbersAdded.notify_all();
    Changed.notify_all();
}

bool TRankPool::WantsMore() const
{
    const std::lock_guard guard(Lock);
    return !Closed && Waiting.size() < static_cast<size_t>(JobCount);
}

bool TRankPool::Finished() const
{
    const std::lock_guard guard(Lock);
    return Closed && Unfinished == 0;
}

std::vector<TPlayedSimulation> TRankPool::TakePlayed()
{
    const std::lock_guard guard(Lock);
    Unfinished -= static_cast<int32_t>(Played.size());
    return std::exchange(Played, {});
}

void TRankPool::WaitForChange(std::chrono::milliseconds timeout)
{
    std::unique_lock guard(Lock);
    Changed.wait_for(guard, timeout, [this] {
        return !Played.empty() || (!Closed && Waiting.size() < static_cast<size_t>(JobCount)) || (Closed && Unfinished == 0);
    });
}

void TRankPool::Work()
{
    std::unique_lock guard(Lock);
    for (;;) {
        NumbersAdded.wait(guard, [this] { return Closed || !Waiting.empty(); });
        if (Waiting.empty())
            return;
        const int32_t number = Waiting.front();
        Waiting.pop_front();
        // The queue shrank, which may make WantsMore true for the caller.
        Changed.notify_all();
        // Playing without the lock lets other workers and the caller proceed meanwhile.
        guard.unlock();
        TPlayedSimulation played = Play(number);
        guard.lock();
        Played.push_back(std::move(played));
        Changed.notify_all();
    }
}

TPlayedSimulation TRankPool::Play(int32_t number) const
{
    const TScheduledSimulation at = SimulationAt(number, static_cast<int32_t>(Pairings.size()));
    TPlayedSimulation played{number, {}, ""};
    TTourSimulationHooks hooks;
    hooks.Ended = [&](const TRoboSim& sim, int32_t result) { played.Outcome = {result, sim.Time}; };
    try {
        PlayTourSimulation(Field, Pairings[static_cast<size_t>(at.Pairing)], SimulationSeed(Plan.Seed, number),
                           Plan.MaxCycles, hooks);
    } catch (const std::exception& error) {
        played.Failure = error.what();
        played.Outcome = {};
    }
    return played;
}

} // namespace zandrel
