/*
 * Hashes a simulation's observable state into one 64-bit number. StateSignature feeds the time,
 * #Pub, the steps, each program's ID and counts, then every robot through AddRobot, which adds its
 * fields, variables, banks and tasks. All values go through one TStateHash in a fixed order, so
 * the same state always gives the same value.
 */
#include "engine/StateSignature.h"

namespace zandrel {
namespace {

// FNV-1a over the values' 64-bit two's complement bytes.
class TStateHash {
public:
    void Add(int64_t value)
    {
        // The cast keeps the two's complement bits, so Add(-1) feeds eight 0xFF bytes, lowest byte
        // first.
        auto bits = static_cast<uint64_t>(value);
        for (int k = 0; k < 8; ++k, bits >>= 8) {
            Hash ^= bits & 0xFF;
            Hash *= 0x100000001B3ull;
        }
    }
    uint64_t Value() const { return Hash; }

private:
    uint64_t Hash = 0xCBF29CE484222325ull;
};

void AddBanks(TStateHash& hash, const TRobot& robot)
{
    // Counts are hashed before their lists so that lists of different lengths cannot line up into
    // the same byte stream.
    hash.Add(robot.BankCount());
    for (const BankRef& bank : robot.Banks) {
        // An empty slot hashes as three -1 values, keeping it distinct from a filled slot and
        // keeping slot positions apart.
        hash.Add(bank ? bank->Serial : -1);
        hash.Add(bank ? bank->Owner : -1);
        hash.Add(bank ? bank->Count() : -1);
    }
}

void AddTasks(TStateHash& hash, const TRobot& robot)
{
    hash.Add(robot.TaskCount());
    hash.Add(robot.CurTask);
    for (const TRoboTask& task : robot.Tasks) {
        for (const int64_t value : {int64_t{task.Seized}, int64_t{task.Suspended}, int64_t{task.Direction},
                                    int64_t{task.TimeNeeded}, int64_t{task.Elapsed}, int64_t{task.Bank},
                                    int64_t{task.InstrPos}, int64_t{task.TaskAge}})
            hash.Add(value);
        for (const uint16_t word : task.Instr.Words)
            hash.Add(word);
    }
}

void AddRobot(TStateHash& hash, const TRobot& robot)
{
    for (const int64_t value : {int64_t{robot.Program()}, int64_t{robot.X}, int64_t{robot.Y},
                                int64_t{robot.Generation}, int64_t{robot.InstrSet}, int64_t{robot.Mobile},
                                int64_t{robot.Active}, int64_t{robot.Age}, int64_t{robot.Alive()}})
        hash.Add(value);
    for (const int32_t value : robot.Vars)
        hash.Add(value);
    AddBanks(hash, robot);
    AddTasks(hash, robot);
}

} // namespace

uint64_t StateSignature(const TRoboSim& sim)
{
    TStateHash hash;
    hash.Add(sim.Time);
    hash.Add(sim.Pub);
    hash.Add(sim.Steps);
    hash.Add(sim.ProgramCount());
    for (int32_t p = 0; p < sim.ProgramCount(); ++p) {
        hash.Add(sim.Program(p).ID);
        hash.Add(sim.RobotCounts(p));
        hash.Add(sim.LastRobotCounts(p));
    }
    hash.Add(sim.RobotCount());
    for (int32_t r = 0; r < sim.RobotCount(); ++r)
        AddRobot(hash, sim.Robot(r));
    return hash.Value();
}

uint64_t CombinedSignature(std::span<const uint64_t> signatures)
{
    TStateHash hash;
    // Order matters: the same signatures in another order give another value.
    for (const uint64_t signature : signatures)
        hash.Add(static_cast<int64_t>(signature));
    return hash.Value();
}

} // namespace zandrel
