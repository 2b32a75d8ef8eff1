// zandrel-workshop: the desktop workbench.
#include "workbench/CoolMsgForm.h"
#include "workbench/EditorWindows.h"
#include "workbench/MainForm.h"
#include "workbench/SimulationWindows.h"
#include "workbench/TournamentWindows.h"

#include <QApplication>
#include <filesystem>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel WS");
    // The executable's directory, not the working directory.
    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    zandrel::workbench::TMainForm mainForm(programDir);
    // The message form is parented to the main form and is declared after it, so it is destroyed
    // first; the pointer given to SetCoolMsgForm is valid only until main returns.
    zandrel::workbench::TCoolMsgForm coolMsgForm(&mainForm);
    zandrel::workbench::SetCoolMsgForm(&coolMsgForm);
    // The window kinds are installed after the main form exists and before it is shown.
    zandrel::workbench::InstallEditorWindows(mainForm);
    zandrel::workbench::InstallSimulationWindows(mainForm);
    zandrel::workbench::InstallTournamentWindows(mainForm);
    mainForm.show();
    return QApplication::exec();
}
