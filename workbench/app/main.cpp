// zandrel-workshop: the desktop workbench.
#include "workbench/app/CommandLineFiles.h"
#include "workbench/app/UserDataFolder.h"
#include "workbench/widgets/CoolMsgForm.h"
#include "workbench/editor/EditorWindows.h"
#include "workbench/frame/MainForm.h"
#include "workbench/app/OpenCommandLineFiles.h"
#include "workbench/simulation/SimulationWindows.h"
#include "workbench/tournament/TournamentWindows.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>

namespace {

// Needs the QApplication to exist. mid(1) drops the program's own name.
std::vector<std::string> CommandLineArguments()
{
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before QApplication, so that --help works without a display.
    if (zandrel::ClassifyCommandLineFiles({argv + 1, argv + argc}).ShowUsage) {
        // The same classification runs again from Qt's arguments once the window is up; this first
        // pass only looks for --help.
        fputs(zandrel::WorkbenchUsage, stdout);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel WS");
    // applicationDirPath also needs the QApplication.
    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    const bool inPlace = zandrel::KeepsUserFilesInProgramDirectory(programDir);
    const zandrel::TDataRoot dataRoot = zandrel::PrepareDataRoot(programDir, inPlace, zandrel::UserDataFolder());
    zandrel::workbench::TMainForm mainForm(programDir, dataRoot.Folder, inPlace);
    zandrel::workbench::TCoolMsgForm coolMsgForm(&mainForm);
    // Makes the message form reachable for the other workbench windows.
    zandrel::workbench::SetCoolMsgForm(&coolMsgForm);
    zandrel::workbench::InstallEditorWindows(mainForm);
    zandrel::workbench::InstallSimulationWindows(mainForm);
    zandrel::workbench::InstallTournamentWindows(mainForm);
    mainForm.show();
    // A zero-delay timer runs after the event loop has started, so the main window is on screen
    // before files open or any message box shows. dataRoot lives until main returns, which keeps
    // the reference capture valid.
    QTimer::singleShot(0, &mainForm, [&mainForm, &dataRoot] {
        std::vector<std::string> problems;
        if (!dataRoot.Error.empty())
            problems.push_back(dataRoot.Error);
        zandrel::workbench::OpenCommandLineFiles(
            mainForm, zandrel::ClassifyCommandLineFiles(CommandLineArguments()), std::move(problems));
    });
    return QApplication::exec();
}
