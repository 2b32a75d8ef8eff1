// Saves pictures of a running simulation and of a debugger for the documentation.
// Runs on any Qt platform; the build runs it on the offscreen one.
#include "workbench/debugger/DebugForm.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/simulation/SimForm.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <filesystem>
#include <iostream>

namespace {

using namespace zandrel;
using namespace zandrel::workbench;

bool Save(QWidget& window, const char* file)
{
    if (window.grab().save(file))
        return true;
    std::cerr << "Unable to write to " << file << '\n';
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel WS");
    if (argc != 4) {
        std::cerr << "usage: zandrel-sim-screenshots DATA_DIR SIMULATION.png DEBUGGER.png\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    TInterpreterOptions settings;
    settings.OptionSetDir = (data / "OptionSets").string() + "/";
    settings.RobotRootDir = (data / "Programs").string() + "/";
    settings.DefaultOptionSet = "Tournament Arena";
    QCursor::setPos(-100, -100);
    // An end of the simulation would wait for its message to be read.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(5);
    TSimForm form(settings);
    form.setWindowTitle("Sim 1");
    form.resize(980, 640);
    form.show();
    QApplication::processEvents();
    // A fixed seed, so the pictures change only when the program does.
    form.Simulation().Random().Seed = 20261212;
    std::vector<std::string> programs;
    for (const char* name : {"breeder.zrb", "hydra.zrb", "wanderer.zrb", "vampire.zrb"})
        programs.push_back((data / "Programs" / name).string());
    form.LoadPrograms(programs);
    form.ZoomToFit();
    form.SetTurboSpeed(20);
    form.RunTurbo();
    form.Timer()->stop();
    for (int tick = 0; tick < 40; ++tick)
        form.Tick();
    form.Stop();
    QApplication::processEvents();
    if (!Save(form, argv[2]))
        return 1;

    TRobot& robot = form.Simulation().Robot(form.Simulation().RobotCount() / 2);
    TDebugForm* debugger = form.OpenDebugger(robot, QPoint(0, 0), false, {});
    debugger->ToggleBreakpoint(1);
    QApplication::processEvents();
    return Save(*debugger, argv[3]) ? 0 : 1;
}
