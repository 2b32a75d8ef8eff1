#pragma once
// A simulation window: owns one simulation, shows its board, runs it from a timer at
// one of four speeds, reports ends and deaths, opens debuggers on robots and keeps
// a history graph of the robot counts.
#include "engine/Replay.h"
#include "engine/RoboSim.h"
#include "engine/StartPositions.h"
#include "workbench/simulation/GameStartLog.h"
#include "workbench/debugger/DebugHost.h"
#include "workbench/frame/HostedForm.h"
#include "workbench/frame/OptionSetCatalog.h"
#include "workbench/widgets/RoboGrid.h"
#include "workbench/widgets/RobotDisplay.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QToolButton;

namespace zandrel {
class TReplayRecorder;
class TReplaySeeker;
} // namespace zandrel

namespace zandrel::workbench {

class TDebugForm;
class TInterpreterOptions;
class TPlacementForm;
struct TSimMessage;

enum class TRunMode { Stopped, SingleStep, Slow, Fast, Turbo };

constexpr int MaxSimPrograms = 50;
constexpr int SlowInterval = 250;
constexpr int FastInterval = 10;

class TSimForm : public THostedForm, public TDebugHost {
    Q_OBJECT
public:
    explicit TSimForm(TInterpreterOptions& settings, QWidget* parent = nullptr);
    ~TSimForm() override;

    TRoboSim& Simulation() { return *Sim; }
    TRunMode RunMode() const { return FRunMode; }
    int32_t CyclesPerTick() const { return FCyclesPerTick; }
    bool Halted() const { return FHalted; }
    bool DisplayOn() const { return FDisplayOn; }
    TDisplayMode DisplayMode() const { return FDisplayMode; }
    TRobot* SelectedRobot() const { return FSelectedRobot; }
    void SetSelectedRobot(TRobot* robot) override;
    const QList<TDebugForm*>& DebugWindows() const { return FDebugWindows; }
    TDebugForm* DebuggerOf(const TRobot* robot) const;
    const std::vector<TStartPosition>& StartPositions() const { return FStartPositions; }
    TRoboGrid* Board() const { return RoboGrid1; }
    QTimer* Timer() const { return RoboTimer; }

    // Set by the main window: its caption shows the cycle counter.
    std::function<void()> OnSimUpdate;
    // Set by the main window: one more cycle for the workbench's total, and the status line.
    std::function<void()> OnCycleRun;
    std::function<void(const QString&)> OnStatus;

    // Run buttons.
    void Stop() override;
    void SingleStep();
    void RunSlow();
    void RunFast();
    void RunTurbo();
    void Tick();

    void SetTurboSpeed(int32_t cyclesPerTick);
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();

    // The program selection window, then the chosen programs.
    void SelectPrograms();
    // Replaces the programs by the files (at most 50 are loaded), resets and records
    // the start positions.
    void LoadPrograms(const std::vector<std::string>& files);
    // Loads one file, reporting errors and header warnings; false when it failed.
    bool LoadOneProgram(const std::string& fileName);
    void Reset();
    void Reload();
    void LoadStartPositions(const std::string& fileName);
    void SaveStartPositions(const std::string& fileName);
    // The option set list from the option set folder, selecting `title`, then applied.
    void RebuildOptionSets(const std::string& title);
    void ApplyOptionSet();
    void RefreshOptionSets() override;

    void SetDisplayMode(TDisplayMode mode);
    void SetDisplay(bool on);
    void SetActive(bool active) override;
    bool HandleFunctionKey(QKeyEvent* event) override;
    THostedCaptionInfo CaptionInfo() const override;

    // Reuses the robot's debugger or opens one with its top left corner at `topLeft`
    // (screen coordinates). A death detaches it from the robot at once.
    TDebugForm* OpenDebugger(TRobot& robot, QPoint topLeft, bool death, const QString& message);
    void DebuggerClosed(TDebugForm* debugger) override;
    bool StopOnBreakpoints() const override;
    void BreakpointReached() override;

    // Replay mode: the window plays the replay's game, read-only. Throws what setting
    // the game up throws, EReplayDiverges when its cycle 0 disagrees.
    void OpenReplay(const TReplay& replay, const std::string& fileName);
    bool InReplay() const { return Seeker != nullptr; }
    // The last cycle the replay can show: its last, or the one before it diverges.
    int64_t ReplayEnd() const;
    // Shows the cycle (kept within 0..ReplayEnd); debuggers follow the robot on the
    // field theirs stood on.
    void SeekReplay(int64_t cycle);
    void ReplayCycleBack();
    QString HandChangeRefusal() const override;
    // Ends the recording: the game is no longer what its start and the generator make it
    // (or it is gone). What was recorded can be saved until the next game's first cycle.
    void ChangedByHand(const QString& change) override;

    // The game played here since its cycle 0, up to the last cycle recorded; errors
    // are shown in a box. False when nothing was saved.
    bool SaveReplayTo(const std::string& fileName);
    // Why there is nothing to save, or why the recording ended; empty while recording.
    const QString& RecordingNote() const { return FRecordingNote; }

