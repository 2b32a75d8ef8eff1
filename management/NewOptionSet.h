#pragma once
// Copying an option set into a new file of the option set folder.
#include "core/OptionSet.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zandrel::management {

inline const char* const UntitledText = "Untitled";
inline const char* const CancelledTitle = "***cancelled";

// The file folder + the lower-cased file name + ".zco". When the folder already holds
// a file of that name in another case, that file is meant, as on a file system that
// does not tell cases apart. Empty when the name is empty or names another folder.
std::optional<std::filesystem::path> NewOptionSetPath(const std::filesystem::path& folder, const std::string& fileName);

// "File already exists:\n\r<name>\n\r\n\rOverwrite?"
std::string OverwriteQuestion(const std::string& fileName);

// Title, sub-title and description of a fresh copy.
void PrepareNewOptionSet(TOptionSet& options, const std::string& title);

} // namespace zandrel::management
