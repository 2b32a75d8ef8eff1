/*
 * Builds the tournament window, keeps the chosen programs and option sets, and plays runs between
 * them while two tables follow the results. `FillGrids` builds `FGrids` from the schedule and
 * program names, and `ShowGrids` copies `FGrids` into the pairing and program tables.
 * `RunButtonClick` checks the count, seed and test plan, then loads the programs under the
 * selected option set. It then plays the run either on this thread, letting input through from its
 * hooks, or on worker threads whose reports arrive as queued calls while a nested event loop runs.
 * `FRunning` blocks a second run while events flow during a run. The atomic `FStopRequested` is
 * handed to the run through its hooks so that Stop and Close can end it. `FCloseRequested` delays
 * the window's closing until the run has returned.
 */
#include "workbench/tournament/TourForm.h"

#include "core/ProgramColors.h"
#include "core/Text.h"
#include "management/FormSupport.h"
#include "management/SelProgsForm.h"
#include "tournament/CellTexts.h"
#include "tournament/ResultsFile.h"
#include "tournament/SimulationSeed.h"
#include "tournament/TourField.h"
#include "tournament/TourReport.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/frame/OptionSetCatalog.h"
#include "workbench/widgets/GradientRowDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <thread>

namespace zandrel::workbench {
namespace {

// Largest height of a collapsed panel, enough for its group box title alone.
constexpr int CollapsedSectionHeight = 27;
// Shown in column 0 of the pairing row and of both program rows while a simulation plays; an empty
// text clears it.
constexpr const char* RunningMarker = "o";
// Count limit while the sequential test is off; `SprtCbClick` switches the spin box between this
// and `MaxSprtCount`.
constexpr int MaxCount = 100;
// A sequential test needs room: it usually stops long before.
constexpr int MaxSprtCount = 100'000;

// Read-only table whose clicks select a whole single row. `widths` may list fewer columns than
// `headers`; columns without a width keep the default, and the last column stretches to fill the
// table.
QTableWidget* CreateGrid(QWidget* parent, const char* name, const QStringList& headers, const QList<int>& widths)
{
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(headers);
    for (int column = 0; column < widths.size(); ++column)
        grid->setColumnWidth(column, widths[column]);
    grid->verticalHeader()->hide();
    // Rows are the font height plus 6 pixels, e.g. a 14-pixel font gives 20-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Puts a new item in the cell each time, replacing whatever was there; text is converted from
// Windows-1252.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text)
{
    grid->setItem(row, column, new QTableWidgetItem(management::FromCp1252(text)));
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The hint serves as both tooltip and status tip; auto-raise draws the button flat until the mouse
// is over it.
QToolButton* NamedButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Order matters here. The options section must exist before `FillGrids` reads the radio buttons,
// and the toolbar must exist before `SetControlsForRun` touches Run and Stop.
TTourForm::TTourForm(TInterpreterOptions& settings, QWidget* parent)
    : THostedForm(THostedKind::Tournament, parent), Settings(settings)
{
    setObjectName(QStringLiteral("TourForm"));
    simgrid = CreateGrid(this, "simgrid", {" ", "Program", "Opponent", "Result"}, {12, 150, 150, 80});
    simgrid->setToolTip("Double-click a pairing to watch one of its simulations");
    // Only the row is used: any cell of a pairing opens that pairing's simulations.
    connect(simgrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ShowPairingSimulations(row); });
    proggrid = CreateGrid(this, "proggrid", {" ", "Program", "W:L:T  (Score)", "Elo \u00B1 95 %"}, {12, 300, 110, 90});
    // Column 1 is drawn by the gradient delegate; `ShowProgramRow` stores each program's colour in
    // that column's items under `ProgramColorRole`.
    proggrid->setItemDelegateForColumn(1, new TGradientRowDelegate(proggrid));

    auto* grids = new QSplitter(Qt::Vertical, this);
    grids->setObjectName(QStringLiteral("Splitter1"));
    grids->addWidget(simgrid);
    grids->addWidget(proggrid);

    auto* side = new QVBoxLayout;
    side->addWidget(CreateToolbar());
    side->addWidget(Collapsible(CreateOptionsSection(), "RedPanelMinimizer"));
    side->addWidget(Collapsible(CreateStatusSection(), "BluePanelMinimizer"));
    side->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(side);
    // Stretch factor 1 gives all spare width to the grids; the side column keeps its natural
    // width.
    layout->addWidget(grids, 1);

    // With no programs loaded yet `FillGrids` returns early, so the grids start empty.
    FillGrids();
    // Leaves Stop checked and Run unchecked, enables the inputs, and disables the test, since
    // fewer than two programs are loaded.
    SetControlsForRun(false);
}

QWidget* TTourForm::CreateToolbar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    RunButton = NamedButton(bar, "RunButton", "Run", "Run tournament");
    StopButton = NamedButton(bar, "StopButton", "Stop", "Stop");
    SaveResultsSb = NamedButton(bar, "SaveResultsSb", "Save", "Save tournament results");
    auto* close = NamedButton(bar, "SpeedButton26", "Close", "Hasta la vista, baby!");
    // Run and Stop are checkable so they show the state; `SetControlsForRun` always checks exactly
    // one of them.
    RunButton->setCheckable(true);
    StopButton->setCheckable(true);
    connect(RunButton, &QToolButton::clicked, this, &TTourForm::RunButtonClick);
    connect(StopButton, &QToolButton::clicked, this, &TTourForm::StopButtonClick);
    connect(SaveResultsSb, &QToolButton::clicked, this, &TTourForm::SaveResultsSbClick);
    // Queued: closing frees the window, which must not happen inside the button's click.
    connect(close, &QToolButton::clicked, this, &QWidget::close, Qt::QueuedConnection);
    for (QToolButton* button : {RunButton, StopButton, SaveResultsSb, close})
        row->addWidget(button);
    row->addStretch(1);
    return bar;
}

QWidget* TTourForm::CreateOptionsSection()
{
    auto* panel = new QGroupBox(QStringLiteral("Options"), this);
    panel->setObjectName(QStringLiteral("RedPanel"));
    FirstVsAllRb = new QRadioButton(QStringLiteral("first against all"), panel);
    FirstVsAllRb->setObjectName(QStringLiteral("FirstVsAllRb"));
    FirstVsAllRb->setToolTip(QStringLiteral("Simulate the first loaded program against all others"));
    // Checked before the toggled connection below exists, so construction triggers no `FillGrids`
    // from here.
    FirstVsAllRb->setChecked(true);
    EachVsAllRb = new QRadioButton(QStringLiteral("each against all"), panel);
    EachVsAllRb->setObjectName(QStringLiteral("EachVsAllRb"));
    EachVsAllRb->setToolTip(QStringLiteral("Simulate each programs against all others"));
    // The two radios share a parent and are auto-exclusive, so any switch toggles `FirstVsAllRb`;
    // one connection covers both.
    connect(FirstVsAllRb, &QRadioButton::toggled, this, [this] { FillGrids(); });
    CountEdit = new QSpinBox(panel);
    CountEdit->setObjectName(QStringLiteral("CountEdit"));
    // The upper bound becomes `MaxSprtCount` while the sequential test is checked.
    CountEdit->setRange(1, MaxCount);
    CountEdit->setValue(10);
    CountEdit->setToolTip(QStringLiteral("Number of simulations per program constellation"));
    JobsEdit = new QSpinBox(panel);
    JobsEdit->setObjectName(QStringLiteral("JobsEdit"));
    // A value above 1 makes `RunButtonClick` use `PlayOnThreads` with that many jobs.
    JobsEdit->setRange(1, 256);
    JobsEdit->setValue(1);
    JobsEdit->setToolTip(QStringLiteral("Simulations run at the same time (1: one after the other)"));
    SeedEdit = new QLineEdit(panel);
    SeedEdit->setObjectName(QStringLiteral("SeedEdit"));
    // An empty field means `ChosenSeed` takes a seed from the clock; the seed used is shown in
    // `SeedLabel`.
    SeedEdit->setPlaceholderText(QStringLiteral("from the clock"));
    SeedEdit->setToolTip(QStringLiteral("Run seed; the same seed plays the same tournament again"));
    SprtCb = new QCheckBox(QStringLiteral("stop when the difference is clear"), panel);
    SprtCb->setObjectName(QStringLiteral("SprtCb"));
    SprtCb->setToolTip(QStringLiteral("Two programs: a sequential test of \"the first is Elo1 stronger\" against "
                                      "\"Elo0 stronger\" ends the run once one of them is accepted"));
    connect(SprtCb, &QCheckBox::clicked, this, &TTourForm::SprtCbClick);
    // Both hypothesis fields share a range of ±`MaxSprtElo` with one decimal. `RunButtonClick`
    // refuses to start unless Elo0 is below Elo1.
    const auto eloEdit = [panel](const char* name, double value) {
        auto* edit = new QDoubleSpinBox(panel);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setRange(-MaxSprtElo, MaxSprtElo);
        edit->setDecimals(1);
        edit->setValue(value);
        return edit;
    };
    Elo0Edit = eloEdit("Elo0Edit", 0);
    Elo0Edit->setToolTip(QStringLiteral("H0: the first program is this much stronger"));
    Elo1Edit = eloEdit("Elo1Edit", 20);
    Elo1Edit->setToolTip(QStringLiteral("H1: the first program is this much stronger"));
    OptionSetComboBox = new QComboBox(panel);
    OptionSetComboBox->setObjectName(QStringLiteral("OptionSetComboBox"));
    OptionSetComboBox->setToolTip(QStringLiteral("Choose OptionSet to use for this simulation"));
    SelProgsSb = NamedButton(panel, "SelProgsSb", "...", "Load / unload Zandrel programs");
    connect(SelProgsSb, &QToolButton::clicked, this, &TTourForm::SelProgsSbClick);
    LbPrograms = NamedLabel(panel, "LbPrograms", QStringLiteral("Programs"));
    LbPrograms->setCursor(Qt::PointingHandCursor);
    // A mouse release on this label opens the program selection, handled in `eventFilter`.
    LbPrograms->installEventFilter(this);

    auto* grid = new QGridLayout(panel);
    grid->addWidget(FirstVsAllRb, 0, 0, 1, 2);
    grid->addWidget(EachVsAllRb, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Count"), panel), 2, 0);
    grid->addWidget(CountEdit, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Jobs"), panel), 3, 0);
    grid->addWidget(JobsEdit, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Seed"), panel), 4, 0);
    grid->addWidget(SeedEdit, 4, 1);
    grid->addWidget(SprtCb, 5, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Elo0"), panel), 6, 0);
    grid->addWidget(Elo0Edit, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("Elo1"), panel), 7, 0);
    grid->addWidget(Elo1Edit, 7, 1);
    grid->addWidget(OptionSetComboBox, 8, 0, 1, 2);
    grid->addWidget(LbPrograms, 9, 0);
    grid->addWidget(SelProgsSb, 9, 1);
    return panel;
}

QWidget* TTourForm::CreateStatusSection()
{
    auto* panel = new QGroupBox(QStringLiteral("Status"), this);
    panel->setObjectName(QStringLiteral("BluePanel"));
    SimCountLabel1 = NamedLabel(panel, "SimCountLabel1", "0");
    SimCountLabel2 = NamedLabel(panel, "SimCountLabel2", "0 / 0");
    TimeLabel = NamedLabel(panel, "TimeLabel", "0");
    RobotsLabel = NamedLabel(panel, "RobotsLabel", "0 : 0");
    DetailsLabel = NamedLabel(panel, "DetailsLabel", "");
    SeedLabel = NamedLabel(panel, "SeedLabel", "");
    SeedLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SprtLabel = NamedLabel(panel, "SprtLabel", "");
    SprtLabel->setWordWrap(true);
    ProgressBar1 = new QProgressBar(panel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // Steps through 0 to 60 once per `ShowProgress` call and wraps; `ShowEnded` fills it and
    // `ShowStarting` empties it.
    ProgressBar1->setRange(0, 60);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar2 = new QProgressBar(panel);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    // Placeholder range; `ShowStarting` sets the maximum to the run's total number of simulations.
    ProgressBar2->setRange(0, 1);
    ProgressBar2->setValue(0);

    auto* grid = new QGridLayout(panel);
    // Adds a title label in column 0 and the value widget in column 1 of the given grid row.
    const auto row = [&](int at, const QString& title, QWidget* value) {
        grid->addWidget(new QLabel(title, panel), at, 0);
        grid->addWidget(value, at, 1);
    };
    row(0, QStringLiteral("Simulation"), SimCountLabel1);
    row(1, QStringLiteral("of all"), SimCountLabel2);
    row(2, QStringLiteral("Time"), TimeLabel);
    row(3, QStringLiteral("Robots"), RobotsLabel);
    row(4, QStringLiteral("Seed"), SeedLabel);
    grid->addWidget(ProgressBar1, 5, 0, 1, 2);
    grid->addWidget(ProgressBar2, 6, 0, 1, 2);
    grid->addWidget(DetailsLabel, 7, 0, 1, 2);
    grid->addWidget(SprtLabel, 8, 0, 1, 2);
    return panel;
}

// A section with a button above it that shrinks it to its title and restores it.
QWidget* TTourForm::Collapsible(QWidget* panel, const char* minimizerName)
{
    auto* section = new QWidget(this);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* minimizer = NamedButton(section, minimizerName, "-", "Minimize section");
    minimizer->setCheckable(true);
    minimizer->setFixedSize(16, 16);
    // The small toggle button sits right-aligned above its panel, both in one column without
    // spacing.
    column->addWidget(minimizer, 0, Qt::AlignRight);
    column->addWidget(panel);
    // `panel` is the context object, so the connection ends when the panel is destroyed.
    connect(minimizer, &QToolButton::toggled, panel, [panel, minimizer](bool collapsed) {
        // `QWIDGETSIZE_MAX` lifts the height limit again on expand.
        panel->setMaximumHeight(collapsed ? CollapsedSectionHeight : QWIDGETSIZE_MAX);
        minimizer->setText(collapsed ? "+" : "-");
        minimizer->setToolTip(collapsed ? "Maximize section" : "Minimize section");
        minimizer->setStatusTip(minimizer->toolTip());
    });
    return section;
}

// The option set folder is read again each time the window is shown, except during a run.
void TTourForm::showEvent(QShowEvent* event)
{
    THostedForm::showEvent(event);
    if (!FRunning)
        FillOptionSets();
}

// The chosen index must be worked out before the lists are cleared, since `SelectedOptionSet`
// reads the old list. `OptionSets`, `OptionSetPaths` and the combo box items stay parallel by
// index.
void TTourForm::FillOptionSets()
{
    std::vector<TOptionSetFile> files = LoadOptionSetFolder(Settings.OptionSetDir);
    // A refresh keeps the set the player chose; a new window starts on the default set.
    const bool listed = OptionSetComboBox->count() > 0 && OptionSetComboBox->currentText() != NoOptionSetsFound;
    const size_t chosen = IndexOfTitle(files, listed ? SelectedOptionSet().OptSetTitle : Settings.DefaultOptionSet);
    OptionSets.clear();
    OptionSetPaths.clear();
    OptionSetComboBox->clear();
    for (TOptionSetFile& file : files) {
        OptionSetComboBox->addItem(management::FromCp1252(file.Options.OptSetTitle));
        OptionSets.push_back(std::move(file.Options));
        OptionSetPaths.push_back(file.Path);
    }
    // An empty folder leaves one default-constructed option set and a placeholder entry, so index
    // 0 stays valid. `OptionSetPaths` stays empty, so the run then records no option set path.
    if (OptionSets.empty()) {
        OptionSets.emplace_back();
        OptionSetComboBox->addItem(QString::fromLatin1(NoOptionSetsFound));
        OptionSetComboBox->setCurrentIndex(0);
        return;
    }
    OptionSetComboBox->setCurrentIndex(static_cast<int>(chosen));
}

// Returns the combo box's entry, or a static default when the index is out of range, e.g. -1 while
// the combo box is still empty before the first show.
const TOptionSet& TTourForm::SelectedOptionSet() const
{
    static const TOptionSet defaults;
    const int index = OptionSetComboBox->currentIndex();
    return index >= 0 && index < static_cast<int>(OptionSets.size()) ? OptionSets[static_cast<size_t>(index)]
                                                                        : defaults;
}

TTourSchedule TTourForm::Schedule() const
{
    return EachVsAllRb->isChecked() ? TTourSchedule::EachVsAll : TTourSchedule::FirstVsAll;
}

// Reads the spin box text and checks it against the box's current bounds. Those bounds depend on
// the test check box, so the limit quoted in `RunButtonClick`'s message is the same one.
std::optional<int32_t> TTourForm::Count() const
{
    const std::optional<int32_t> count = ParseInt32(CountEdit->cleanText().trimmed().toStdString());
    if (!count || *count < CountEdit->minimum() || *count > CountEdit->maximum())
        return std::nullopt;
    return count;
}

// An empty field gives a clock seed. Otherwise the text must be a decimal that fits 32 bits:
// "4294967295" is accepted and "4294967296" gives nothing, as does any text that is not a number.
std::optional<uint32_t> TTourForm::ChosenSeed() const
{
    const QString text = SeedEdit->text().trimmed();
    if (text.isEmpty())
        return ClockRunSeed();
    bool ok = false;
    const qulonglong seed = text.toULongLong(&ok);
    if (!ok || seed > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<uint32_t>(seed);
}

// The check box is disabled during a run and whenever exactly two programs are not loaded.
// `RunButtonClick` therefore reads this before it disables the controls.
std::optional<TSprtPlan> TTourForm::ChosenSprt() const
{
    if (!SprtCb->isEnabled() || !SprtCb->isChecked())
        return std::nullopt;
    return TSprtPlan{Elo0Edit->value(), Elo1Edit->value()};
}

// Lowering the maximum makes the spin box clamp its value, e.g. 5000 chosen with the test becomes
// 100 when the test is unchecked.
void TTourForm::SprtCbClick()
{
    CountEdit->setMaximum(SprtCb->isChecked() ? MaxSprtCount : MaxCount);
    EnableSprt();
}

// The test compares two programs; its fields only matter while it is chosen.
void TTourForm::EnableSprt()
{
    const bool possible = !FRunning && FProgNames.size() == 2;
    SprtCb->setEnabled(possible);
    Elo0Edit->setEnabled(possible && SprtCb->isChecked());
    Elo1Edit->setEnabled(possible && SprtCb->isChecked());
}

// Run is checked while running and Stop while idle. Callers set `FRunning` first, because
// `EnableSprt` reads it.
void TTourForm::SetControlsForRun(bool running)
{
    RunButton->setChecked(running);
    StopButton->setChecked(!running);
    for (QWidget* control : std::initializer_list<QWidget*>{OptionSetComboBox, CountEdit, JobsEdit, SeedEdit,
                                                            SaveResultsSb, FirstVsAllRb, EachVsAllRb, SelProgsSb})
        control->setEnabled(!running);
    EnableSprt();
}

// Rebuilds the grids from the names alone, so any earlier results are dropped. At run start this
// clears the previous run's results.
void TTourForm::FillGrids()
{
    TTourGrids filled = FilledGrids(Schedule(), FProgNames);
    if (filled.Programs.empty())
        return; // fewer than two programs: the grids keep what they show
    FGrids = std::move(filled);
    ShowGrids();
}

// Row counts are set first, then every row is rewritten from `FGrids`.
void TTourForm::ShowGrids()
{
    simgrid->setRowCount(static_cast<int>(FGrids.Pairings.size()));
    for (size_t k = 0; k < FGrids.Pairings.size(); ++k)
        ShowPairingRow(k);
    proggrid->setRowCount(static_cast<int>(FGrids.Programs.size()));
    for (size_t p = 0; p < FGrids.Programs.size(); ++p)
        ShowProgramRow(static_cast<int32_t>(p));
}

void TTourForm::ShowPairingRow(size_t k)
{
    const TPairingRow& row = FGrids.Pairings[k];
    const int at = static_cast<int>(k);
    SetCell(simgrid, at, 0, "");
    SetCell(simgrid, at, 1, row.Program);
    SetCell(simgrid, at, 2, row.Opponent);
    SetCell(simgrid, at, 3, row.Result);
}

// A program's row index is its index in the field, and that index also picks its colour.
void TTourForm::ShowProgramRow(int32_t program)
{
    const TProgramRow& row = FGrids.Programs[static_cast<size_t>(program)];
    SetCell(proggrid, program, 0, "");
    SetCell(proggrid, program, 1, row.Program);
    // `SetCell` has just created this item, so it is never null here.
    proggrid->item(program, 1)->setData(ProgramColorRole, ProgramColor(program));
    SetCell(proggrid, program, 2, row.Result);
    SetCell(proggrid, program, 3, row.Elo);
}

// Refusals are collected by the callback and shown after the field is built, one box each. Names
// and files come from the field, so only the programs it accepted remain.
void TTourForm::SetPrograms(const std::vector<std::string>& files)
{
    std::vector<std::string> refusals;
    const TTourField field(SelectedOptionSet(), files,
                           [&](const std::string&, const std::string& message) { refusals.push_back(message); });
    for (const std::string& message : refusals)
        management::ShowMessage(this, windowTitle(), message);
    FProgFiles = field.Files();
    FProgNames = field.Names();
    FillGrids();
    EnableSprt();
}

// Does nothing during a run, also when reached through the label. The dialog starts with the
// loaded programs. The root folder it returns is stored with a trailing separator before the new
// selection replaces the programs.
void TTourForm::SelProgsSbClick()
{
    if (FRunning)
        return;
    management::TSelProgsForm form(this);
    std::filesystem::path root = Settings.RobotRootDir;
    form.SetRootFolder(root);
    for (size_t k = 0; k < FProgFiles.size(); ++k)
        form.AddProgram({FProgNames[k], FProgFiles[k]});
    if (management::RunProgramSelection(form, root) != management::TSelProgsForm::ResultOk)
        return;
    Settings.RobotRootDir = WithTrailingSeparator(root.string());
    std::vector<std::string> files;
    for (const management::TStoreProgData& program : form.SelectedPrograms())
        files.push_back(program.Path.string());
    SetPrograms(files);
}

// The event is always passed on after the label's click has been handled.
bool TTourForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LbPrograms && event->type() == QEvent::MouseButtonRelease)
        SelProgsSbClick();
    return THostedForm::eventFilter(watched, event);
}

// Marks or clears both programs of the pairing in the program grid's first column.
void TTourForm::MarkSimulation(const TTourPairing& pairing, bool running)
{
    const std::string marker = running ? RunningMarker : "";
    for (int32_t program : {pairing.FirstIndex, pairing.SecondIndex})
        SetCell(proggrid, program, 0, marker);
}

// `at.Pairing` is both the pairing's index and its row in the pairing grid; that row is marked and
// selected.
void TTourForm::ShowStarting(const TScheduledSimulation& at, int32_t total)
{
    SimCountLabel2->setText(QStringLiteral("%1 / %2").arg(at.Number).arg(total));
    SimCountLabel1->setText(QString::number(at.Number));
    ProgressBar2->setMaximum(total);
    ProgressBar2->setValue(at.Number);
    ProgressBar1->setValue(0);
    SetCell(simgrid, at.Pairing, 0, RunningMarker);
    simgrid->selectRow(at.Pairing);
    if (OnSimulationStarting)
        OnSimulationStarting(at);
}

// The bar advances one step per call. With a maximum of 60, the value 60 goes to (60 + 1) % 61 =
// 0, so it wraps.
void TTourForm::ShowProgress(int64_t time, int32_t robots0, int32_t robots1)
{
    TimeLabel->setText(QString::number(time));
    RobotsLabel->setText(QStringLiteral("%1 : %2").arg(robots0).arg(robots1));
    ProgressBar1->setValue((ProgressBar1->value() + 1) % (ProgressBar1->maximum() + 1));
}

// `pairings` is either the run's records or the form's own tally. The pairing row and both program
// rows are refreshed from it; the Elo column only changes in `ShowRunEnded`.
void TTourForm::ShowEnded(std::span<const TTourPairing> pairings, const TScheduledSimulation& at)
{
    const TTourPairing& pairing = pairings[static_cast<size_t>(at.Pairing)];
    ProgressBar1->setValue(ProgressBar1->maximum());
    SetCell(simgrid, at.Pairing, 0, "");
    MarkSimulation(pairing, false);
    ShowPairingResult(FGrids, pairings, static_cast<size_t>(at.Pairing));
    ShowPairingRow(static_cast<size_t>(at.Pairing));
    ShowProgramRow(pairing.FirstIndex);
    ShowProgramRow(pairing.SecondIndex);
}

void TTourForm::RunButtonClick()
{
    // Events keep flowing during a run, through `processEvents` or the nested loop, so a second
    // click could land here while a run is still playing.
    if (FRunning)
        return;
    const std::optional<int32_t> count = Count();
    const std::optional<uint32_t> seed = ChosenSeed();
    // Read before `SetControlsForRun(true)` disables the check box, after which `ChosenSprt` would
    // return nothing.
    const std::optional<TSprtPlan> sprtPlan = ChosenSprt();
    const bool sprtValid = !sprtPlan || sprtPlan->Elo0 < sprtPlan->Elo1;
    if (!count || !seed || !sprtValid) {
        // Clicking the checkable button has already checked it; this undoes that when the run does
        // not start.
        RunButton->setChecked(false);
        management::ShowMessage(
            this, windowTitle(),
            !count  ? "Please enter the number of simulations per pairing (1 to " + std::to_string(CountEdit->maximum()) + ")."
            : !seed ? std::string("Please enter a run seed from 0 to 4294967295, or none.")
                    : std::string("Please enter an Elo0 below Elo1."));
        return;
    }
    std::vector<std::string> refusals;
    // The programs are loaded again under the option set selected now. Unlike `SetPrograms`, any
    // refusal stops the run.
    const TTourField field(SelectedOptionSet(), FProgFiles,
                           [&](const std::string&, const std::string& message) { refusals.push_back(message); });
    for (const std::string& message : refusals)
        management::ShowMessage(this, windowTitle(), message);
    if (field.Count() < 2 || !refusals.empty()) {
        RunButton->setChecked(false);
        return;
    }
    // `FRunning` is set before `SetControlsForRun`, so `EnableSprt` disables the test controls for
    // the run.
    FRunning = true;
    SetControlsForRun(true);
    FillGrids();
    // The flag starts true and Stop leaves it true, so each run must clear it before playing.
    FStopRequested = false;
    FRunSeed = seed;
    SeedLabel->setText(QString::number(*seed));
    DetailsLabel->setText(management::FromCp1252(field.Options().OptSetTitle));
    SprtLabel->clear();

    // The window's simulations have no cycle limit of their own, as the option set
    // decides; Stop and Close end them.
    TTourRun run(field, {Schedule(), *count, *seed, 0});
    const int index = OptionSetComboBox->currentIndex();
    // Keeps what the last run played. A path is stored only when a file backs the chosen set; the
    // default placeholder has none. `Counted` is filled in after the run.
    LastRun = TFinishedRun{field.Files(), field.Options(),
                           index >= 0 && index < static_cast<int>(OptionSetPaths.size())
                               ? std::optional(OptionSetPaths[static_cast<size_t>(index)])
                               : std::nullopt,
                           {Schedule(), *count, *seed, 0}, static_cast<int32_t>(run.Pairings().size()), {}};
    // The run passes each result to the test through this rule. `sprt` is captured by reference,
    // which holds because the run finishes within this call.
    std::optional<TSprt> sprt;
    if (sprtPlan) {
        sprt.emplace(*sprtPlan);
        run.SetStopRule([&sprt](int32_t result) { return sprt->Add(result); });
    }
    TTourRunHooks hooks;
    // The run polls this flag; `StopButtonClick` and `closeEvent` set it.
    hooks.Stop = &FStopRequested;
    const std::vector<TTourPairing> shown =
        JobsEdit->value() > 1 ? PlayOnThreads(run, hooks, JobsEdit->value()) : PlayHere(run, hooks);
    // After a close request no grid is updated, since the window closes next.
    if (!FCloseRequested) {
        // Worker threads may have played past the test's decision; those count nothing.
        ShowRunEnded(run.RuleStopped() ? run.Pairings() : shown);
        LastRun->Counted = run.Counted();
        if (sprt)
            SprtLabel->setText(QString::fromStdString(SprtText(*sprt)).trimmed());
    }

    FRunning = false;
    SetControlsForRun(false);
    if (FCloseRequested) // after this click has returned: closing frees the window
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Every pairing's result and the Elo column are worked out from `pairings`, then all rows are
// rewritten.
void TTourForm::ShowRunEnded(const std::vector<TTourPairing>& pairings)
{
    for (size_t k = 0; k < pairings.size(); ++k)
        ShowPairingResult(FGrids, pairings, k);
    ShowEloColumn(FGrids, pairings);
    ShowGrids();
}

// Reports cycles to `OnCyclesRun` as increments. For example, reports at times 50 and 100 followed
// by an end at 130 pass on 50, 50 and 30.
std::vector<TTourPairing> TTourForm::PlayHere(TTourRun& run, TTourRunHooks hooks)
{
    int64_t cyclesCounted = 0;
    const auto countCycles = [&](int64_t time) {
        // The check skips a report when time has not grown, so no zero or negative increment is
        // passed on.
        if (OnCyclesRun && time > cyclesCounted)
            OnCyclesRun(time - cyclesCounted);
        cyclesCounted = time;
    };
    hooks.Starting = [&](const TScheduledSimulation& at) {
        // Each simulation's time starts again, so the tally restarts at zero.
        cyclesCounted = 0;
        ShowStarting(at, run.Total());
        MarkSimulation(run.Pairings()[static_cast<size_t>(at.Pairing)], true);
    };
    hooks.EveryFiftyCycles = [&](const TScheduledSimulation&, const TRoboSim& sim) {
        countCycles(sim.Time);
        ShowProgress(sim.Time, sim.RobotCounts(0), sim.RobotCounts(1));
        // Lets Stop, Close and repaints through while this thread plays.
        QApplication::processEvents();
    };
    hooks.Ended = [&](const TScheduledSimulation& at, const TRoboSim& sim, int32_t) {
        countCycles(sim.Time);
        if (!FCloseRequested)
            ShowEnded(run.Pairings(), at);
    };
    // The message box runs its own event loop. The simulation is still shown as ended afterwards,
    // so its markers are cleared.
    hooks.Failed = [&](const TScheduledSimulation& at, const std::string& message) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString("Error in Tournament\r\n" + message));
        if (!FCloseRequested)
            ShowEnded(run.Pairings(), at);
    };
    run.RunHere(hooks);
    return run.Pairings();
}

// Worker threads play the simulations; what they report reaches this thread as queued
// calls, in the order they were made, and this thread keeps its own count of the
// outcomes so that the grids follow the results as they arrive.
std::vector<TTourPairing> TTourForm::PlayOnThreads(TTourRun& run, TTourRunHooks hooks, int jobs)
{
    // This thread's own copy of the pairing records, updated by `CountOutcome` as results arrive;
    // the workers never touch it.
    std::vector<TTourPairing> shown = run.Pairings();
    // Queues the call to run on this object's thread; queued calls run in the order they were
    // posted.
    const auto post = [this](std::function<void()> call) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
    };
    hooks.Starting = [&, post](const TScheduledSimulation& at) {
        // `at` is copied because the hook's argument only lives for the call. `run` and `shown`
        // are captured by reference, which holds because this function does not return before the
        // queue has drained.
        post([&, at] {
            ShowStarting(at, run.Total());
            MarkSimulation(shown[static_cast<size_t>(at.Pairing)], true);
        });
    };
    hooks.Ended = [&, post](const TScheduledSimulation& at, const TRoboSim& sim, int32_t result) {
        // The simulation's time and robot counts are copied on the worker thread, since `sim`
        // cannot be read once the hook returns.
        post([&, at, result, time = sim.Time, robots0 = sim.RobotCounts(0), robots1 = sim.RobotCounts(1)] {
            // Unlike `PlayHere`, the whole simulation time is reported once at its end, even while
            // the window is closing.
            if (OnCyclesRun)
                OnCyclesRun(time);
            if (FCloseRequested)
                return;
            ShowProgress(time, robots0, robots1);
            CountOutcome(shown[static_cast<size_t>(at.Pairing)], result);
            ShowEnded(shown, at);
        });
    };
    // A failure only shows the message; the tally and the grids are left unchanged.
    hooks.Failed = [&, post](const TScheduledSimulation&, const std::string& message) {
        post([this, message] {
            QMessageBox::critical(this, windowTitle(), QString::fromStdString("Error in Tournament\r\n" + message));
        });
    };
    // The nested loop keeps the window responsive. The quit is posted after every earlier report,
    // so all of them have run when `exec` returns.
    QEventLoop loop;
    // The `jthread` joins when it goes out of scope, so the coordinator has finished before `run`,
    // `hooks` and `loop` go away.
    std::jthread coordinator([&, post] {
        run.RunOnThreads(jobs, hooks, {});
        post([&loop] { loop.quit(); });
    });
    loop.exec();
    return shown;
}

// The run sees the flag and ends. Stop stays checked until `SetControlsForRun(false)` at the end
// of the run.
void TTourForm::StopButtonClick()
{
    FStopRequested = true;
    StopButton->setChecked(true);
}

// Writes the grids as they are now; errors from writing are shown in a box instead of being thrown
// on.
void TTourForm::SaveResults(const std::string& fileName)
{
    try {
        SaveResultsFile(fileName, FGrids);
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(error.what()));
    }
}

// Starts in the robot root folder, and appends ".txt" when the typed name has no suffix.
// Cancelling writes nothing.
void TTourForm::SaveResultsSbClick()
{
    QFileDialog dialog(this, QStringLiteral("Save Tournament Results..."), QString::fromStdString(Settings.RobotRootDir),
                       QStringLiteral("Textfile (*.txt)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveResults(dialog.selectedFiles().first().toStdString());
}

// During a run the close is refused and remembered. `RunButtonClick` posts the close again once
// the run has returned and the controls are reset.
void TTourForm::closeEvent(QCloseEvent* event)
{
    if (FRunning) {
        // The run ends after the current cycle and closes the window when it returns.
        FCloseRequested = true;
        FStopRequested = true;
        event->ignore();
        return;
    }
    THostedForm::closeEvent(event);
}

} // namespace zandrel::workbench
