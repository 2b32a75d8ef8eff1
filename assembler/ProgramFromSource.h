#pragma once
// Programs created from source text: the file's lines are assembled under the
// simulation's option set, and the program takes over the results.
#include "core/Program.h"
#include "core/SimContext.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

// Throws EAssemblyErr, or std::runtime_error "Cannot open file <name>".
ProgramPtr CreateFromSource(TSimContext& sim, int32_t ownerIndex, int32_t color, const std::string& fileName);
ProgramPtr CreateFromSourceLines(TSimContext& sim, int32_t ownerIndex, int32_t color, const std::string& fileName,
                                 std::vector<std::string> lines);

} // namespace zandrel
