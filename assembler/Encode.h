#pragma once
// Turns one collected instruction line (lower case, label references already
// replaced by numbers) into its 8-byte record.
#include "core/Instruction.h"
#include "core/OptionSet.h"

#include <string_view>

namespace zandrel {

// Throws EAssemblyFault on every failed check.
TInstruction EncodeInstruction(std::string_view text, const TOptionSet& options);

} // namespace zandrel
