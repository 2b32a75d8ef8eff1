// The tournament window's replays: a finished run's simulations of a pairing, and one
// of them played again as the run played it, to be watched.
#include "workbench/tournament/TourForm.h"

#include "core/FileIo.h"
#include "management/FormSupport.h"
#include "tournament/SimulationReplay.h"
#include "tournament/TourField.h"
#include "workbench/tournament/SimulationListForm.h"

#include <QTableWidget>
#include <fmt/format.h>

namespace zandrel::workbench {
namespace {

// The option set file as the run read it; a file changed since then plays another game.
std::optional<TGameFile> RunOptionSetFile(const std::optional<std::filesystem::path>& path, const TOptionSet& used)
{
    // Without a recorded path no file is read, and the replay gets no option set file.
    if (!path)
        return std::nullopt;
    TGameFile file{path->string(), ReadFileBytes(*path, TFileKind::OptionSet)};
    TOptionSet now;
    // Re-reads the file as it is now and parses it into a fresh option set, to compare with the
    // options the run used.
    now.LoadFromBytes(file.Name, file.Bytes);
    // Differing options would play a different game from the counted one, so the replay is
    // refused. WatchSimulation catches the exception and shows its text.
    if (now != used)
        throw std::runtime_error(file.Name + " has changed since the run");
    return file;
}

} // namespace

void TTourForm::ShowPairingSimulations(int row)
{
    // Ignored before any run has finished, while a run is going, and for rows outside the run's
    // pairings.
    if (!LastRun || FRunning || row < 0 || row >= LastRun->PairingCount)
        return;
    // Gives a cell of the chosen row as text, or empty when the cell has no item. Columns 1 and 2
    // go to the list form with the pairing's simulations.
    const auto text = [this, row](int column) {
        const QTableWidgetItem* item = simgrid->item(row, column);
        return item ? item->text().toStdString() : std::string();
    };
    TSimulationListForm list(PairingSimulations(LastRun->Counted, LastRun->PairingCount, row), text(1), text(2), this);
    // Only an accepted dialog with a positive number leads to a replay.
    if (list.exec() == QDialog::Accepted && list.ChosenNumber() > 0)
        WatchSimulation(list.ChosenNumber());
}

void TTourForm::WatchSimulation(int32_t number)
{
    // Simulation numbers are 1-based over Counted: with 10 counted simulations, 1 to 10 are played
    // and 11 is refused.
    if (!LastRun || !OnWatchReplay || number < 1 || number > static_cast<int32_t>(LastRun->Counted.size()))
        return;
    const std::string name = fmt::format("Simulation {}", number);
    TRecordedRun played;
    try {
        const std::optional<TGameFile> optionSet = RunOptionSetFile(LastRun->OptionSetPath, LastRun->Options);
        // The field's error callback throws, so any problem loading the run's files ends in the
        // catch below as a message.
        const TTourField field(LastRun->Options, LastRun->Files, [](const std::string&, const std::string& message) {
            throw std::runtime_error(message);
        });
        played = RecordedSimulation(TourSimulationGame(field, LastRun->Plan, number, optionSet), name);
    } catch (const std::exception& error) {
        management::ShowMessage(this, windowTitle(), name + " cannot be played again: " + error.what());
        return;
    }
    // number − 1 turns the 1-based simulation number into an index into Counted.
    const TSimOutcome& counted = LastRun->Counted[static_cast<size_t>(number - 1)];
    // The replay must end as the run counted it, with the same outcome and the same last
    // checkpoint cycle. Otherwise the watched game would not be the one the run scored.
    if (TourOutcomeOf(played.Result) != counted.Result || played.Replay.Checkpoints.back().Cycle != counted.Cycles) {
        management::ShowMessage(this, windowTitle(),
                                name + " ends otherwise now than in the run: a program file has changed since.");
        return;
    }
    OnWatchReplay(played.Replay, name);
}

} // namespace zandrel::workbench
