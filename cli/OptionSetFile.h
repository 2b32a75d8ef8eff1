#pragma once
// The --options argument of the commands that load programs.
#include "core/OptionSet.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

namespace zandrel::cli {

// A missing option set file would load as defaults without a word; it is refused
// instead. Warnings about odd values go to standard error.
inline void LoadOptionSetFile(TOptionSet& options, const std::string& fileName)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error))
        throw std::runtime_error("Cannot open file " + fileName);
    options.LoadFromFile(fileName);
    for (const std::string& warning : OptionSetWarnings(options))
        std::cerr << "warning: " << fileName << ": " << warning << "\n";
}

} // namespace zandrel::cli
