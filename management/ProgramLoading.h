#pragma once
// Programs loaded into a temporary simulation: for the information panel (without
// the load checks) and for conversion to the compiled form (with all of them).
#include "management/ProgramFileInfo.h"

#include <filesystem>

namespace zandrel::management {

inline const char* const ConversionFailedTitle = "Conversion failed";
inline const char* const ConversionFailedMessage = "The program could not be converted due to an assembly error.";

TProgramFileInfo ReadProgramFileInfo(const std::filesystem::path& path);

// The file beside the program with the extension ".zbi".
std::filesystem::path CompiledPathFor(const std::filesystem::path& path);

// Loads the program under the default option set and writes it as a compiled file
// beside it; returns that file's path. Throws whatever loading or writing raised.
std::filesystem::path ConvertToCompiled(const std::filesystem::path& path);

} // namespace zandrel::management
