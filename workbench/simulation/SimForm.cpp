/*
 * Builds the simulation window's widgets and ties them to the simulation. The constructor makes a
 * timer whose timeouts call Tick, builds the toolbar, replay bar, board and side panel, and
 * installs the simulation's callbacks. Only then does it set the turbo speed, option sets, run
 * mode and history, because those steps use the widgets just built. The board is a two-page stack:
 * the scrolling grid, and a notice shown while the display is off. Function keys reach the run
 * commands from the board and, through an event filter, from this window's debuggers.
 */
#include "workbench/simulation/SimForm.h"

#include "engine/ReplayRecorder.h"
#include "engine/ReplaySeeker.h"
#include "workbench/debugger/DebugForm.h"
#include "workbench/widgets/GradientRowDelegate.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/simulation/PlacementForm.h"
#include "workbench/debugger/ReportSelectForm.h"
#include "workbench/widgets/RoboGrid.h"
#include "workbench/simulation/SimMessages.h"
#include "workbench/simulation/TurboSpeed.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zandrel::workbench {
namespace {

// Pixel height of the history graph. Its width follows the side panel: 230 - 4 = 226 px.
constexpr int HistoryHeight = 60;
// The side panel keeps this fixed width, so the board takes all the remaining width.
constexpr int SidePanelWidth = 230;

// One display-mode toolbar button. The mode's integer value becomes the button's id in the group,
// so idClicked can be cast straight back to the mode.
struct TDisplayButton {
    const char* Name;
    const char* Text;
    const char* Hint;
    TDisplayMode Mode;
};

// Buttons are added in this order. Only the Plain entry starts checked, which matches
// FDisplayMode's initial value.
constexpr TDisplayButton DisplayButtonTable[] = {
    {"DispPlainSb", "R", "Display robots", TDisplayMode::Plain},
    {"DispOriginsSb", "O", "Display bank origins", TDisplayMode::Origins},
    {"DispNumBanksSb", "B", "Display number of banks", TDisplayMode::NumBanks},
    {"DispRunBankSb", "RB", "Display running bank", TDisplayMode::RunBank},
    {"DispGenSb", "G", "Display generation", TDisplayMode::Gen},
    {"DispNumInsSb", "I", "Display number of instructions in running bank", TDisplayMode::NumIns},
};

// A section of the side panel with a title bar whose button collapses it.
QWidget* Section(QWidget* parent, const char* minimizerName, const QString& title, const QColor& color,
                 QWidget* contents)
{
    // Adding the contents to this column reparents them to the section, so the section owns both
    // the bar and the contents.
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* bar = new QWidget(section);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(palette);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 1, 1, 1);
    row->addWidget(new QLabel(title, bar), 1);
    auto* minimizer = new QToolButton(bar);
    minimizer->setObjectName(minimizerName);
    minimizer->setText("_");
    minimizer->setToolTip("Minimize section");
    minimizer->setStatusTip("Minimize section");
    // The checked state is the minimized state. Only the contents are hidden, so the bar stays
    // visible to restore them.
    minimizer->setCheckable(true);
    row->addWidget(minimizer);
    column->addWidget(bar);
    column->addWidget(contents);
    // The connection uses the contents as its context, so it ends when the contents are destroyed.
    QObject::connect(minimizer, &QToolButton::toggled, contents, [contents](bool minimized) { contents->setVisible(!minimized); });
    return section;
}

} // namespace

// Sim is created in the initialiser list, before the body runs, because BuildBoard sizes the grid
// from Sim->FieldCount().
TSimForm::TSimForm(TInterpreterOptions& settings, QWidget* parent)
    : THostedForm(THostedKind::Simulation, parent), Settings(settings), Sim(std::make_unique<TRoboSim>())
{
    setObjectName("TSimForm");
    RoboTimer = new QTimer(this);
    RoboTimer->setObjectName("RoboTimer");
    // InTick stops a timeout that arrives while a Tick is still running from starting another one.
    // FHalted makes every timeout a no-op once the simulation is halted.
    connect(RoboTimer, &QTimer::timeout, this, [this] {
        if (!FHalted && !InTick)
            Tick();
    });
    // BuildControls must run before everything below, since those steps touch TurboSpeedBar,
    // SpeedButton2, the option combo box and the history label.
    BuildControls();
    BindSimulation();
    // Sized like a new debugger, so the outline shows the area the debugger will cover.
    Placement = new TPlacementForm(this);
    Placement->resize(TDebugForm::DefaultSize());
    // SetTurboSpeed blocks the slider's signals. It therefore neither writes Settings.TurboSpeed
    // nor posts a status line; it only sets the slider position and its tooltip.
    SetTurboSpeed(TurboCyclesPerTick(TurboBarDefault));
    RebuildOptionSets(Settings.DefaultOptionSet);
    ShowRunMode();
    ClearHistory();
}

