// Saves a picture of a replay window for the documentation: a game of sample programs
// recorded as `zandrel run --record` records it, opened and watched at a cycle with a
// debugger following a robot. Runs on any Qt platform; the build runs it offscreen.
#include "core/FileIo.h"
#include "engine/ReplayRun.h"
#include "workbench/debugger/DebugForm.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/simulation/SimForm.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <filesystem>
#include <iostream>

namespace {

using namespace zandrel;
using namespace zandrel::workbench;

TReplay RecordedGame(const std::filesystem::path& data)
{
    TGameSetup game;
    const std::filesystem::path options = data / "OptionSets" / "Tournament.zco";
    game.OptionSet = TGameFile{options.string(), ReadFileBytes(options, TFileKind::OptionSet)};
    for (const char* name : {"breeder.zrb", "hydra.zrb", "wanderer.zrb", "vampire.zrb"}) {
        const std::filesystem::path program = data / "Programs" / name;
        game.Programs.push_back({program.string(), ReadFileBytes(program, TFileKind::Source)});
    }
    game.Seed = 20261212; // the picture changes only when the programs do
    game.Limits = {6000, 6000};
    TRandom random;
    TRoboSim sim(random);
    SetUpGame(sim, game, "game");
    return RecordGame(sim, game).Replay;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zandrel WS");
    if (argc != 3) {
        std::cerr << "usage: zandrel-replay-screenshot DATA_DIR REPLAY.png\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    TInterpreterOptions settings;
    settings.OptionSetDir = (data / "OptionSets").string() + "/";
    settings.RobotRootDir = (data / "Programs").string() + "/";
    QCursor::setPos(-100, -100);
    QTimer closer; // an end message would wait to be read
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(5);
    TSimForm form(settings);
    form.setWindowTitle("Replay lost.zrp");
    form.resize(980, 660);
    form.show();
    QApplication::processEvents();
    try {
        form.OpenReplay(RecordedGame(data), "lost.zrp");
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    form.ZoomToFit();
    form.SeekReplay(2400);
    form.ReplayCycleBack();
    QApplication::processEvents();
    TRobot& robot = form.Simulation().Robot(form.Simulation().RobotCount() / 3);
    TDebugForm* debugger = form.OpenDebugger(robot, QPoint(0, 0), false, {});
    QApplication::processEvents();
    // The debugger beside the window, as the player sees them.
    const QPixmap window = form.grab();
    const QPixmap follower = debugger->grab();
    QPixmap picture(window.width() + follower.width() + 8, std::max(window.height(), follower.height()));
    picture.fill(QColor(220, 224, 232));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(window.width() + 8, 0, follower);
    painter.end();
    if (picture.save(argv[2]))
        return 0;
    std::cerr << "Unable to write to " << argv[2] << '\n';
    return 1;
}
