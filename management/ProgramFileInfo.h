#pragma once
// What the selection window's information panel shows about a program file.
#include "core/Program.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zandrel::management {

struct TProgramFileInfo {
    std::string FileName;
    std::string Size;
    std::string FirstTitle;
    std::string FirstValue;
    std::string SecondTitle;
    std::string SecondValue;
    std::string Author;
};

inline const char* const ErrorInFile = "error in file";

// " dd/mm/yy hh:mm:ss" of a compile time (days since 1899-12-30); "" for 0.
std::string CompileStamp(double days);

// `lines` and `sizeInBytes` are the file's; `loaded` is the program loaded from it,
// or null when loading failed.
TProgramFileInfo DescribeProgramFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                     uintmax_t sizeInBytes, const TProgram* loaded);

} // namespace zandrel::management
