#pragma once
// The name under which a program file is offered for selection: the program's name,
// followed by its published version when it has one.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zandrel::management {

// Raised when the file cannot be read; the message is the one the window shows.
class EProgramNameUnreadable : public std::runtime_error {
public:
    explicit EProgramNameUnreadable(const std::filesystem::path& path);
};

inline const char* const FileErrorTitle = "File Error";

bool IsCompiledProgramFile(const std::filesystem::path& path);
// ".zbi" or ".zrb", in any case.
bool IsProgramFile(const std::filesystem::path& path);

// The name and version lines of source text; "" when no line names the program.
std::string SourceDisplayName(const std::vector<std::string>& lines);

// For a compiled file the name stored first in it ("" when the file is damaged);
// for any other file the name found in its source text.
std::string ProgramDisplayName(const std::filesystem::path& path);

} // namespace zandrel::management
