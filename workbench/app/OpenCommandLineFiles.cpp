/*
 * Turns the sorted command-line files into windows on the main form, in a fixed order: editors,
 * one simulation, replay windows, then option set editors. Each opener hands back an error string
 * on failure, and these join the caller's earlier problems and the parser's refusals in one list.
 * Option set files are first resolved to a folder and a title. The whole list is reported before
 * the first option set editor opens.
 */
#include "workbench/app/OpenCommandLineFiles.h"

#include "management/OptionSetForm.h"
#include "workbench/editor/EditorWindows.h"
#include "workbench/frame/MainForm.h"
#include "workbench/frame/OptionSetCatalog.h"
#include "workbench/simulation/SimulationWindows.h"

#include <QMessageBox>
#include <iostream>
#include <optional>

namespace zandrel::workbench {

namespace {

// What the option set editor needs for one file: the folder it loads and the title it starts on.
struct TOptionSetToEdit {
    std::filesystem::path Folder;
    std::string Title;
};

// The option set editor works on a folder and starts at a title: the file's own.
std::optional<TOptionSetToEdit> FindOptionSet(const std::filesystem::path& file)
{
    // With this overload, equivalent returns false instead of throwing, so a set whose path cannot
    // be compared is just not a match.
    std::error_code error;
    // Loads the whole folder and matches by file identity rather than by spelling, so "./a.zco"
    // and an absolute path to the same file both match. A file the folder loader does not return
    // as a set yields nullopt.
    for (const TOptionSetFile& set : LoadOptionSetFolder(file.parent_path()))
        if (std::filesystem::equivalent(set.Path, file, error))
            return TOptionSetToEdit{file.parent_path(), set.Options.OptSetTitle};
    return std::nullopt;
}

} // namespace

void OpenCommandLineFiles(TMainForm& main, const TCommandLineFiles& files, std::vector<std::string> problems)
{
    // Earlier problems (such as the data folder's) come first, then the parser's refusals, then
    // the opening failures below.
    problems.insert(problems.end(), files.Errors.begin(), files.Errors.end());
    for (const std::string& fileName : files.EditorFiles) {
        std::string error;
        if (!OpenEditorOn(main, fileName, error))
            problems.push_back(error);
    }
    if (files.OpenSimulation)
        OpenSimulationWith(main, files.SimulationPrograms);
    for (const std::string& fileName : files.ReplayFiles) {
        std::string error;
        if (!OpenReplayFile(main, fileName, error))
            problems.push_back(error);
    }
    // Resolved first and shown only after the report, so every failure is listed before any editor
    // takes over.
    std::vector<TOptionSetToEdit> optionSets;
    for (const std::string& fileName : files.OptionSetFiles) {
        if (const std::optional<TOptionSetToEdit> set = FindOptionSet(fileName))
            optionSets.push_back(*set);
        else
            problems.push_back(fileName + ": not a readable option set");
    }
    ReportStartProblems(&main, problems);
    // Simulations are stopped before each editor, and the option set lists are refreshed after it
    // returns.
    for (const TOptionSetToEdit& set : optionSets) {
        main.StopAllSimulations();
        management::ShowOptionSetEditor(&main, set.Folder, set.Title);
        main.RefreshOptionSetLists();
    }
}

void ReportStartProblems(QWidget* parent, const std::vector<std::string>& problems)
{
    if (problems.empty())
        return;
    QString text;
    for (const std::string& problem : problems) {
        std::cerr << problem << '\n';
        text += QString::fromStdString(problem) + '\n';
    }
    QMessageBox::warning(parent, "Zandrel Workshop", text.trimmed());
}

} // namespace zandrel::workbench
