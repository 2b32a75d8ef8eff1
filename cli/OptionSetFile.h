#pragma once
// The --options argument of the commands that load programs.
#include "core/FileIo.h"
#include "core/OptionSet.h"

#include <iostream>
#include <string>

namespace zandrel::cli {

// Odd values the engine adjusts are told on standard error.
inline void WarnAboutOptionSet(const TOptionSet& options, const std::string& fileName)
{
    for (const std::string& warning : OptionSetWarnings(options))
        std::cerr << "warning: " << fileName << ": " << warning << "\n";
}

// A missing option set file would load as defaults without a word; it is refused
// instead. Returns the bytes the option set was read from.
inline std::string LoadOptionSetFile(TOptionSet& options, const std::string& fileName)
{
    std::string bytes = ReadFileBytes(fileName, TFileKind::OptionSet); // throws naming the file and the reason
    options.LoadFromBytes(fileName, bytes);
    WarnAboutOptionSet(options, fileName);
    return bytes;
}

} // namespace zandrel::cli
