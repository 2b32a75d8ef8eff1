// The simulation window's programs: loading, selection, reset and reload, option
// sets, start positions and the program list.
#include "workbench/simulation/SimForm.h"

#include "core/Errors.h"
#include "management/OptionSetForm.h"
#include "management/ProgInfoForm.h"
#include "management/SelProgsForm.h"
#include "workbench/debugger/DebugForm.h"
#include "workbench/widgets/GradientRowDelegate.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/widgets/RoboGrid.h"
#include "workbench/simulation/SimMessages.h"
#include "engine/ReplayRecorder.h"
#include "workbench/simulation/StartPositionFile.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QTableWidget>

namespace zandrel::workbench {
namespace {

const QColor ProgramCountColor(224, 176, 176);
const QString StartPositionFilter = "Initial Robot Position Files (*.rsp)";

} // namespace

// Returns true only when the program is loaded; it is refused in a replay. An ENeedOptSet error is
// shown with its own text, and any other error is shown with the file name added. The option set
// and language warnings come after the load and never unload the program.
bool TSimForm::LoadOneProgram(const std::string& fileName)
{
    if (RefusedInReplay())
        return false;
    // The seed and bank serial are read before the load and passed to the start log together with
    // the file name.
    const TProgramLoad before{Sim->Random().Seed, Sim->BankSerial};
    try {
        Sim->LoadProgram(fileName);
    } catch (const ENeedOptSet& error) {
        ErrorBox(QString::fromStdString(error.what()));
        return false;
    } catch (const std::exception& error) {
        ErrorBox(QString::fromStdString(ProgramErrorText(fileName, error.what())));
        return false;
    }
    // Any live recording ends here, because the game no longer matches what was recorded.
    ChangedByHand("a program was loaded");
    StartLog.ProgramLoaded(fileName, before);
    UpdateProgramList();
    // The program just loaded is the last one in the simulation.
    const TProgram& program = Sim->Program(Sim->ProgramCount() - 1);
    const std::string optionSet = program.HeaderValue("OptionSet");
    if (WarnsOptionSet(optionSet, Sim->OptionSet.OptSetTitle))
        ErrorBox(QString::fromStdString(OptionSetWarning(fileName, optionSet)));
    const std::string language = program.HeaderValue("Language");
    if (WarnsLanguage(language))
        ErrorBox(QString::fromStdString(LanguageWarning(fileName, language)));
    DrawAllRobots();
    RefreshProgramList();
    return true;
}

// The start log is cleared with the programs, so the setup of the next recording starts empty.
// Programs are removed from the last one down.
void TSimForm::RemoveAllPrograms()
{
    ChangedByHand("the programs were unloaded");
    StartLog.Clear();
    while (Sim->ProgramCount() > 0)
        Sim->RemoveProgram(Sim->ProgramCount() - 1);
    UpdateProgramList();
}

// Files load in order until MaxSimPrograms programs are present. A file that fails shows its error
// box, is skipped, and does not count towards the limit.
void TSimForm::ReloadProgramFiles(const std::vector<std::string>& files)
{
    RemoveAllPrograms();
    for (const std::string& file : files) {
        if (Sim->ProgramCount() >= MaxSimPrograms)
            break;
        LoadOneProgram(file);
    }
}

// The list is returned by value, so it survives the RemoveAllPrograms that ReloadProgramFiles runs
// before loading from it.
std::vector<std::string> TSimForm::ProgramFiles() const
{
    std::vector<std::string> files;
    for (int32_t p = 0; p < Sim->ProgramCount(); ++p)
        files.push_back(Sim->Program(p).FileName);
    return files;
}

// The dialog is prefilled with each loaded program as "Name Version". Cancelling leaves the loaded
// programs as they were.
void TSimForm::SelectPrograms()
{
    Stop();
    if (RefusedInReplay())
        return;
    management::TSelProgsForm form(this);
    for (int32_t p = 0; p < Sim->ProgramCount(); ++p) {
        const TProgram& program = Sim->Program(p);
        form.AddProgram({program.Name + " " + program.HeaderValue("Version"), program.FileName});
    }
    std::filesystem::path root = Settings.RobotRootDir;
    if (management::RunProgramSelection(form, root) != management::TSelProgsForm::ResultOk)
        return;
    std::vector<std::string> files;
    for (const management::TStoreProgData& entry : form.SelectedPrograms())
        files.push_back(entry.Path.string());
    LoadPrograms(files);
}

// Reset comes before the start positions are recorded, so they are taken from the fresh board.
void TSimForm::LoadPrograms(const std::vector<std::string>& files)
{
    ReloadProgramFiles(files);
    RepaintBoard();
    RefreshProgramList();
    Reset();
    FStartPositions = RecordStartPositions(*Sim);
}

// In a replay, Reset means going back to cycle 0. Live, it closes all debuggers, clears selection
// and drag, logs the seed the reset starts from, and restarts the history graph.
void TSimForm::Reset()
{
    if (InReplay()) {
        SeekReplay(0);
        return;
    }
    Stop();
    // Each close must take the window out of FDebugWindows, or this loop never ends.
    while (!FDebugWindows.isEmpty())
        FDebugWindows.first()->close();
    FitBoardToOptionSet();
    LastDrawn.clear();
    FSelectedRobot = nullptr;
    DraggedRobot = nullptr;
    ChangedByHand("the game was reset");
    StartLog.ResetFrom(Sim->Random().Seed);
    Sim->Reset();
    LastHistoryCycle = 0;
    if (OnSimUpdate)
        OnSimUpdate();
    ClearHistory();
    RepaintBoard();
    UpdateProgramList();
}

// Reset first, then the same files are loaded again from scratch, and the start positions are
// recorded anew.
void TSimForm::Reload()
{
    if (InReplay()) {
        SeekReplay(0);
        return;
    }
    Stop();
    Reset();
    ReloadProgramFiles(ProgramFiles());
    FStartPositions = RecordStartPositions(*Sim);
    RefreshProgramList();
    ClearHistory();
}

// The file is read against the current field count before anything changes, so a bad file leaves
// the game as it was. Only positions whose program loaded are kept, so ApplyStartPositions and
// FStartPositions get matching lists. Reset runs before the positions are applied.
void TSimForm::LoadStartPositions(const std::string& fileName)
{
    if (RefusedInReplay())
        return;
    std::vector<TStartPosition> positions;
    try {
        positions = ReadStartPositions(fileName, Sim->FieldCount());
    } catch (const std::exception& error) {
        ErrorBox(QString::fromStdString(error.what()));
        return;
    }
    RemoveAllPrograms();
    std::vector<TStartPosition> loaded;
    for (const TStartPosition& position : positions) {
        if (Sim->ProgramCount() >= MaxSimPrograms)
            break;
        if (LoadOneProgram(position.Path))
            loaded.push_back(position);
    }
    Reset();
    ApplyStartPositions(*Sim, loaded);
    FStartPositions = loaded;
    RepaintBoard();
}

// This writes where the robots stand now, not FStartPositions. It is allowed in a replay.
void TSimForm::SaveStartPositions(const std::string& fileName)
{
    try {
        WriteStartPositions(fileName, RecordStartPositions(*Sim));
    } catch (const std::exception& error) {
        ErrorBox(QString::fromStdString(error.what()));
    }
}

void TSimForm::RetrieveStartPositionsClick()
{
    Stop();
    const QString file = QFileDialog::getOpenFileName(this, "Retrieve start positions",
                                                      QString::fromStdString(Settings.RobotRootDir), StartPositionFilter);
    if (!file.isEmpty())
        LoadStartPositions(file.toStdString());
}

void TSimForm::SaveStartPositionsClick()
{
    Stop();
    QString file = QFileDialog::getSaveFileName(this, "Save start positions",
                                                QString::fromStdString(Settings.RobotRootDir), StartPositionFilter);
    if (file.isEmpty())
        return;
    // For example "game" is saved as "game.rsp", while "game.txt" is kept as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += ".rsp";
    SaveStartPositions(file.toStdString());
}

// The grid keeps at least one row even with no programs, and it is hidden unless there are both
// programs and robots. Column 0 carries the program colour in ProgramColorRole; column 1 can be
// enabled but not selected or edited, and RefreshProgramList writes its robot count.
void TSimForm::UpdateProgramList()
{
    const int count = Sim->ProgramCount();
    Robotsgrid->setRowCount(std::max(count, 1));
    Robotsgrid->setVisible(Sim->RobotCount() > 0 && count > 0);
    for (int p = 0; p < count; ++p) {
        auto* name = new QTableWidgetItem(QString::fromStdString(Sim->Program(p).Name));
        name->setData(ProgramColorRole, Sim->Program(p).Color);
        Robotsgrid->setItem(p, 0, name);
        auto* robots = new QTableWidgetItem;
        robots->setBackground(ProgramCountColor);
        robots->setFlags(Qt::ItemIsEnabled);
        Robotsgrid->setItem(p, 1, robots);
    }
    RefreshProgramList();
}

void TSimForm::RefreshProgramList()
{
    // The minimum guards against a grid with fewer rows than programs. A cell reads, for example,
    // " 12".
    const int count = std::min(Sim->ProgramCount(), Robotsgrid->rowCount());
    for (int p = 0; p < count; ++p)
        if (QTableWidgetItem* robots = Robotsgrid->item(p, 1))
            robots->setText(" " + QString::number(Sim->RobotCounts(p)));
    Robotsgrid->setVisible(Sim->RobotCount() > 0 && Sim->ProgramCount() > 0);
}

void TSimForm::ShowProgramInfo(int row)
{
    // Rows from the grid that are out of range, such as -1, are ignored.
    if (row < 0 || row >= Sim->ProgramCount())
        return;
    management::TProgInfoForm info(this);
    info.ShowProgramInfo(Sim->Program(row));
}

// The combo box is rebuilt from the option set folder, and the entry with the given title is
// selected. An empty folder leaves only the placeholder entry, and no option set is applied.
void TSimForm::RebuildOptionSets(const std::string& title)
{
    // A replay keeps the option set it holds.
    if (InReplay())
        return;
    OptionSets = LoadOptionSetFolder(Settings.OptionSetDir);
    OptionSetComboBox->clear();
    if (OptionSets.empty()) {
        OptionSetComboBox->addItem(NoOptionSetsFound);
        return;
    }
    for (const TOptionSetFile& set : OptionSets)
        OptionSetComboBox->addItem(QString::fromStdString(set.Options.OptSetTitle));
    OptionSetComboBox->setCurrentIndex(static_cast<int>(IndexOfTitle(OptionSets, title)));
    ApplyOptionSet();
}

void TSimForm::RefreshOptionSets()
{
    RebuildOptionSets(OptionSetComboBox->currentText().toStdString());
}

// Nothing happens for an invalid index or in a replay. "renamed" compares the title and subtitle;
// "resized" compares the board's columns with the new field count. The option set is assigned
// before FitBoardToOptionSet so the board takes the new size.
void TSimForm::ApplyOptionSet()
{
    const int index = OptionSetComboBox->currentIndex();
    if (index < 0 || index >= static_cast<int>(OptionSets.size()) || InReplay())
        return;
    const TOptionSet& chosen = OptionSets[static_cast<size_t>(index)].Options;
    if (chosen != Sim->OptionSet)
        ChangedByHand("the option set was changed");
    // This must be computed before Sim->OptionSet is overwritten.
    const bool renamed = chosen.OptSetTitle != Sim->OptionSet.OptSetTitle || chosen.OptSetSubTitle != Sim->OptionSet.OptSetSubTitle;
    Sim->OptionSet = chosen;
    const bool resized = RoboGrid1->Cols() != Sim->FieldCount();
    if (resized) {
        FitBoardToOptionSet();
        RepaintBoard();
    }
    if (Sim->ProgramCount() == 0)
        return;
    // Programs are checked against the option set as they load; robots standing
    // outside a smaller board start afresh.
    if (renamed) {
        ReloadProgramFiles(ProgramFiles());
        RepaintBoard();
    } else if (resized)
        Reset();
}

void TSimForm::OptionSetComboBoxChange(int)
{
    Stop();
    ApplyOptionSet();
}

// The title is taken before the editor opens, so the same set is selected again after the folder
// is reread.
void TSimForm::OptionSetEditorClick()
{
    Stop();
    const std::string title = OptionSetComboBox->currentText().toStdString();
    management::ShowOptionSetEditor(this, Settings.OptionSetDir, title);
    RebuildOptionSets(title);
}

} // namespace zandrel::workbench
