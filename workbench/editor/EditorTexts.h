#pragma once
// What the editor window writes: the caret position label, the compile reports in its
// message log, and the indent that auto-indent carries to a new line.
#include "core/Errors.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel::workbench {

constexpr const char* NonameFile = "Noname.zrb";
constexpr int MessageLogLines = 2000;

// "12 : 5" from the 0-based row and column.
std::string CaretPositionText(int row, int col);

// The three lines that report an assembly error: where (with the path through define
// expansions when it differs from the line), the offending line tidied, the message.
std::vector<std::string> AssemblyErrorReport(const EAssemblyErr& error);
std::vector<std::string> CompiledReport();
// Why the go-to menu offers no banks and labels.
std::vector<std::string> GoToUnavailableReport();

// The blanks (spaces and tabs) that start the line.
std::string LeadingBlanks(std::string_view line);

// The name with ".zrb" appended when it has no extension.
std::filesystem::path WithProgramExtension(const std::filesystem::path& file);

} // namespace zandrel::workbench
