// Saves a picture of the main window as it first appears, for the documentation.
// Runs on any Qt platform; the build runs it on the offscreen one.
#include "workbench/frame/MainForm.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QTemporaryDir>
#include <iostream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel WS");
    if (argc != 2) {
        std::cerr << "usage: zandrel-workshop-screenshot OUTPUT.png\n";
        return 2;
    }
    // A fresh program directory, so the picture does not depend on earlier runs.
    QTemporaryDir programDir;
    zandrel::workbench::TMainForm mainForm(programDir.path().toStdString());
    mainForm.resize(900, 600);
    QCursor::setPos(-100, -100); // no control under the mouse, so no hint in the status line
    mainForm.show();
    QApplication::processEvents();
    mainForm.ShowStatus("Welcome to Zandrel Workshop");
    if (!mainForm.grab().save(argv[1])) {
        std::cerr << "Unable to write to " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