    void DrawChangedRobots();
    void DrawAllRobots();
    void RepaintBoard();
    // A right click on the field.
    void CentreOn(int x, int y);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TInterpreterOptions& Settings;
    std::unique_ptr<TRoboSim> Sim;
    TRunMode FRunMode = TRunMode::Stopped;
    int32_t FCyclesPerTick = 1;
    bool FHalted = true;
    bool FDisplayOn = true;
    bool FActive = true;
    // The board follows the size of its area until the player zooms by hand.
    bool KeepBoardFitted = true;
    bool InTick = false;
    bool StopRequested = false;
    TDisplayMode FDisplayMode = TDisplayMode::Plain;
    TRobot* FSelectedRobot = nullptr;
    TRobot* DraggedRobot = nullptr;
    int32_t LastHistoryCycle = 0;
    int HistoryX = 0;
    std::vector<TStartPosition> FStartPositions;
    std::vector<TOptionSetFile> OptionSets;
    QList<TDebugForm*> FDebugWindows;
    QHash<const TRobot*, QPoint> LastDrawn;
    QHash<QString, QImage> OriginMarks;
    // Each distinct look of a field, drawn once at the current square size.
    std::unordered_map<std::string, QImage> FieldImages;
    // The fields one drawing pass puts on the board.
    std::vector<TRoboGrid::TFieldBitmap> Batch;
    std::optional<std::pair<QString, QString>> PendingMessage;
    bool OptionSetsShown = false;
    TGameStartLog StartLog;
    std::unique_ptr<TReplayRecorder> Recorder;
    QString FRecordingNote;
    // Replay mode: the simulation draws from a generator of its own.
    TRandom ReplayRandom;
    std::unique_ptr<TReplaySeeker> Seeker;
    std::optional<int64_t> DivergesAt;
    std::string ReplayFileName;

    QTimer* RoboTimer;
    QToolButton* StopSb;
    QToolButton* StepSb;
    QToolButton* RunSlowSb;
    QToolButton* RunFastSb;
    QToolButton* RunTurboSb;
    QSlider* TurboSpeedBar;
    QButtonGroup* DisplayButtons;
    QToolButton* SpeedButton2;
    QToolButton* SaveReplaySb;
    QWidget* ReplayBar;
    QSlider* CycleSlider;
    QSpinBox* GoToCycleEdit;
    QToolButton* CycleBackSb;
    QLabel* ReplayCycleLabel;
    QList<QWidget*> GameChangers;
    QStackedWidget* BoardStack;
    QScrollArea* BoardScrollBox;
    QWidget* BoardHolder;
    TRoboGrid* RoboGrid1;
    TRoboGrid* FieldPainter;
    QTableWidget* Robotsgrid;
    QLabel* HistoryImg;
    QImage History;
    QComboBox* OptionSetComboBox;
    QCheckBox* ReportErrorsCb;
    QCheckBox* ReportDataHungerCb;
    QCheckBox* ReportElimsCb;
    QCheckBox* StopOnBreakpointsCb;
    TPlacementForm* Placement;

    void BuildControls();
    QWidget* BuildToolbar();
    QWidget* BuildSidePanel();
    QWidget* BuildBoard();
    QToolButton* AddButton(QWidget* parent, const char* name, const QString& text, const QString& hint);
    void BindSimulation();
    void UnbindSimulation();
    QWidget* BuildReplayBar();
    void ShowReplayControls();
    void ShowReplayCycle();
    bool ReplayCycle();
    void LiveCycle();
    void ReplayDiverged(int64_t cycle);
    void ReattachDebuggers(const std::vector<std::pair<TDebugForm*, QPoint>>& fields);
    bool RefusedInReplay();
    void StartRecording();
    std::optional<TGameFile> OptionSetFileInUse() const;
    void SaveReplayClick();
    void RunButtonClick(TRunMode mode);
    void RunTimed(TRunMode mode, int interval, int32_t cyclesPerTick);
    void ShowRunMode();
    void RunCycle();
    void ShowPendingMessage();
    void ErrorBox(const QString& text);

    void EndOfSimulation(const TSimMessage& message);
    void ReportDeath(TRobot& robot, bool report, const QString& message);
    void RobotRemoved(TRobot& robot);
    const QImage& OriginMarksFor(const TRobot& robot);
    const QImage& FieldImage(const TRobot& robot);
    const QImage& EmptyFieldImage();
    const QImage& CachedFieldImage(std::string key, const std::function<void()>& draw);
    void PrepareBatch();
    void QueueRobot(TRobot& robot);
    void SetSquareSize(int squareSize);
    void FitBoard();
    // Fitted or centred, as the player left it, in the board area's present size.
    void LayOutBoard();
    void ClearBoardField(int x, int y);
    int32_t BoardColor() const;
    QPoint DebuggerPlaceFor(const TRobot& robot) const;

    void RemoveAllPrograms();
    void ReloadProgramFiles(const std::vector<std::string>& files);
    std::vector<std::string> ProgramFiles() const;
    void UpdateProgramList();
    void RefreshProgramList();
    void ShowProgramInfo(int row);
    void FitBoardToOptionSet();
    void CentreBoard();

    void SampleHistory();
    void ClearHistory();

    void TurboSpeedBarChange(int position);
    void BoardMouseDown(QMouseEvent* event);
    void BoardMouseMove(QMouseEvent* event);
    void BoardMouseUp(QMouseEvent* event);
    void BoardFieldClick(const TFieldClickEvent& click);
    void OptionSetComboBoxChange(int index);
    void OptionSetEditorClick();
    void RetrieveStartPositionsClick();
    void SaveStartPositionsClick();
};

} // namespace zandrel::workbench