TSimForm::~TSimForm()
{
    // The timer is stopped first so that no Tick runs while the window is torn down.
    RoboTimer->stop();
    // Debuggers hold the simulation's robots: they go before it.
    while (!FDebugWindows.isEmpty())
        delete FDebugWindows.takeLast();
}

// The parent must already have a layout. Buttons line up in the order of the calls.
QToolButton* TSimForm::AddButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    parent->layout()->addWidget(button);
    return button;
}

// The toolbar and replay bar sit on top. Below them, the board (stretch 1) lies beside the
// fixed-width side panel, and that row takes all spare height.
void TSimForm::BuildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    column->addWidget(BuildToolbar());
    column->addWidget(BuildReplayBar());
    auto* row = new QHBoxLayout;
    row->addWidget(BuildBoard(), 1);
    row->addWidget(BuildSidePanel());
    column->addLayout(row, 1);
}

QWidget* TSimForm::BuildToolbar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName("SimToolbar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);

    StopSb = AddButton(bar, "StopSb", "Stop", "Stop");
    StepSb = AddButton(bar, "StepSb", "Step", "Single step");
    RunSlowSb = AddButton(bar, "RunSlowSb", "Slow", "Run at snail speed");
    RunFastSb = AddButton(bar, "RunFastSb", "Fast", "Run at turtle speed");
    RunTurboSb = AddButton(bar, "RunTurboSb", "Turbo", "Run at donkey speed (adjustable)");
    StopSb->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    StepSb->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    RunSlowSb->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    RunFastSb->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    RunTurboSb->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    // Each run button is checkable, so the current run mode can be shown as a pressed button.
    for (QToolButton* button : {StopSb, StepSb, RunSlowSb, RunFastSb, RunTurboSb}) {
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Every run button goes through RunButtonClick with its own mode.
    connect(StopSb, &QToolButton::clicked, this, [this] { RunButtonClick(TRunMode::Stopped); });
    connect(StepSb, &QToolButton::clicked, this, [this] { RunButtonClick(TRunMode::SingleStep); });
    connect(RunSlowSb, &QToolButton::clicked, this, [this] { RunButtonClick(TRunMode::Slow); });
    connect(RunFastSb, &QToolButton::clicked, this, [this] { RunButtonClick(TRunMode::Fast); });
    connect(RunTurboSb, &QToolButton::clicked, this, [this] { RunButtonClick(TRunMode::Turbo); });

    // The slider works in bar positions from TurboBarMin to TurboBarMax. TurboCyclesPerTick maps a
    // position to cycles per tick, and TurboBarPosition maps back.
    TurboSpeedBar = new QSlider(Qt::Horizontal, bar);
    TurboSpeedBar->setObjectName("TurboSpeedBar");
    TurboSpeedBar->setRange(TurboBarMin, TurboBarMax);
    TurboSpeedBar->setValue(TurboBarDefault);
    TurboSpeedBar->setFixedWidth(110);
    TurboSpeedBar->setToolTip("Adjust donkey speed (move carrot)");
    row->addWidget(TurboSpeedBar);
    connect(TurboSpeedBar, &QSlider::valueChanged, this, &TSimForm::TurboSpeedBarChange);
    row->addSpacing(8);

    connect(AddButton(bar, "ZoomOutSb", "-", "Zoom out"), &QToolButton::clicked, this, &TSimForm::ZoomOut);
    connect(AddButton(bar, "ZoomInSb", "+", "Zoom in"), &QToolButton::clicked, this, &TSimForm::ZoomIn);
    connect(AddButton(bar, "ZoomToFitSb", "Fit", "Zoom to fit"), &QToolButton::clicked, this, &TSimForm::ZoomToFit);
    row->addSpacing(8);

    // The group is exclusive, so checking one mode button unchecks the others.
    DisplayButtons = new QButtonGroup(this);
    for (const TDisplayButton& entry : DisplayButtonTable) {
        QToolButton* button = AddButton(bar, entry.Name, entry.Text, entry.Hint);
        button->setCheckable(true);
        button->setChecked(entry.Mode == TDisplayMode::Plain);
        DisplayButtons->addButton(button, static_cast<int>(entry.Mode));
    }
    // idClicked fires only for the player's clicks. SetDisplayMode checks the matching button
    // itself, so modes set in code stay in step with the toolbar.
    connect(DisplayButtons, &QButtonGroup::idClicked, this,
            [this](int id) { SetDisplayMode(static_cast<TDisplayMode>(id)); });
    // The eye button starts checked, matching FDisplayOn's initial true.
    SpeedButton2 = AddButton(bar, "SpeedButton2", "Eye", "Display on / off");
    SpeedButton2->setCheckable(true);
    SpeedButton2->setChecked(true);
    connect(SpeedButton2, &QToolButton::toggled, this, &TSimForm::SetDisplay);
    row->addSpacing(8);
    SaveReplaySb = AddButton(bar, "SaveReplaySb", "Save replay", "Save this game as a replay");
    connect(SaveReplaySb, &QToolButton::clicked, this, &TSimForm::SaveReplayClick);
    // The stretch pushes the Close button to the right end of the toolbar.
    row->addStretch(1);
    QToolButton* closeButton = AddButton(bar, "SpeedButton24", "Close", "Hasta la vista, baby!");
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(closeButton, &QToolButton::clicked, this, &QWidget::close);
    return bar;
}

QWidget* TSimForm::BuildBoard()
{
    BoardStack = new QStackedWidget(this);
    BoardScrollBox = new QScrollArea(BoardStack);
    BoardScrollBox->setObjectName("BoardScrollBox");
    // Not resizable: BoardHolder keeps the size CentreBoard gives it, so scroll bars appear once
    // the grid is larger than the viewport.
    BoardScrollBox->setWidgetResizable(false);
    BoardHolder = new QWidget;
    BoardHolder->setObjectName("BoardHolder");
    // The board is square: FieldCount columns and FieldCount rows.
    RoboGrid1 = new TRoboGrid(BoardHolder);
    RoboGrid1->setObjectName("RoboGrid1");
    RoboGrid1->setToolTip("Left-click and drag to debug a robot, right-click to center a robot");
    RoboGrid1->setStatusTip(RoboGrid1->toolTip());
    RoboGrid1->SetCols(Sim->FieldCount());
    RoboGrid1->SetRows(Sim->FieldCount());
    // A hidden one-field grid, used only as a canvas on which CachedFieldImage draws each distinct
    // field look.
    FieldPainter = new TRoboGrid(this);
    FieldPainter->setObjectName("FieldPainter");
    FieldPainter->SetCols(1);
    FieldPainter->SetRows(1);
    FieldPainter->hide();
    BoardScrollBox->setWidget(BoardHolder);
    // Viewport resizes reach eventFilter, which lays the board out again.
    BoardScrollBox->viewport()->installEventFilter(this);
    // Every full paint of the grid redraws all robots, which is how RepaintBoard fills the board.
    connect(RoboGrid1, &TRoboGrid::OnPaint, this, [this] { DrawAllRobots(); });
    connect(RoboGrid1, &TRoboGrid::OnMouseDown, this, &TSimForm::BoardMouseDown);
    connect(RoboGrid1, &TRoboGrid::OnMouseMove, this, &TSimForm::BoardMouseMove);
    connect(RoboGrid1, &TRoboGrid::OnMouseUp, this, &TSimForm::BoardMouseUp);
    connect(RoboGrid1, &TRoboGrid::OnFieldClick, this, &TSimForm::BoardFieldClick);
    connect(RoboGrid1, &TRoboGrid::OnRightFieldClick, this,
            [this](const TFieldClickEvent& click) { CentreOn(click.FieldX, click.FieldY); });
    // Page 0 is the scrolling board and page 1 the display-off notice. SetDisplay picks pages by
    // these indices.
    BoardStack->addWidget(BoardScrollBox);

    auto* off = new QWidget(BoardStack);
    off->setObjectName("DisplayOffPanel");
    auto* lines = new QVBoxLayout(off);
    lines->addStretch(1);
    for (const char* text : {"DISPLAY IS OFF", "Turn display on to watch the simulation",
                             "Turn display off for higher speed", "Click on the eye button to toggle"}) {
        auto* label = new QLabel(text, off);
        label->setAlignment(Qt::AlignCenter);
        lines->addWidget(label);
    }
    lines->addStretch(1);
    BoardStack->addWidget(off);
    return BoardStack;
}

QWidget* TSimForm::BuildSidePanel()
{
    auto* panel = new QWidget(this);
    panel->setFixedWidth(SidePanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    auto* programs = new QWidget(panel);
    auto* programColumn = new QVBoxLayout(programs);
    programColumn->setContentsMargins(0, 0, 0, 0);
    auto* programButtons = new QWidget(programs);
    programButtons->setLayout(new QHBoxLayout);
    programButtons->layout()->setContentsMargins(0, 0, 0, 0);
    connect(AddButton(programButtons, "SelProgsSb", "Select", "Load / unload Zandrel programs"),
            &QToolButton::clicked, this, &TSimForm::SelectPrograms);
    connect(AddButton(programButtons, "ResetSb", "Reset", "Reset simulation"), &QToolButton::clicked, this,
            &TSimForm::Reset);
    connect(AddButton(programButtons, "ReloadSb", "Reload", "Reset simulation and reload programs"),
            &QToolButton::clicked, this, &TSimForm::Reload);
    connect(AddButton(programButtons, "SpeedButton27", "Open", "Retrieve start positions"), &QToolButton::clicked,
            this, &TSimForm::RetrieveStartPositionsClick);
    connect(AddButton(programButtons, "SpeedButton28", "Save", "Save start positions"), &QToolButton::clicked,
            this, &TSimForm::SaveStartPositionsClick);
    programColumn->addWidget(programButtons);
    // The program table starts as one row and two columns. Column 0 stretches and uses the
    // gradient delegate; column 1 is 50 px wide.
    Robotsgrid = new QTableWidget(1, 2, programs);
    Robotsgrid->setObjectName("Robotsgrid");
    Robotsgrid->horizontalHeader()->hide();
    Robotsgrid->verticalHeader()->hide();
    Robotsgrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Robotsgrid->setColumnWidth(1, 50);
    Robotsgrid->verticalHeader()->setDefaultSectionSize(18);
    Robotsgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Robotsgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate's parent is the table, so the table owns it.
    Robotsgrid->setItemDelegateForColumn(0, new TGradientRowDelegate(Robotsgrid));
    Robotsgrid->hide();
    // A click on either column of a row shows that row's program.
    connect(Robotsgrid, &QTableWidget::cellClicked, this, [this](int row, int) { ShowProgramInfo(row); });
    programColumn->addWidget(Robotsgrid, 1);
    HistoryImg = new QLabel(programs);
    HistoryImg->setObjectName("HistoryImg");
    HistoryImg->setFixedSize(SidePanelWidth - 4, HistoryHeight);
    programColumn->addWidget(HistoryImg);
    // The Programs section gets stretch 1 and the Options section none, so the program table takes
    // the spare height.
    column->addWidget(Section(panel, "RedPanelMinimizer", "Programs", QColor(160, 32, 32), programs), 1);

    auto* options = new QWidget(panel);
    auto* optionColumn = new QVBoxLayout(options);
    optionColumn->setContentsMargins(0, 0, 0, 0);
    auto* optionRow = new QWidget(options);
    optionRow->setLayout(new QHBoxLayout);
    optionRow->layout()->setContentsMargins(0, 0, 0, 0);
    OptionSetComboBox = new QComboBox(optionRow);
    OptionSetComboBox->setObjectName("OptionSetComboBox");
    OptionSetComboBox->setToolTip("Choose OptionSet to use for this simulation");
    OptionSetComboBox->setStatusTip(OptionSetComboBox->toolTip());
    optionRow->layout()->addWidget(OptionSetComboBox);
    // activated fires only on the player's choice, not when the list is filled or its index is set
    // in code.
    connect(OptionSetComboBox, &QComboBox::activated, this, &TSimForm::OptionSetComboBoxChange);
    connect(AddButton(optionRow, "SpeedButton10", "...", "Configure OptionSets"), &QToolButton::clicked, this,
            &TSimForm::OptionSetEditorClick);
    optionColumn->addWidget(optionRow);
    // Each check box starts checked and is appended to the options column in call order.
    const auto check = [options, optionColumn](const char* name, const QString& text, const QString& hint) {
        auto* box = new QCheckBox(text, options);
        box->setObjectName(name);
        box->setToolTip(hint);
        box->setStatusTip(hint);
        box->setChecked(true);
        optionColumn->addWidget(box);
        return box;
    };
    optionColumn->addWidget(new QLabel("Report if robot dies of ...", options));
    ReportErrorsCb = check("ReportErrorsCb", "...fatal errors", "Report if robot dies of fatal error");
    ReportDataHungerCb = check("ReportDataHungerCb", "...data hunger", "Report if robot dies of data hunger");
    ReportElimsCb =
        check("ReportElimsCb", "...eliminations", "Report if robot dies of ADD/SUB triggered elimination");
    connect(AddButton(options, "SpeedButton1", "Errors...", "Configure which fatal errors to report"),
            &QToolButton::clicked, this, [this] {
                // FHalted is set as well as stopping, so pending timer timeouts do nothing while
                // the error selection window is open.
                FHalted = true;
                Stop();
                ReportSelectForm().show();
                ReportSelectForm().raise();
            });
    StopOnBreakpointsCb = check("StopOnBreakpointsCb", "Stop on Breakpoints",
                                "Stop when a robot followed in a debugger reaches a breakpoint");
    column->addWidget(Section(panel, "BluePanelMinimizer", "Options", QColor(32, 32, 160), options));
    return panel;
}

// Every end of the game goes through EndOfSimulation, and every death through ReportDeath. The
// check boxes are read when each event happens, so ticking one mid-run takes effect at once.
void TSimForm::BindSimulation()
{
    Sim->OnWin = [this](TRoboSim& sim, int32_t winner) {
        EndOfSimulation(WinMessage(sim.Program(winner).Name));
    };
    Sim->OnNoProgramLeft = [this](TRoboSim&) { EndOfSimulation(NoProgramLeftMessage()); };
    Sim->OnTimeout = [this](TRoboSim&) { EndOfSimulation(TimeoutMessage()); };
    Sim->OnDataHunger = [this](TRobot& robot) {
        ReportDeath(robot, ReportDataHungerCb->isChecked(), DataHungerReport);
    };
    Sim->OnElim = [this](TRobot& robot) { ReportDeath(robot, ReportElimsCb->isChecked(), ElimReport); };
    Sim->OnFatalError = [this](TRoboSim&, TRobot& robot, int32_t code) {
        // A fatal error is reported only when the box is ticked and ReportsFatalError accepts this
        // particular code.
        ReportDeath(robot, ReportErrorsCb->isChecked() && ReportsFatalError(code),
                    QString::fromStdString(FatalErrorReport(code)));
    };
    // RobotRemoved drops every pointer the board and the debuggers keep to the robot.
    Sim->OnRobotRemoved = [this](TRoboSim&, TRobot& robot) { RobotRemoved(robot); };
}

// Converts the position to cycles per tick, shows the hint and stores the speed in the settings.
// The running speed changes only in Turbo mode, so a Slow or Fast run keeps its own rate.
void TSimForm::TurboSpeedBarChange(int position)
{
    const int32_t speed = TurboCyclesPerTick(position);
    const QString hint = QString::fromStdString(TurboSpeedHint(speed));
    TurboSpeedBar->setToolTip(hint);
    if (OnStatus)
        OnStatus(hint);
    Settings.TurboSpeed = speed;
    if (FRunMode == TRunMode::Turbo)
        FCyclesPerTick = speed;
}

void TSimForm::SetTurboSpeed(int32_t cyclesPerTick)
{
    // The tooltip uses the speed this position maps back to, as TurboSpeedBarChange would show it.
    const int position = TurboBarPosition(cyclesPerTick);
    // With signals blocked, TurboSpeedBarChange does not run: the settings, the status line and
    // FCyclesPerTick stay as they were.
    const QSignalBlocker blocker(TurboSpeedBar);
    TurboSpeedBar->setValue(position);
    TurboSpeedBar->setToolTip(QString::fromStdString(TurboSpeedHint(TurboCyclesPerTick(position))));
}

void TSimForm::SetDisplayMode(TDisplayMode mode)
{
    // Every field's look depends on the mode, so all robots are redrawn. Cached field images are
    // keyed by content, so none need dropping.
    FDisplayMode = mode;
    // button() returns null for an id not in the group; the mode is still applied then.
    if (QAbstractButton* button = DisplayButtons->button(static_cast<int>(mode)))
        button->setChecked(true);
    DrawAllRobots();
}

void TSimForm::SetDisplay(bool on)
{
    // setChecked emits toggled, which calls SetDisplay again with the same value. The inner call
    // does the work; the outer call then finds wasOn already equal to FDisplayOn, so it does not
    // repaint a second time.
    if (SpeedButton2->isChecked() != on)
        SpeedButton2->setChecked(on);
    // The page follows the button even while the window is inactive. Drawing, however, also needs
    // FActive.
    BoardStack->setCurrentIndex(on ? 0 : 1);
    const bool wasOn = FDisplayOn;
    FDisplayOn = on && FActive;
    // Robots went on moving and the history went on growing while nothing was drawn;
    // the board takes a new size only as it is drawn, so it is placed afterwards.
    if (FDisplayOn && !wasOn) {
        RepaintBoard();
        CentreBoard();
        // The history image is shown as it grew meanwhile, since it was not pushed to the label
        // while the display was off.
        HistoryImg->setPixmap(QPixmap::fromImage(History));
    }
}

void TSimForm::SetActive(bool active)
{
    // FActive is stored before SetDisplay so that FDisplayOn takes it into account.
    FActive = active;
    SetDisplay(SpeedButton2->isChecked());
    // Debuggers are hidden and shown with their simulation window.
    for (TDebugForm* debugger : FDebugWindows)
        debugger->setVisible(active);
}

bool TSimForm::HandleFunctionKey(QKeyEvent* event)
{
    // Returns true only for keys it handled, so eventFilter can consume those and let every other
    // key through.
    switch (event->key()) {
    case Qt::Key_F5: SelectPrograms(); return true;
    case Qt::Key_F6:
        // Shift+F6 reloads the programs; F6 alone only resets.
        if (event->modifiers() & Qt::ShiftModifier)
            Reload();
        else
            Reset();
        return true;
    case Qt::Key_F8: Stop(); return true;
    case Qt::Key_F9: SingleStep(); return true;
    case Qt::Key_F10: RunSlow(); return true;
    case Qt::Key_F11: RunFast(); return true;
    case Qt::Key_F12: RunTurbo(); return true;
    default: return false;
    }
}

THostedCaptionInfo TSimForm::CaptionInfo() const
{
    // Reports the kind, the window title, an empty third field and the simulation's Time as its
    // cycle count.
    return {THostedKind::Simulation, windowTitle().toStdString(), {}, Sim->Time};
}

void TSimForm::showEvent(QShowEvent* event)
{
    THostedForm::showEvent(event);
    // The area may have changed size while the window was hidden.
    LayOutBoard();
}

bool TSimForm::eventFilter(QObject* watched, QEvent* event)
{
    // Resize events are not consumed; they pass on to the base filter after the layout.
    if (watched == BoardScrollBox->viewport() && event->type() == QEvent::Resize)
        LayOutBoard();
    // Function keys pressed in one of this simulation's debuggers run it, as on the board.
    if (event->type() == QEvent::KeyPress && qobject_cast<TDebugForm*>(watched) &&
        HandleFunctionKey(static_cast<QKeyEvent*>(event)))
        return true;
    return THostedForm::eventFilter(watched, event);
}

} // namespace zandrel::workbench
