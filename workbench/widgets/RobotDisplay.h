#pragma once
// What the simulation board shows of one robot, by display mode.
#include "workbench/widgets/FieldContent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {
class TRoboSim;
class TRobot;
}

namespace zandrel::workbench {

enum class TDisplayMode { Plain, Origins, NumBanks, RunBank, Gen, NumIns };

constexpr int32_t SelectedFieldColor = 0x00FFFF; // yellow
constexpr int32_t InstrSetMarkColor = 0;          // black

// The colour of the program that owns a bank; the robot's own program's colour where
// the owner is not a loaded program.
int32_t OwnerColor(const TRoboSim& sim, const TRobot& robot, int32_t owner);

// The display mode's field text: banks, generation, running banks or instruction
// counts ("?" for a secret bank), the per-task values joined by ":".
std::string FieldText(const TRobot& robot, TDisplayMode mode);

TFieldContent RobotFieldContent(const TRoboSim& sim, const TRobot& robot, TDisplayMode mode, bool selected,
                                int32_t boardColor);

// The colours of the programs that own the robot's banks, each once, in bank order:
// the "bank origins" marks.
std::vector<int32_t> BankOriginColors(const TRoboSim& sim, const TRobot& robot);

} // namespace zandrel::workbench
