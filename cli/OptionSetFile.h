#pragma once
// The --options argument of the commands that load programs.
#include "core/FileIo.h"
#include "core/OptionSet.h"

#include <iostream>
#include <string>

namespace zandrel::cli {

// A missing option set file would load as defaults without a word; it is refused
// instead. Warnings about odd values go to standard error.
inline void LoadOptionSetFile(TOptionSet& options, const std::string& fileName)
{
    (void)ReadFileBytes(fileName, TFileKind::OptionSet); // throws naming the file and the reason
    options.LoadFromFile(fileName);
    for (const std::string& warning : OptionSetWarnings(options))
        std::cerr << "warning: " << fileName << ": " << warning << "\n";
}

} // namespace zandrel::cli
