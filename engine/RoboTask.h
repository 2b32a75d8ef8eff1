#pragma once
// A thread of execution inside a robot: its own bank, position, direction and the
// instruction it is working on. Tasks live inline in their robot's task list and are
// always reached through it.
#include "core/Instruction.h"

#include <cstdint>

namespace zandrel {

struct TRoboTask {
    TRoboTask() = default;
    TRoboTask(uint8_t direction, int32_t bank, int32_t instrPos)
        : Direction(direction), StartDirection(direction), Bank(bank), InstrPos(instrPos)
    {
    }

    bool IsSleeping() const { return Instr.Operation() == TOp::Sleep; }

    bool Seized = false;     // executed Seize and has not resumed
    bool Suspended = false;  // another task of the robot has seized
    uint8_t Direction = 0;   // 0 up, 1 right, 2 down, 3 left
    uint8_t StartDirection = 0;
    int32_t TimeNeeded = -1; // -1: no instruction fetched yet
    int32_t Elapsed = -1;
    TInstruction Instr;       // the copy being executed
    bool InstrSecret = false;
    bool DoneThisCycle = false;
    bool TimeFixed = false;  // TimeNeeded would come out the same at any time (see CalcTimeNeeded)
    int32_t Bank = 1;        // 1-based
    int32_t InstrPos = 1;    // 1-based
    int32_t TaskAge = 0;     // robot steps since creation

    bool operator==(const TRoboTask&) const = default;
};

} // namespace zandrel
