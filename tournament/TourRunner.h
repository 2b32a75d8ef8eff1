#pragma once
// A tournament run: every simulation of the schedule, count times per pairing, each
// seeded from the run's seed and its number, and the outcomes counted into the
// pairing records. The same field and plan give the same records whether the run is
// played one simulation at a time on the calling thread (the tournament window) or on
// worker threads (the command line).
#include "engine/RoboSim.h"
#include "tournament/Schedule.h"
#include "tournament/TourField.h"
#include "tournament/TourPairing.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

struct TTourPlan {
    TTourSchedule Schedule = TTourSchedule::FirstVsAll;
    int32_t Count = 10;     // simulations per pairing
    uint32_t Seed = 0;      // the run seed
    int64_t MaxCycles = 0;  // per simulation; 0 or less: no limit
};

// Every hook is optional. Simulation hooks run on the thread that plays the
// simulation; with worker threads they must be safe to call from several at once.
struct TTourRunHooks {
    std::function<void(const TScheduledSimulation& at)> Starting;
    std::function<void(const TScheduledSimulation& at, const TRoboSim& sim)> EveryFiftyCycles;
    // After the cycles, with the outcome. One simulation at a time, the outcome has
    // been counted into the pairing records by then.
    std::function<void(const TScheduledSimulation& at, const TRoboSim& sim, int32_t result)> Ended;
    // An internal error of the engine ended the simulation; it counts nothing and the
    // run goes on.
    std::function<void(const TScheduledSimulation& at, const std::string& message)> Failed;
    // Read after every cycle and before every simulation: the running simulations end
    // after their current cycle and no further one starts.
    const std::atomic<bool>* Stop = nullptr;
};

class TTourRun {
public:
    // Refuses a plan whose simulations cannot be numbered (std::invalid_argument).
    TTourRun(const TTourField& field, const TTourPlan& plan);

    int32_t Total() const { return TotalSimulations; }
    // The outcome of simulation `number` as an earlier, interrupted run of the same
    // field and plan recorded it, or another process played it: it counts without being
    // played here. Numbers outside 1..Total are ignored.
    void TakeOutcome(int32_t number, const TSimOutcome& outcome);
    // Outcomes are counted in simulation number order, whatever order they arrive in,
    // and each is shown to `rule` as it is counted (on whichever thread completed the
    // order). When the rule returns true the run ends with that simulation: no later one
    // starts, and those already played count nothing. Set before any outcome is taken.
    void SetStopRule(std::function<bool(int32_t result)> rule) { StopRule = std::move(rule); }
    // The stop rule ended the run.
    bool RuleStopped() const { return RuleEnded; }
    // Counted so far, from simulation 1 on without a gap; after a run that was not
    // stopped, all of them. Read it once the run is over (or from the stop rule).
    const std::vector<TSimOutcome>& Counted() const { return CountedOutcomes; }
    const std::vector<TTourPairing>& Pairings() const { return PairingRecords; }

    // One simulation after the other, in number order, on the calling thread.
    void RunHere(const TTourRunHooks& hooks);
    // On `jobs` worker threads (at least one) while the calling thread waits and reports
    // `progress` (simulations done or skipped) whenever that number changes.
    void RunOnThreads(int jobs, const TTourRunHooks& hooks, const std::function<void(int32_t done)>& progress);

private:
    // Plays the simulation; `record` receives its outcome once: no outcome and unknown
    // cycles when an internal error of the engine ended it.
    void Play(const TScheduledSimulation& at, const TTourRunHooks& hooks,
              const std::function<void(const TSimOutcome& outcome)>& record) const;
    // Counts the outcomes that now follow on from those counted, in number order.
    void Record(int32_t number, const TSimOutcome& outcome);

    const TTourField& Field;
    TTourPlan Plan;
    std::vector<TTourPairing> PairingRecords;
    int32_t TotalSimulations;
    std::vector<std::optional<TSimOutcome>> Arrived; // by number - 1
    std::function<bool(int32_t result)> StopRule;
    std::mutex Counting;
    std::vector<TSimOutcome> CountedOutcomes;
    std::atomic<int32_t> Last;          // the last simulation that counts
    std::atomic<bool> RuleEnded{false};
};

} // namespace zandrel
