#pragma once
// A simulation's state between two cycles, kept so that the simulation can go back to
// it: its robots, which field each stands on, the counters, time, #Pub, the robot
// steps, the generator's seed and the bank serial. Programs and banks are shared, not
// copied: cycles never change them (a bank is replaced, never edited). The robots come
// back unwatched (no OnChange, OnBankChange or OnInstrFetched).
#include "engine/RoboSim.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zandrel {

class TSimSnapshot {
public:
    explicit TSimSnapshot(const TRoboSim& sim);
    TSimSnapshot(TSimSnapshot&&) = default;
    TSimSnapshot& operator=(TSimSnapshot&&) = default;

    // Only into the simulation it was taken from, whose programs are still those it had.
    void Restore(TRoboSim& sim) const;

    int32_t Time() const { return SimTime; }

private:
    static std::vector<std::unique_ptr<TRobot>> CopiedRobots(const std::vector<std::unique_ptr<TRobot>>& robots,
                                                             int64_t clock);

    std::vector<std::unique_ptr<TRobot>> Robots;
    std::vector<std::pair<int32_t, int32_t>> Fields; // (robot index, x * BoardSize + y)
    std::vector<int32_t> Counts;
    std::vector<int32_t> LastCounts;
    std::vector<int32_t> LiveCounts;
    int32_t SimTime;
    int32_t Pub;
    int64_t Steps;
    bool Finished;
    uint32_t Seed;
    int32_t BankSerial;
};

} // namespace zandrel
