// The simulation window's replays: playing one read-only with a cycle slider, going to
// any cycle and one cycle back; and recording the game played live so that it can be
// saved as one.
#include "workbench/simulation/SimForm.h"

#include "core/FileIo.h"
#include "engine/ReplayRecorder.h"
#include "engine/ReplayRun.h"
#include "engine/ReplaySeeker.h"
#include "workbench/debugger/DebugForm.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/simulation/StartPositionFile.h"
#include "workbench/widgets/CoolMsgForm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <limits>

namespace zandrel::workbench {
namespace {

const QString ReplayFilter = "Zandrel replays (*.zrp)";
const QString ReadOnlyReplay = "A replay is read-only: it shows the game as it was recorded";
const QString NothingRecorded = "Nothing to save yet: a game is recorded from its cycle 0 as it runs "
                                "(Reset starts it again).";

// The slider and the field count in int; a game can be longer.
int CycleControlValue(int64_t cycle)
{
    // For example, cycle 3000000000 is shown as 2147483647.
    return static_cast<int>(std::min<int64_t>(cycle, std::numeric_limits<int>::max()));
}

} // namespace

// With tracking off, the slider seeks only when it is released. With keyboard tracking off, the
// spin box seeks only on Enter or when focus leaves it, not on every keystroke. The bar stays
// hidden until ShowReplayControls shows it in a replay.
QWidget* TSimForm::BuildReplayBar()
{
    ReplayBar = new QWidget(this);
    ReplayBar->setObjectName("ReplayBar");
    auto* row = new QHBoxLayout(ReplayBar);
    row->setContentsMargins(0, 0, 0, 0);
    CycleBackSb = AddButton(ReplayBar, "CycleBackSb", "Back", "One cycle back");
    CycleBackSb->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    CycleBackSb->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(CycleBackSb, &QToolButton::clicked, this, &TSimForm::ReplayCycleBack);
    CycleSlider = new QSlider(Qt::Horizontal, ReplayBar);
    CycleSlider->setObjectName("CycleSlider");
    CycleSlider->setToolTip("Drag to any cycle of the replay");
    CycleSlider->setTracking(false);
    row->addWidget(CycleSlider, 1);
    connect(CycleSlider, &QSlider::valueChanged, this, [this](int cycle) { SeekReplay(cycle); });
    row->addWidget(new QLabel("Go to cycle", ReplayBar));
    GoToCycleEdit = new QSpinBox(ReplayBar);
    GoToCycleEdit->setObjectName("GoToCycleEdit");
    GoToCycleEdit->setToolTip("Type a cycle and press Enter");
    GoToCycleEdit->setKeyboardTracking(false);
    GoToCycleEdit->setMinimumWidth(90);
    row->addWidget(GoToCycleEdit);
    connect(GoToCycleEdit, &QSpinBox::editingFinished, this, [this] {
        // Finishing an edit without changing the cycle does not seek again.
        if (GoToCycleEdit->value() != Sim->Time)
            SeekReplay(GoToCycleEdit->value());
    });
    ReplayCycleLabel = new QLabel(ReplayBar);
    ReplayCycleLabel->setObjectName("ReplayCycleLabel");
    row->addWidget(ReplayCycleLabel);
    ReplayBar->hide();
    return ReplayBar;
}

// Debuggers are deleted, not detached, because they belong to the simulation being replaced. The
// recorder and start log are dropped, since a replay records nothing. The combo box shows only the
// replay's option set title, or "Default values" when the game holds none.
void TSimForm::OpenReplay(const TReplay& replay, const std::string& fileName)
{
    Stop();
    while (!FDebugWindows.isEmpty())
        delete FDebugWindows.takeLast();
    // The new simulation and its seeker are both built before the old ones are released.
    auto sim = std::make_unique<TRoboSim>(ReplayRandom);
    auto seeker = std::make_unique<TReplaySeeker>(*sim, replay, fileName);
    // The old seeker goes before the old simulation it plays.
    Seeker.reset(); // it plays the simulation about to go
    Sim = std::move(sim);
    Seeker = std::move(seeker);
    Recorder.reset();
    StartLog.Clear();
    DivergesAt.reset();
    ReplayFileName = fileName;
    FRecordingNote = "This window plays a replay: its file holds the game already.";
    BindSimulation();
    LastDrawn.clear();
    FSelectedRobot = nullptr;
    DraggedRobot = nullptr;
    LastHistoryCycle = 0;
    FStartPositions = RecordStartPositions(*Sim);
    OptionSetComboBox->clear();
    OptionSetComboBox->addItem(replay.Game.OptionSet ? QString::fromStdString(Sim->OptionSet.OptSetTitle)
                                                     : QString("Default values"));
    FitBoardToOptionSet();
    ClearHistory();
    UpdateProgramList();
    RepaintBoard();
    ShowReplayControls();
    if (OnSimUpdate)
        OnSimUpdate();
}

// This is 0 without a seeker. Otherwise it is the last cycle, or the cycle before a known
// divergence: for example, a divergence at 120 gives 119.
int64_t TSimForm::ReplayEnd() const
{
    if (!Seeker)
        return 0;
    return DivergesAt ? *DivergesAt - 1 : Seeker->LastCycle();
}

// Signals are blocked so that changing the ranges does not fire SeekReplay. The page step is a
// twentieth of the end, at least 1: an end of 1000 gives 50, and an end of 10 gives 1.
void TSimForm::ShowReplayControls()
{
    ReplayBar->setVisible(InReplay());
    SaveReplaySb->setEnabled(!InReplay());
    SaveReplaySb->setToolTip(InReplay() ? "This is a replay: its file holds the game" : "Save this game as a replay");
    for (const char* name : {"SelProgsSb", "SpeedButton27", "SpeedButton28"})
        if (auto* button = findChild<QToolButton*>(name)) {
            button->setEnabled(!InReplay());
            // Outside a replay each button's status tip becomes its tooltip again.
            button->setToolTip(InReplay() ? ReadOnlyReplay : button->statusTip());
        }
    for (const char* name : {"ResetSb", "ReloadSb"})
        if (auto* button = findChild<QToolButton*>(name))
            button->setToolTip(InReplay() ? "Back to cycle 0" : button->statusTip());
    OptionSetComboBox->setToolTip(InReplay() ? ReadOnlyReplay : OptionSetComboBox->statusTip());
    ShowRunMode();
    const QSignalBlocker sliderBlocker(CycleSlider);
    const QSignalBlocker editBlocker(GoToCycleEdit);
    CycleSlider->setRange(0, CycleControlValue(ReplayEnd()));
    CycleSlider->setPageStep(std::max(1, CycleControlValue(ReplayEnd() / 20)));
    GoToCycleEdit->setRange(0, CycleControlValue(ReplayEnd()));
    ShowReplayCycle();
}

void TSimForm::ShowReplayCycle()
{
    if (!InReplay())
        return;
    const QSignalBlocker sliderBlocker(CycleSlider);
    const QSignalBlocker editBlocker(GoToCycleEdit);
    CycleSlider->setValue(Sim->Time);
    // A cycle being typed while the replay runs is left alone.
    if (!GoToCycleEdit->hasFocus() || FRunMode == TRunMode::Stopped)
        GoToCycleEdit->setValue(Sim->Time);
    CycleBackSb->setEnabled(Sim->Time > 0);
    // The label counts to the seeker's last cycle, even when a divergence cuts the playable range
    // shorter.
    QString text = QString("Cycle %1 of %2").arg(Sim->Time).arg(Seeker->LastCycle());
    if (DivergesAt)
        text += QString(" - replay diverges at cycle %1").arg(*DivergesAt);
    ReplayCycleLabel->setText(text);
}

// One cycle forwards, as every run mode plays it; false at the end of what can be shown.
bool TSimForm::ReplayCycle()
{
    // At ReplayEnd the replay halts and stops, the status is reported, and false is returned.
    // Otherwise the seeker plays exactly the next cycle.
    if (Sim->Time >= ReplayEnd()) {
        FHalted = true;
        Stop();
        if (OnStatus)
            OnStatus(QString("The replay ends at cycle %1").arg(ReplayEnd()));
        return false;
    }
    try {
        Seeker->PlayTo(Sim->Time + 1);
    } catch (const EReplayDiverges& diverges) {
        ReplayDiverged(diverges.Cycle);
        return false;
    }
    return true;
}

// The game shown stops before the cycle that differs: what follows is another game.
void TSimForm::ReplayDiverged(int64_t cycle)
{
    // For example, a divergence at 120 shows cycle 119, and ShowReplayControls narrows the slider
    // to 0..119.
    DivergesAt = cycle;
    FHalted = true;
    Stop();
    SeekReplay(cycle - 1);
    ShowReplayControls();
    // An EReplayDiverges is built here only for its message text.
    ShowCoolMessage("Replay", QString::fromStdString(ReplayFileName + ": " + EReplayDiverges(cycle).what()));
}

// Debuggers are detached before the seek and remember their robot's field, so ReattachDebuggers
// can find a robot there afterwards. The cycle is clamped to 0..ReplayEnd. If the seek meets a
// divergence, it goes to the cycle before it, and ReplayDiverged runs only after the callbacks are
// bound again.
void TSimForm::SeekReplay(int64_t cycle)
{
    if (!Seeker)
        return;
    Stop();
    std::vector<std::pair<TDebugForm*, QPoint>> followed;
    for (TDebugForm* debugger : FDebugWindows)
        if (TRobot* robot = debugger->Robot()) {
            followed.emplace_back(debugger, QPoint(robot->X, robot->Y));
            debugger->Detach();
        }
    FSelectedRobot = nullptr;
    DraggedRobot = nullptr;
    LastDrawn.clear();
    // The cycles in between are replayed unseen.
    UnbindSimulation();
    std::optional<int64_t> diverged;
    try {
        Seeker->SeekTo(std::clamp<int64_t>(cycle, 0, ReplayEnd()));
    } catch (const EReplayDiverges& diverges) {
        diverged = diverges.Cycle;
        DivergesAt = diverges.Cycle;
        Seeker->SeekTo(diverges.Cycle - 1);
    }
    BindSimulation();
    ReattachDebuggers(followed);
    ClearHistory();
    RepaintBoard();
    RefreshProgramList();
    if (OnSimUpdate)
        OnSimUpdate();
    if (diverged)
        ReplayDiverged(*diverged);
    else
        ShowReplayCycle();
}

void TSimForm::ReplayCycleBack()
{
    // At cycle 0 this asks for -1, which SeekReplay clamps to 0.
    SeekReplay(Sim->Time - 1);
}

// A debugger follows the robot that stands on its robot's field after the seek.
void TSimForm::ReattachDebuggers(const std::vector<std::pair<TDebugForm*, QPoint>>& fields)
{
    // A debugger closed in the meantime is skipped. Marking the robot Changed makes it drawn on
    // the next paint. A field with no robot keeps the debugger detached and shows a message naming
    // the field and cycle.
    for (const auto& [debugger, field] : fields) {
        if (!FDebugWindows.contains(debugger))
            continue;
        if (TRobot* robot = Sim->RobotAt(field.x(), field.y())) {
            debugger->SetRobot(robot);
            debugger->Bind();
            debugger->SetMessage({});
            robot->Changed = true;
        } else
            debugger->SetMessage(
                QString("No robot on field (%1, %2) at cycle %3").arg(field.x()).arg(field.y()).arg(Sim->Time));
        debugger->Refresh();
    }
}

void TSimForm::UnbindSimulation()
{
    // Every engine callback is cleared; BindSimulation sets them again afterwards.
    Sim->OnWin = nullptr;
    Sim->OnNoProgramLeft = nullptr;
    Sim->OnTimeout = nullptr;
    Sim->OnDataHunger = nullptr;
    Sim->OnElim = nullptr;
    Sim->OnFatalError = nullptr;
    Sim->OnRobotRemoved = nullptr;
}

QString TSimForm::HandChangeRefusal() const
{
    // An empty string outside a replay means the change is allowed.
    return InReplay() ? ReadOnlyReplay : QString();
}

bool TSimForm::RefusedInReplay()
{
    if (!InReplay())
        return false;
    if (OnStatus)
        OnStatus(ReadOnlyReplay);
    return true;
}

void TSimForm::ChangedByHand(const QString& change)
{
    // Only the first change after recording starts ends it and sets the note; later changes leave
    // the note as it is. Recorder->Cycles() is the last cycle a save will hold.
    if (!Recorder || Recorder->Ended())
        return;
    Recorder->End(*Sim);
    FRecordingNote = QString("The recording ended at cycle %1: %2. Save replay saves the game up to there.")
                         .arg(Recorder->Cycles())
                         .arg(change);
    if (OnStatus)
        OnStatus(FRecordingNote);
}

// A game is recorded from its cycle 0, when its first cycle is played; until then the
// game before, if its recording ended, can still be saved.
void TSimForm::StartRecording()
{
    // A new recording starts only when none is running, outside a replay, at cycle 0, and with at
    // least one program. An ended recording is then dropped. If construction throws, Recorder
    // stays null and the note gives the reason.
    if ((Recorder && !Recorder->Ended()) || InReplay() || Sim->Time != 0 || Sim->ProgramCount() == 0)
        return;
    Recorder.reset();
    try {
        Recorder = std::make_unique<TReplayRecorder>(*Sim, StartLog.Setup(*Sim, OptionSetFileInUse()));
        FRecordingNote.clear();
    } catch (const std::exception& error) {
        FRecordingNote = QString("This game cannot be saved as a replay: ") + error.what();
    }
}

std::optional<TGameFile> TSimForm::OptionSetFileInUse() const
{
    // The file is returned only when the selected entry equals the simulation's option set
    // exactly. A hand-edited or mismatching set yields nullopt.
    const int index = OptionSetComboBox->currentIndex();
    if (index < 0 || index >= static_cast<int>(OptionSets.size()) ||
        OptionSets[static_cast<size_t>(index)].Options != Sim->OptionSet)
        return std::nullopt; // the default values, which the recorder checks
    const std::filesystem::path& path = OptionSets[static_cast<size_t>(index)].Path;
    return TGameFile{path.string(), ReadFileBytes(path, TFileKind::OptionSet)};
}

bool TSimForm::SaveReplayTo(const std::string& fileName)
{
    // Without a recorder, the note explaining why is shown, or NothingRecorded when there is no
    // note. A running or ended recording is saved up to its last cycle.
    if (!Recorder) {
        ErrorBox(FRecordingNote.isEmpty() ? NothingRecorded : FRecordingNote);
        return false;
    }
    try {
        SaveReplay(Recorder->Replay(*Sim), fileName);
    } catch (const std::exception& error) {
        ErrorBox(QString::fromStdString(error.what()));
        return false;
    }
    if (OnStatus)
        OnStatus(QString("Cycles 0 to %1 saved as replay %2")
                     .arg(Recorder->Cycles())
                     .arg(QString::fromStdString(fileName)));
    return true;
}

void TSimForm::SaveReplayClick()
{
    Stop();
    if (!Recorder) {
        ErrorBox(FRecordingNote.isEmpty() ? NothingRecorded : FRecordingNote);
        return;
    }
    QString file = QFileDialog::getSaveFileName(this, "Save replay", QString::fromStdString(Settings.RobotRootDir),
                                                ReplayFilter);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += ".zrp";
    SaveReplayTo(file.toStdString());
}

} // namespace zandrel::workbench
