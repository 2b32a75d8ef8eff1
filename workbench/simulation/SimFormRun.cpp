// The simulation window's pacing: run modes, the timer's tick, end messages and
// death reports.
#include "workbench/simulation/SimForm.h"

#include "engine/ReplayRecorder.h"
#include "engine/ReplaySeeker.h"
#include "workbench/widgets/CoolMsgForm.h"
#include "workbench/debugger/DebugForm.h"
#include "workbench/simulation/HistoryGraph.h"
#include "workbench/widgets/QtColor.h"
#include "workbench/widgets/RoboGrid.h"
#include "workbench/simulation/SimMessages.h"
#include "workbench/simulation/TurboSpeed.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace zandrel::workbench {

void TSimForm::RunButtonClick(TRunMode mode)
{
    switch (mode) {
    // Stop clears FHalted, so a game halted by an end, a death report or a breakpoint can be run
    // again. Each run mode also clears FHalted.
    case TRunMode::Stopped: FHalted = false; Stop(); break;
    case TRunMode::SingleStep: SingleStep(); break;
    case TRunMode::Slow: RunSlow(); break;
    case TRunMode::Fast: RunFast(); break;
    case TRunMode::Turbo: RunTurbo(); break;
    }
}

void TSimForm::Stop()
{
    RoboTimer->stop();
    FRunMode = TRunMode::Stopped;
    // A tick in progress ends after its current cycle.
    if (InTick)
        StopRequested = true;
    ShowRunMode();
}

void TSimForm::SingleStep()
{
    FHalted = false;
    FRunMode = TRunMode::SingleStep;
    FCyclesPerTick = 1;
    ShowRunMode();
    // Inside a tick no second tick is started. The Stop after it puts the buttons back to Stopped.
    if (!InTick)
        Tick();
    Stop();
}

void TSimForm::RunTimed(TRunMode mode, int interval, int32_t cyclesPerTick)
{
    FHalted = false;
    FRunMode = mode;
    FCyclesPerTick = cyclesPerTick;
    RoboTimer->start(interval);
    ShowRunMode();
}

void TSimForm::RunSlow()
{
    RunTimed(TRunMode::Slow, SlowInterval, 1);
}

void TSimForm::RunFast()
{
    RunTimed(TRunMode::Fast, FastInterval, 1);
}

void TSimForm::RunTurbo()
{
    // The turbo slider sets how many cycles each timer tick runs.
    RunTimed(TRunMode::Turbo, FastInterval, TurboCyclesPerTick(TurboSpeedBar->value()));
}

void TSimForm::ShowRunMode()
{
    StopSb->setChecked(FRunMode == TRunMode::Stopped);
    StepSb->setChecked(FRunMode == TRunMode::SingleStep);
    RunSlowSb->setChecked(FRunMode == TRunMode::Slow);
    RunFastSb->setChecked(FRunMode == TRunMode::Fast);
    RunTurboSb->setChecked(FRunMode == TRunMode::Turbo);
    OptionSetComboBox->setEnabled(FRunMode == TRunMode::Stopped && !InReplay());
}

// Ticks do not nest: a box opened inside one lets the timer fire again.
void TSimForm::Tick()
{
    // A halted game still runs the loop, so pending messages are shown without playing cycles.
    // OnSimUpdate fires whenever the time is a multiple of 50 inside the loop, and once after it.
    InTick = true;
    StopRequested = false;
    for (int32_t i = 0; i < FCyclesPerTick && !StopRequested; ++i) {
        if (!FHalted)
            RunCycle();
        ShowPendingMessage();
        if (Sim->Time % 50 == 0 && OnSimUpdate)
            OnSimUpdate();
    }
    DrawChangedRobots();
    RefreshProgramList();
    ShowReplayCycle();
    if (OnSimUpdate)
        OnSimUpdate();
    InTick = false;
}

void TSimForm::RunCycle()
{
    // Any exception halts the game and drops the recorder, so a half-played cycle is never saved.
    try {
        if (Seeker) {
            if (!ReplayCycle())
                return;
        } else
            LiveCycle();
        if (OnCycleRun)
            OnCycleRun();
        SampleHistory();
    } catch (const std::exception& error) {
        FHalted = true;
        Stop();
        Recorder.reset(); // the cycle broke off
        FRecordingNote = "The game stopped with an internal error: it cannot be saved as a replay.";
        ErrorBox(QString::fromStdString(TickExceptionText(error.what())));
    }
}

