#pragma once
// Operands of an instruction line: constants, own and indirect variables, and the
// system variables of the robot itself ("$") or of the robot in front of it ("%").
#include "core/Instruction.h"
#include "core/OptionSet.h"

#include <string>

namespace zandrel {

// Consumes operand k (1..3) from the front of the shared operand text and stores it in
// the record. Throws AssemblyFault on every failed check.
void ParseOperand(Instruction& instr, int k, bool mustBeWritable, std::string& operandText,
                  const TOptionSet& options);

} // namespace zandrel
