#pragma once
// A tournament run spread over the processes mpirun started, on one machine or many.
// Process 0 reads the programs and the option set and sends their bytes to the
// others, so that those need nothing but the zandrel program; it hands out simulation
// numbers in batches to whichever process asks, plays its own share, collects every
// outcome and alone reports. Outcomes depend only on the run's seed and the
// simulation's number, so the results are those of a run in one process.
#include "tournament/RunContents.h"
#include "tournament/TourField.h"
#include "tournament/TourRunner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zandrel {

class TMpiWorld {
public:
    // Nothing when this process was not started by mpirun, or is its only process:
    // the run then needs no messages at all.
    static std::unique_ptr<TMpiWorld> JoinIfLaunched();
    // Tells the other processes there is no run when process 0 never sent one (it
    // refused its arguments), then leaves MPI.
    ~TMpiWorld();
    TMpiWorld(const TMpiWorld&) = delete;
    TMpiWorld& operator=(const TMpiWorld&) = delete;

    int Rank() const { return OwnRank; }
    int Size() const { return WorldSize; }

    // Process 0 sends `run` (no bytes: there is no run) and gets it back; every other
    // process passes nothing and gets what process 0 sent.
    std::string ShareRun(std::string run);
    // Process 0 played the run to its end; until then leaving MPI takes every process
    // down with it, so that none waits for ever.
    void EndRun() { RunOver = true; }
    // Ends every process of the run, with `exitCode`.
    [[noreturn]] void Abort(int exitCode);

private:
    TMpiWorld();
    int OwnRank = 0;
    int WorldSize = 1;
    bool RunSent = false;
    bool RunOver = false;
};

// Called on process 0's calling thread as the outcomes arrive.
struct TDistributedReports {
    std::function<void(int32_t number, const TSimOutcome& outcome)> Finished;
    std::function<void(int32_t number, const std::string& message)> Failed;
    std::function<void(int32_t played)> Progress;
    // Optional: true once no further simulation need be played.
    std::function<bool()> Enough;
};

// Process 0: plays the simulations numbered in `pending` over every process, `jobs`
// threads in this one.
void PlayAcrossRanks(TMpiWorld& world, const TTourField& field, const TTourPlan& plan, const TRunContents& contents,
                     const std::vector<int32_t>& pending, int jobs, const TDistributedReports& reports);

// Every other process: takes the run from process 0 and plays what it is handed on
// `jobs` threads, until the run is over (or there is none). Throws when the programs
// it was sent do not load.
void ServeAcrossRanks(TMpiWorld& world, int jobs);

} // namespace zandrel
