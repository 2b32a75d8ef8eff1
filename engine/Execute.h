#pragma once
// Carrying out a task's instruction when it falls due: operand reads and writes,
// bank transfers and every instruction's effect.
#include "core/Bank.h"

#include <cstdint>

namespace zandrel {

class TRobot;

// Operand k (1..3) of the current task's instruction: a literal, a variable of the
// robot, of the simulation or of the robot in front.
int32_t ReadParam(TRobot& robot, int k);
// Writes operand k. Writing a literal or a read-only variable of the robot is fatal
// error 21; of the robot in front only %Active is written, other numbers are ignored;
// variable numbers that name nothing are neither read (0) nor written.
void WriteParam(TRobot& robot, int k, int32_t value);
// Puts the bank into slot s (1-based) of the target unless the slot does not exist
// or already holds a bank of the same serial.
void SetBank(TRobot& target, int32_t slot, const BankRef& bank);

// Operands that are literals, the robot's own variables (read directly or through
// another) or system variables of the robot that only its own instructions change.
bool PrivateOperands(const TInstruction& instr);
// Carries out the current task's instruction if that changes nothing but the robot
// itself, reports nothing and raises nothing: its operands are literals or its own
// variables, and it neither fails nor destroys the robot. False, with nothing done, for
// any other. Such an instruction may be carried out ahead of its cycle (see
// TRobot::RunAhead).
bool FinishPrivately(TRobot& robot);

enum class TTaskFate { Kept, Removed };
// Carries out the current task's instruction; Removed when Quit ended the task.
TTaskFate FinishInstr(TRobot& robot);

} // namespace zandrel