void TSimForm::LiveCycle()
{
    // StartRecording runs before the first cycle, so a new recording begins from cycle 0.
    // BeforeCycle and AfterCycle enclose exactly one Sim->Cycle.
    StartRecording();
    if (Recorder)
        Recorder->BeforeCycle(*Sim);
    Sim->Cycle();
    if (Recorder)
        Recorder->AfterCycle(*Sim);
}

void TSimForm::ErrorBox(const QString& text)
{
    // Carriage returns are removed from the text before it is shown.
    QMessageBox::critical(this, "Zandrel Workshop", QString::fromStdString(WithoutCarriageReturns(text.toStdString())),
                          QMessageBox::Ok);
}

// The message window opens once the cycle that reported the end is over, so no event
// loop runs inside the engine.
void TSimForm::EndOfSimulation(const TSimMessage& message)
{
    // Inside a tick, the message waits for ShowPendingMessage in the tick loop; outside a tick, it
    // is shown at once.
    FHalted = true;
    Stop();
    DrawAllRobots();
    PendingMessage = {QString::fromStdString(message.Caption),
                      QString::fromStdString(WithoutCarriageReturns(message.Text))};
    if (!InTick)
        ShowPendingMessage();
}

void TSimForm::ShowPendingMessage()
{
    if (!PendingMessage)
        return;
    const auto [caption, text] = *PendingMessage;
    // The message is cleared before its box opens, so a tick that fires while the box is open does
    // not show it again.
    PendingMessage.reset();
    ShowCoolMessage(caption, text);
}

void TSimForm::ReportDeath(TRobot& robot, bool report, const QString& message)
{
    // A reported death halts the game, opens a debugger on the robot with the message, then clears
    // FHalted so the game can go on when it is run again. An unreported death only detaches an
    // open debugger and leaves the message in it.
    if (report) {
        FHalted = true;
        Stop();
        OpenDebugger(robot, DebuggerPlaceFor(robot), true, message);
        ShowRunMode();
        FHalted = false;
        return;
    }
    if (TDebugForm* debugger = DebuggerOf(&robot)) {
        debugger->SetMessage(message);
        debugger->Detach();
    }
}

bool TSimForm::StopOnBreakpoints() const
{
    return StopOnBreakpointsCb->isChecked();
}

void TSimForm::BreakpointReached()
{
    FHalted = true;
    Stop();
}

void TSimForm::SampleHistory()
{
    // HistorySampleDue decides from the current cycle and the last sampled cycle whether a column
    // is due.
    if (!HistorySampleDue(Sim->Time, LastHistoryCycle))
        return;
    LastHistoryCycle = Sim->Time;
    const int width = History.width();
    const int height = History.height();
    // Once the column reaches the right edge, the image shifts one pixel left and the last column
    // is drawn again. For example, at width 200 the column stays at 199.
    if (HistoryX >= width - 1) {
        History = History.copy(1, 0, width, height);
        HistoryX = width - 1;
    } else
        ++HistoryX;
    // The column is first cleared to the window colour, then gets one pixel per program at the row
    // HistoryRow gives for its robot count.
    const QRgb background = palette().color(QPalette::Window).rgb();
    for (int y = 0; y < height; ++y)
        History.setPixel(HistoryX, y, background);
    const int32_t fields = RoboGrid1->Cols() * RoboGrid1->Rows();
    for (int32_t p = 0; p < Sim->ProgramCount(); ++p) {
        const int row = HistoryRow(Sim->RobotCounts(p), fields, Sim->OptionSet.MaxMyBots, height);
        History.setPixel(HistoryX, row, ToQColor(Sim->Program(p).Color).rgb());
    }
    // The image is always updated, but it is shown only when the display is on.
    if (FDisplayOn)
        HistoryImg->setPixmap(QPixmap::fromImage(History));
}

void TSimForm::ClearHistory()
{
    // The image takes the label's current size, and drawing restarts at column 0.
    History = QImage(HistoryImg->size(), QImage::Format_RGB32);
    History.fill(palette().color(QPalette::Window));
    HistoryX = 0;
    HistoryImg->setPixmap(QPixmap::fromImage(History));
}

} // namespace zandrel::workbench
