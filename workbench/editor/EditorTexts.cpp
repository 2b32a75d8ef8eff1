/*
 * Builds the strings the editor window shows: the caret label, the three-line assembly error
 * report, the fixed message-log reports, the auto-indent prefix and the default program extension.
 * No function keeps any state.
 */
#include "workbench/editor/EditorTexts.h"

#include "core/Text.h"

#include <fmt/format.h>

namespace zandrel::workbench {
namespace {

// Tabs become spaces, runs of spaces one space, blanks at both ends go.
std::string TidiedLine(std::string_view line)
{
    std::string tidied;
    for (char c : line) {
        const char shown = c == '\t' ? ' ' : c;
        // A space is dropped when it would lead the result or follow another space, so "\tA  \t B"
        // becomes "A B"; Trim then has at most one trailing space to remove.
        if (shown == ' ' && (tidied.empty() || tidied.back() == ' '))
            continue;
        tidied += shown;
    }
    return Trim(tidied);
}

} // namespace

std::string CaretPositionText(int row, int col)
{
    return fmt::format("{} : {}", row + 1, col + 1);
}

std::vector<std::string> AssemblyErrorReport(const EAssemblyErr& error)
{
    std::string where = fmt::format("Expression in line {}", error.Line);
    if (!error.Path.empty() && error.Path != std::to_string(error.Line))
        where += fmt::format(" (recursive path: {})", error.Path);
    where += " caused an assembly error:";
    return {where, TidiedLine(error.SourceText), error.ErrorText};
}

std::vector<std::string> CompiledReport()
{
    return {"Compilation complete. No errors."};
}

std::vector<std::string> GoToUnavailableReport()
{
    return {"NOTE: \"Go to ...\" cannot be enabled for banks and labels right now",
            "because the program has errors and could not be compiled."};
}

std::string LeadingBlanks(std::string_view line)
{
    // npos means the line is empty or all blanks, and then the whole line is returned.
    const size_t end = line.find_first_not_of(" \t");
    return std::string(line.substr(0, end == std::string_view::npos ? line.size() : end));
}

std::filesystem::path WithProgramExtension(const std::filesystem::path& file)
{
    if (file.has_extension())
        return file;
    std::filesystem::path named = file;
    named += ".zrb";
    return named;
}

} // namespace zandrel::workbench
