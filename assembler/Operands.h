#pragma once
// Operands of an instruction line: constants, own and indirect variables, and the
// system variables of the robot itself ("$") or of the robot in front of it ("%").
#include "core/Instruction.h"
#include "core/OptionSet.h"

#include <string_view>

namespace zandrel {

// Consumes operand k (1..3) from the front of the operand text that the calls for one
// instruction share, and stores it in the record. Throws EAssemblyFault on every failed check.
void ParseOperand(TInstruction& instr, int k, bool mustBeWritable, std::string_view& operandText,
                  const TOptionSet& options);

} // namespace zandrel
