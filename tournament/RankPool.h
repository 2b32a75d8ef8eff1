#pragma once
// One process's share of a distributed tournament run: worker threads that play the
// simulations whose numbers they are handed, while the calling thread hands out
// numbers and collects what was played. Every simulation is seeded from the run's
// seed and its number alone, so where it is played does not change its outcome.
#include "tournament/Schedule.h"
#include "tournament/TourField.h"
#include "tournament/TourPairing.h"
#include "tournament/TourRunner.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zandrel {

struct TPlayedSimulation {
    int32_t Number = 0;
    TSimOutcome Outcome;
    std::string Failure; // an internal error of the engine ended it; it counts nothing
};

class TRankPool {
public:
    TRankPool(const TTourField& field, const TTourPlan& plan, int jobs);
    // Lets the threads finish what they have started and the numbers still queued.
    ~TRankPool();
    TRankPool(const TRankPool&) = delete;
    TRankPool& operator=(const TRankPool&) = delete;

    int Jobs() const { return JobCount; }
    void Add(const std::vector<int32_t>& numbers);
    // No numbers will be added any more.
    void Close();
    // Fewer numbers are waiting than there are threads: time to ask for more.
    bool WantsMore() const;
    // Closed, and every number handed in has been played and taken.
    bool Finished() const;
    std::vector<TPlayedSimulation> TakePlayed();
    // Until a thread is short of numbers, something was played, or `timeout`.
    void WaitForChange(std::chrono::milliseconds timeout);

private:
    void Work();
    TPlayedSimulation Play(int32_t number) const;

    const TTourField& Field;
    TTourPlan Plan;
    int JobCount;
    std::vector<TTourPairing> Pairings;
    mutable std::mutex Lock;
    std::condition_variable NumbersAdded;
    std::condition_variable Changed;
    std::deque<int32_t> Waiting;
    std::vector<TPlayedSimulation> Played;
    int32_t Unfinished = 0; // handed in and not yet taken back
    bool Closed = false;
    std::vector<std::jthread> Workers;
};

} // namespace zandrel
