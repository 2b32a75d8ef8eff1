#pragma once
// The tournament window: series of simulations between pairs of programs under one
// option set, without a board, with wins, losses and ties per pairing and per program.
// One simulation at a time on this thread, input let through every 50 cycles; with
// more than one job the simulations run on worker threads and the grids follow the
// results as they arrive. After a run the program grid shows each program's Elo
// difference; for two programs a sequential test can end the run once the difference
// is clear.
#include "core/OptionSet.h"
#include "engine/Replay.h"
#include "tournament/Schedule.h"
#include "tournament/Sprt.h"
#include "tournament/TourGrids.h"
#include "tournament/TourRunner.h"
#include "workbench/frame/HostedForm.h"

#include <atomic>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace zandrel {
class TTourField;
}

namespace zandrel::workbench {

class TInterpreterOptions;

class TTourForm : public THostedForm {
    Q_OBJECT
public:
    explicit TTourForm(TInterpreterOptions& settings, QWidget* parent = nullptr);

    // Replaces the programs as the selection window does on OK: each is loaded under
    // the selected option set; those that fail are reported and left out.
    void SetPrograms(const std::vector<std::string>& files);
    const std::vector<std::string>& ProgFiles() const { return FProgFiles; }
    const std::vector<std::string>& ProgNames() const { return FProgNames; }

    void SelProgsSbClick();
    void RunButtonClick();
    void StopButtonClick();
    // Writes the results file of the grids as they stand.
    void SaveResults(const std::string& fileName);
    void SaveResultsSbClick();

    bool Running() const { return FRunning; }
    // The run seed of the last run.
    std::optional<uint32_t> RunSeed() const { return FRunSeed; }
    // The sequential test's plan when it is chosen and possible (two programs).
    std::optional<TSprtPlan> ChosenSprt() const;
    const TTourGrids& Grids() const { return FGrids; }

    void Stop() override { StopButtonClick(); }
    void RefreshOptionSets() override { FillOptionSets(); }

    // Every simulation about to start, for those who watch the order (tests, logs).
    std::function<void(const TScheduledSimulation&)> OnSimulationStarting;
    // Cycles run, for the workbench's total.
    std::function<void(int64_t cycles)> OnCyclesRun;
    // Set by the workbench: shows a replay of one of the run's simulations.
    std::function<void(const TReplay& replay, const std::string& name)> OnWatchReplay;

    // The finished run's simulations of the pairing in row `row`, to choose one to watch.
    void ShowPairingSimulations(int row);
    // Simulation `number` of the last run, recorded and handed to OnWatchReplay; problems
    // are shown in a box.
    void WatchSimulation(int32_t number);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateOptionsSection();
    QWidget* CreateStatusSection();
    QWidget* CreateToolbar();
    QWidget* Collapsible(QWidget* panel, const char* minimizerName);
    void FillOptionSets();
    const TOptionSet& SelectedOptionSet() const;
    TTourSchedule Schedule() const;
    std::optional<int32_t> Count() const;
    std::optional<uint32_t> ChosenSeed() const;
    void SprtCbClick();
    void EnableSprt();
    void SetControlsForRun(bool running);
    void FillGrids();
    void ShowGrids();
    void ShowPairingRow(size_t k);
    void ShowProgramRow(int32_t program);
    void MarkSimulation(const TTourPairing& pairing, bool running);
    void ShowStarting(const TScheduledSimulation& at, int32_t total);
    void ShowProgress(int64_t time, int32_t robots0, int32_t robots1);
    void ShowEnded(std::span<const TTourPairing> pairings, const TScheduledSimulation& at);
    // Both return the pairing records the grids show.
    std::vector<TTourPairing> PlayHere(TTourRun& run, TTourRunHooks hooks);
    std::vector<TTourPairing> PlayOnThreads(TTourRun& run, TTourRunHooks hooks, int jobs);
    void ShowRunEnded(const std::vector<TTourPairing>& pairings);

    TInterpreterOptions& Settings;
    std::vector<std::string> FProgFiles;
    std::vector<std::string> FProgNames;
    std::vector<TOptionSet> OptionSets;
    std::vector<std::filesystem::path> OptionSetPaths; // none for the default values
    // What the last run played, so that its simulations can be played again.
    struct TFinishedRun {
        std::vector<std::string> Files;
        TOptionSet Options;
        std::optional<std::filesystem::path> OptionSetPath;
        TTourPlan Plan;
        int32_t PairingCount = 0;
        std::vector<TSimOutcome> Counted;
    };
    std::optional<TFinishedRun> LastRun;
    TTourGrids FGrids;
    bool FRunning = false;
    bool FCloseRequested = false;
    std::atomic<bool> FStopRequested{true};
    std::optional<uint32_t> FRunSeed;

    QRadioButton* FirstVsAllRb;
    QRadioButton* EachVsAllRb;
    QSpinBox* CountEdit;
    QSpinBox* JobsEdit;
    QLineEdit* SeedEdit;
    QComboBox* OptionSetComboBox;
    QCheckBox* SprtCb;
    QDoubleSpinBox* Elo0Edit;
    QDoubleSpinBox* Elo1Edit;
    QToolButton* SelProgsSb;
    QLabel* LbPrograms;
    QToolButton* RunButton;
    QToolButton* StopButton;
    QToolButton* SaveResultsSb;
    QLabel* SimCountLabel1;
    QLabel* SimCountLabel2;
    QLabel* TimeLabel;
    QLabel* RobotsLabel;
    QLabel* DetailsLabel;
    QLabel* SeedLabel;
    QLabel* SprtLabel;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    QTableWidget* simgrid;
    QTableWidget* proggrid;
};

} // namespace zandrel::workbench
