// Turbo at its top speed on a full board: 2,000 busy robots on 128 x 128 fields,
// 250 cycles per tick with the display on. Reports simulation cycles per second;
// the workbench needs 25,000 (250 cycles every 10 ms). And seeking in the replay
// window, the board drawn again each time. Runs on the offscreen platform.
#include "bench/LongGame.h"
#include "engine/ReplayRun.h"
#include "workbench/widgets/CoolMsgForm.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/simulation/SimForm.h"
#include "workbench/simulation/TurboSpeed.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zandrel;
using namespace zandrel::workbench;

constexpr int32_t BoardFields = 128;
constexpr int RobotCount = 2000;
constexpr int ProgramCount = 4;

// Every robot steps, turns and scans without end, so it changes nearly every tick.
const char* const BusyProgram = "name Busy\nbank Main\n@a\nmove\nturn 1\nscan #1\nmove\njump @a\n";

struct TBusyBoard {
    QTemporaryDir Dir;
    TInterpreterOptions Settings;
    std::unique_ptr<TSimForm> Form;

    TBusyBoard()
    {
        Settings.OptionSetDir = Dir.path().toStdString() + "/";
        Settings.RobotRootDir = Settings.OptionSetDir;
        Form = std::make_unique<TSimForm>(Settings);
        Form->resize(1000, 760);
        Form->show();
        QApplication::processEvents();
        // Deaths go unreported: nothing halts the run or opens a debugger.
        for (const char* report : {"ReportErrorsCb", "ReportDataHungerCb", "ReportElimsCb"})
            Form->findChild<QCheckBox*>(report)->setChecked(false);
        TRoboSim& sim = Form->Simulation();
        sim.OptionSet.Fields = BoardFields;
        sim.OptionSet.EnableTimeout = false;
        sim.OptionSet.EnableLifetime = false;
        const std::string file = Settings.OptionSetDir + "Busy.zrb";
        WriteFileAtomically(file, BusyProgram);
        Form->LoadPrograms(std::vector<std::string>(ProgramCount, file));
        Form->ZoomToFit();
        TRandom& random = sim.Random();
        while (sim.RobotCount() < RobotCount) {
            const int32_t x = random.Draw(BoardFields);
            const int32_t y = random.Draw(BoardFields);
            if (sim.RobotAt(x, y))
                continue;
            const int32_t program = sim.RobotCount() % ProgramCount;
            TRobot& robot = sim.AddRobot(x, y, program, 2, 1, sim.Program(program).Banks, true,
                                         static_cast<uint8_t>(random.Draw(4)));
            robot.SetActive(1);
        }
        Form->RepaintBoard();
        Form->SetTurboSpeed(MaxCyclesPerTick);
        Form->RunTurbo();
        Form->Timer()->stop(); // the benchmark drives the ticks itself
    }
};

void BM_TurboTickFullBoard(benchmark::State& state)
{
    TBusyBoard board;
    // A message would wait for a reader; it counts as a failed run.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&state] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            state.SkipWithError(("a message interrupted the run: " + CoolMsgForm().CaptionLabel->text()).toStdString().c_str());
            modal->close();
        }
    });
    closer.start(5);
    board.Form->SetDisplay(state.range(0) != 0);
    const int32_t startTime = board.Form->Simulation().Time;
    for (auto _ : state)
        board.Form->Tick();
    const int32_t cycles = board.Form->Simulation().Time - startTime;
    state.counters["cycles/s"] = benchmark::Counter(cycles, benchmark::Counter::kIsRate);
    state.counters["robots"] = board.Form->Simulation().RobotCount();
    state.counters["cycles/tick"] = board.Form->CyclesPerTick();
}
// Argument 1: display on (the requirement); 0: display off, the engine's share.
BENCHMARK(BM_TurboTickFullBoard)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A 1,000,000-cycle game of a sample replicator against a sample hunter, recorded and
// opened in a replay window that has been to its end once (its snapshots taken).
struct TReplayWindow {
    TInterpreterOptions Settings;
    std::unique_ptr<TSimForm> Form;

    TReplayWindow()
    {
        const TReplay replay = bench::RecordLongGame();
        Form = std::make_unique<TSimForm>(Settings);
        Form->resize(1000, 760);
        Form->show();
        QApplication::processEvents();
        Form->OpenReplay(replay, "bench.zrp");
        Form->ZoomToFit();
        Form->SeekReplay(bench::LongGameCycles);
    }
};

TReplayWindow& ReplayWindow()
{
    static TReplayWindow window;
    return window;
}

// Cycles spread over the game in an order that jumps back and forth; the target is 0.2 s.
void BM_ReplayWindowSeek(benchmark::State& state)
{
    TReplayWindow& window = ReplayWindow();
    bench::TSeekCycles cycles;
    for (auto _ : state) {
        window.Form->SeekReplay(cycles.Next());
    }
}
BENCHMARK(BM_ReplayWindowSeek)->Unit(benchmark::kMillisecond);

// The Back button from the cycle just after a snapshot, its worst case.
void BM_ReplayWindowCycleBack(benchmark::State& state)
{
    TReplayWindow& window = ReplayWindow();
    for (auto _ : state) {
        state.PauseTiming();
        window.Form->SeekReplay(bench::LongGameCycles / 2 + 2000);
        state.ResumeTiming();
        window.Form->ReplayCycleBack();
    }
}
BENCHMARK(BM_ReplayWindowCycleBack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
