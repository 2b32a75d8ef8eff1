// zandrel-workshop: the desktop workbench.
#include "workbench/CoolMsgForm.h"
#include "workbench/MainForm.h"
#include "workbench/SimulationWindows.h"

#include <QApplication>
#include <filesystem>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel WS");
    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    zandrel::workbench::TMainForm mainForm(programDir);
    zandrel::workbench::TCoolMsgForm coolMsgForm(&mainForm);
    zandrel::workbench::SetCoolMsgForm(&coolMsgForm);
    zandrel::workbench::InstallSimulationWindows(mainForm);
    mainForm.show();
    return QApplication::exec();
}
