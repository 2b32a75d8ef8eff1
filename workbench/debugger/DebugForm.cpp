/*
 * A tool window following one robot of a running simulation: its state, a chosen task with its
 * current instruction, the robot's banks, the code of one shown bank with breakpoints, and its
 * twenty variables. Attach must come before SetRobot, and Bind then hooks the robot's change,
 * bank-change and fetch callbacks to Refresh, BankChange and InstrFetched. Unbind removes them
 * again on close and destruction. ShownTask and ShownBank (0-based) are shared by Refresh, the
 * rebuild methods and the Follow box; while Follow is checked, the shown bank tracks the shown
 * task's bank.
 */
#include "workbench/debugger/DebugForm.h"

#include "engine/RoboSim.h"
#include "workbench/debugger/BreakpointForm.h"
#include "workbench/debugger/DebugHost.h"
#include "workbench/debugger/DebugRowDelegates.h"
#include "workbench/widgets/GradBtn.h"
#include "workbench/widgets/QtColor.h"
#include "workbench/widgets/RoboGrid.h"
#include "workbench/widgets/RobotDisplay.h"
#include "workbench/debugger/VarChangeForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zandrel::workbench {
namespace {

// The length of the robot's variable array and the number of rows in VarBox.
constexpr int VariableCount = 20;
constexpr int BotSquareSize = 26;
constexpr int VarNumberWidth = 36;
constexpr int VarValueWidth = 56;
constexpr int MaxBankListWidth = 260;
// The code panel's title is darker while the shown bank is the one the shown task runs.
const QColor CurrentBankGrey(160, 160, 160);
const QColor OtherBankGrey(176, 176, 176);

// A panel whose controls stand in one column without margins.
QWidget* ColumnPanel(QWidget* parent, QVBoxLayout*& column)
{
    auto* panel = new QWidget(parent);
    column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    return panel;
}

QFont MonoFont()
{
    QFont mono("DejaVu Sans Mono");
    mono.setStyleHint(QFont::Monospace);
    return mono;
}

QLabel* ValueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// Takes effect only on panels with autoFillBackground set.
void SetPanelColor(QWidget* panel, const QColor& color)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
}

} // namespace

// A tool window: it stays in front of the workbench while the player works there.
TDebugForm::TDebugForm(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("TDebugForm");
    setWindowTitle("Debugger");
    // Closing deletes the form, so closeEvent is followed by the destructor.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    resize(DefaultSize());
}

TDebugForm::~TDebugForm()
{
    // Does nothing after closeEvent, which has already cleared FRobot.
    Unbind();
}

QSize TDebugForm::DefaultSize()
{
    return {640, 470};
}

void TDebugForm::BuildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    MessagePanel = new QWidget(this);
    MessagePanel->setObjectName("MessagePanel");
    MessagePanel->setAutoFillBackground(true);
    SetPanelColor(MessagePanel, QColor(255, 255, 192));
    MessageLabel = ValueLabel(MessagePanel, "MessageLabel");
    auto* messageRow = new QHBoxLayout(MessagePanel);
    messageRow->setContentsMargins(6, 0, 6, 0);
    messageRow->addWidget(MessageLabel);
    // A height of 1 hides the message row until SetMessage gives it text.
    MessagePanel->setFixedHeight(1);
    column->addWidget(MessagePanel);
    column->addWidget(BuildStatePanel());
    column->addWidget(BuildTaskPanel());

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(BuildBankPanel());
    splitter->addWidget(BuildCodePanel());
    VarBox = new QTableWidget(VariableCount, 2, splitter);
    VarBox->setObjectName("VarBox");
    VarBox->horizontalHeader()->hide();
    VarBox->verticalHeader()->hide();
    // Wider than the classic 25 and 46 pixels: "#20" and five digits fit today's fonts.
    VarBox->setColumnWidth(0, VarNumberWidth);
    VarBox->setColumnWidth(1, VarValueWidth);
    // The row height that the minimum height below is computed from: 20 × 17 plus the frames.
    VarBox->verticalHeader()->setDefaultSectionSize(17);
    // Values change only through the double-click dialog, which the host may refuse.
    VarBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VarBox->setToolTip("Double click to change a variable");
    for (int row = 0; row < VariableCount; ++row) {
        VarBox->setItem(row, 0, new QTableWidgetItem("#" + QString::number(row + 1)));
        VarBox->setItem(row, 1, new QTableWidgetItem);
    }
    // 36 + 56 + 18 = 110 pixels plus both frame widths, fixed so the splitter resizes only the
    // other two panels.
    VarBox->setFixedWidth(VarNumberWidth + VarValueWidth + VarBox->frameWidth() * 2 + 18);
    // All twenty variables at once.
    VarBox->setMinimumHeight(VariableCount * VarBox->verticalHeader()->defaultSectionSize() + VarBox->frameWidth() * 2);
    connect(VarBox, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ChangeVariable(row); });
    splitter->addWidget(VarBox);
    // The bank list and the code list share the extra width 2 : 3.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    column->addWidget(splitter, 1);
}

QWidget* TDebugForm::BuildStatePanel()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    ShowBotGrid = new TRoboGrid(panel);
    ShowBotGrid->setObjectName("ShowBotGrid");
    // A single square showing only the followed robot.
    ShowBotGrid->SetCols(1);
    ShowBotGrid->SetRows(1);
    ShowBotGrid->SetSquareSize(BotSquareSize);
    ShowBotGrid->Paint();
    grid->addWidget(ShowBotGrid, 0, 0, 2, 1);
    NameLabel = ValueLabel(panel, "NameLabel");
    QFont bold = NameLabel->font();
    bold.setBold(true);
    NameLabel->setFont(bold);
    grid->addWidget(NameLabel, 0, 1, 1, 3);
    RudColGradBtn = new TGradBtn(panel);
    RudColGradBtn->setObjectName("RudColGradBtn");
    // Used as a colour swatch, never as a button: black fading to the program's colour, which
    // Refresh sets as EndColor.
    RudColGradBtn->GradientStyle = TGradientStyle::gsHorizontal;
    RudColGradBtn->BeginColor = Qt::black;
    RudColGradBtn->setFixedSize(80, 14);
    RudColGradBtn->setEnabled(false);
    grid->addWidget(RudColGradBtn, 0, 4);
    StatusLabel = ValueLabel(panel, "StatusLabel");
    ActiveLabel = ValueLabel(panel, "ActiveLabel");
    xposlabel = ValueLabel(panel, "xposlabel");
    yposlabel = ValueLabel(panel, "yposlabel");
    ISetLabel = ValueLabel(panel, "ISetLabel");
    GenLabel = ValueLabel(panel, "GenLabel");
    MobileLabel = ValueLabel(panel, "MobileLabel");
    auto* row = new QHBoxLayout;
    const auto titled = [panel, row](const QString& title, QLabel* value) {
        row->addWidget(new QLabel(title, panel));
        row->addWidget(value);
        row->addSpacing(6);
    };
    row->addWidget(StatusLabel);
    row->addWidget(ActiveLabel);
    row->addSpacing(6);
    titled("X:", xposlabel);
    titled("Y:", yposlabel);
    titled("ISet:", ISetLabel);
    titled("Gen:", GenLabel);
    row->addWidget(MobileLabel);
    row->addStretch(1);
    grid->addLayout(row, 1, 1, 1, 4);
    grid->setColumnStretch(3, 1);
    return panel;
}

QWidget* TDebugForm::BuildTaskPanel()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("Task", panel));
    ShownTaskLabel = ValueLabel(panel, "ShownTaskLabel");
    row->addWidget(ShownTaskLabel);
    row->addWidget(new QLabel("of", panel));
    NumTasksLabel = ValueLabel(panel, "NumTasksLabel");
    row->addWidget(NumTasksLabel);
    TrackBarTasks = new QSlider(Qt::Horizontal, panel);
    TrackBarTasks->setObjectName("TrackBarTasks");
    TrackBarTasks->setRange(0, 0);
    TrackBarTasks->setFixedWidth(100);
    // Refresh itself moves the slider, so those changes are ignored; only the player's moves pick
    // a new task.
    connect(TrackBarTasks, &QSlider::valueChanged, this, [this](int position) {
        if (Refreshing)
            return;
        ShownTask = position;
        Refresh();
    });
    row->addWidget(TrackBarTasks);
    LabelPriority = ValueLabel(panel, "LabelPriority");
    LabelPriority->setMinimumWidth(70);
    row->addWidget(LabelPriority);
    IPLabel = ValueLabel(panel, "IPLabel");
    row->addWidget(IPLabel);
    InstrLabel = ValueLabel(panel, "InstrLabel");
    InstrLabel->setFont(MonoFont());
    row->addWidget(InstrLabel, 1);
    return panel;
}

QWidget* TDebugForm::BuildBankPanel()
{
    QVBoxLayout* column = nullptr;
    QWidget* panel = ColumnPanel(this, column);
    auto* title = new QHBoxLayout;
    title->addWidget(new QLabel("Banks:", panel));
    BanksLabel = ValueLabel(panel, "BanksLabel");
    title->addWidget(BanksLabel);
    title->addStretch(1);
    column->addLayout(title);
    BanksBox = new QListWidget(panel);
    BanksBox->setObjectName("BanksBox");
    BanksBox->setItemDelegate(new TBankRowDelegate(BanksBox));
    // RebuildBankList blocks these signals, so only the player's choice reaches BanksBoxChoose.
    connect(BanksBox, &QListWidget::currentRowChanged, this, [this] { BanksBoxChoose(); });
    column->addWidget(BanksBox, 1);
    return panel;
}

QWidget* TDebugForm::BuildCodePanel()
{
    QVBoxLayout* column = nullptr;
    QWidget* panel = ColumnPanel(this, column);
    ShownBankPanel = new QWidget(panel);
    ShownBankPanel->setObjectName("ShownBankPanel");
    ShownBankPanel->setAutoFillBackground(true);
    SetPanelColor(ShownBankPanel, OtherBankGrey);
    auto* title = new QHBoxLayout(ShownBankPanel);
    title->setContentsMargins(4, 1, 4, 1);
    title->setSpacing(6);
    LabelCodeInBank = ValueLabel(ShownBankPanel, "LabelCodeInBank");
    title->addWidget(LabelCodeInBank);
    ShownBankLabel = ValueLabel(ShownBankPanel, "ShownBankLabel");
    title->addWidget(ShownBankLabel);
    OriginGradBtn = new TGradBtn(ShownBankPanel);
    OriginGradBtn->setObjectName("OriginGradBtn");
    OriginGradBtn->GradientStyle = TGradientStyle::gsHorizontal;
    OriginGradBtn->BeginColor = Qt::black;
    OriginGradBtn->setFixedSize(40, 14);
    OriginGradBtn->setEnabled(false);
    OriginGradBtn->setToolTip("Color of the program the shown bank comes from");
    title->addWidget(OriginGradBtn);
    title->addStretch(1);
    Follow = new QCheckBox("follow", ShownBankPanel);
    Follow->setObjectName("Follow");
    Follow->setChecked(true);
    connect(Follow, &QCheckBox::toggled, this, &TDebugForm::SetFollow);
    title->addWidget(Follow);
    column->addWidget(ShownBankPanel);
    CodeBox = new QListWidget(panel);
    CodeBox->setObjectName("CodeBox");
    CodeBox->setFont(MonoFont());
    CodeBox->setItemDelegate(new TCodeLineDelegate(CodeBox));
    CodeBox->setToolTip("Double click or F7: breakpoint on / off; right click: edit breakpoint");
    CodeBox->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter catch F7 on the code list.
    CodeBox->installEventFilter(this);
    connect(CodeBox, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ToggleBreakpoint(CodeBox->row(item)); });
    connect(CodeBox, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click outside any line does nothing.
        if (QListWidgetItem* item = CodeBox->itemAt(at))
            EditBreakpoint(CodeBox->row(item));
    });
    column->addWidget(CodeBox, 1);
    return panel;
}

void TDebugForm::Attach(TRoboSim* simulation, TDebugHost* host)
{
    // Only stores the pointers; nothing is shown until SetRobot.
    FSimulation = simulation;
    Host = host;
}

void TDebugForm::SetRobot(TRobot* robot)
{
    FRobot = robot;
    // A null robot only clears FRobot; the lists keep their rows, and Refresh then shows
    // "destroyed".
    if (!robot)
        return;
    for (int row = 0; row < VariableCount; ++row)
        VarBox->item(row, 1)->setText(QString::number(robot->Vars[static_cast<size_t>(row)]));
    if (!FSimulation) {
        QMessageBox::warning(this, "Debugger", "Note to developer: Attach the simulation first, then set the robot!");
        return;
    }
    ProgramColor = ToQColor(FSimulation->Program(robot->Program()).Color);
    RebuildBankList();
    RebuildCodeList();
}

void TDebugForm::Bind()
{
    if (!FRobot)
        return;
    // Replaces any callbacks the robot already had. They capture this, so Unbind must run before
    // the form goes away.
    FRobot->OnChange = [this](TRobot&) { Refresh(); };
    FRobot->OnBankChange = [this](TRobot&, int32_t slot) { BankChange(slot); };
    FRobot->OnInstrFetched = [this](TRobot& robot) { InstrFetched(robot); };
}

void TDebugForm::Unbind()
{
    if (!FRobot)
        return;
    FRobot->OnChange = nullptr;
    FRobot->OnBankChange = nullptr;
    FRobot->OnInstrFetched = nullptr;
}

void TDebugForm::Detach()
{
    Unbind();
    SetRobot(nullptr);
}

int TDebugForm::TaskBankIndex() const
{
    // -1 when there is no robot or the shown task is out of range.
    if (!FRobot || ShownTask < 0 || ShownTask >= FRobot->TaskCount())
        return -1;
    // A task's Bank is 1-based; for example, Bank 3 gives index 2, and Bank 0 gives -1.
    return FRobot->Tasks[static_cast<size_t>(ShownTask)].Bank - 1;
}

void TDebugForm::Refresh()
{
    if (!FSimulation) {
        StatusLabel->setText("Simulation closed");
        return;
    }
    if (!FRobot) {
        StatusLabel->setText("destroyed");
        return;
    }
    const TRobot& robot = *FRobot;
    // Guards the slider handler against the setValue and setMaximum calls below.
    Refreshing = true;
    const int tasks = robot.TaskCount();
    // Keeps the shown task valid when tasks end: ShownTask 5 with 3 tasks becomes 2, and 0 tasks
    // give -1.
    ShownTask = tasks == 0 ? -1 : std::clamp(ShownTask, 0, tasks - 1);
    TrackBarTasks->setMaximum(std::max(tasks - 1, 0));

    StatusLabel->setText(robot.Alive() ? "active" : "inactive");
    NameLabel->setText(QString::fromStdString(FSimulation->Program(robot.Program()).Name));
    xposlabel->setText(QString::number(robot.X));
    yposlabel->setText(QString::number(robot.Y));
    BanksLabel->setText(QString::number(robot.BankCount()));
    ISetLabel->setText(QString::number(robot.InstrSet));
    MobileLabel->setText(robot.Mobile ? "mobile" : "not mobile");
    ActiveLabel->setText("(" + QString::number(robot.Active) + ")");
    GenLabel->setText(QString::number(robot.Generation));

    TrackBarTasks->setEnabled(ShownTask >= 0);
    if (ShownTask >= 0) {
        TrackBarTasks->setValue(ShownTask);
        ShownTaskLabel->setText(QString::number(ShownTask + 1));
        NumTasksLabel->setText(QString::number(tasks));
    } else {
        ShownTaskLabel->setText("0");
        NumTasksLabel->setText("0");
    }
    LabelPriority->setText(QString::fromStdString(LabelPriorityText(robot, ShownTask)));
    PaintShowBotGrid();
    ShowCurrentInstr();

    // ProgramChanged and LastVarChanged are flags the robot raises. They are reset here after
    // being read, so each change is shown once.
    if (robot.ProgramChanged)
        ProgramColor = ToQColor(FSimulation->Program(robot.Program()).Color);
    RudColGradBtn->EndColor = ProgramColor;
    RudColGradBtn->update();
    if (robot.LastVarChanged != 0) {
        // LastVarChanged is 1-based and 0 means none, so variable 4 updates row 3.
        const int row = robot.LastVarChanged - 1;
        VarBox->item(row, 1)->setText(QString::number(robot.Vars[static_cast<size_t>(row)]));
        FRobot->LastVarChanged = 0;
    }
    FRobot->ProgramChanged = false;

    // The shown bank is the task's own: mark its current line. With Follow on, switch to the
    // task's bank. Otherwise grey the title and mark no line.
    if (ShownTask >= 0) {
        if (TaskBankIndex() == ShownBank) {
            SetPanelColor(ShownBankPanel, CurrentBankGrey);
            MarkCurrentLine();
        } else if (Follow->isChecked()) {
            ShownBank = TaskBankIndex();
            RebuildBankList();
            RebuildCodeList();
        } else {
            SetPanelColor(ShownBankPanel, OtherBankGrey);
            CodeBox->setCurrentRow(-1);
        }
    }
    Refreshing = false;
}

void TDebugForm::PaintShowBotGrid()
{
    // Needs FRobot and FSimulation, which Refresh has checked before calling.
    const TRobot& robot = *FRobot;
    TFieldContent content = RobotFieldContent(*FSimulation, robot, TDisplayMode::Plain, false,
                                              FromQColor(ShowBotGrid->Color));
    // Only the shown task's direction is drawn, in the colour of the shown bank's owner, or of the
    // robot's own program when no bank is at that slot.
    content.Directions.clear();
    if (ShownTask >= 0) {
        const TRoboTask& task = robot.Tasks[static_cast<size_t>(ShownTask)];
        const TBank* bank = robot.BankAt(ShownBank + 1);
        const int32_t owner = bank ? bank->Owner : robot.Program();
        content.Directions.push_back({task.Direction, OwnerColor(*FSimulation, robot, owner)});
    }
    ShowBotGrid->Paint();
    ShowBotGrid->DrawField(0, 0, content);
}

void TDebugForm::ShowCurrentInstr()
{
    // BankAt takes a 1-based slot, hence the + 1 on the 0-based index.
    if (!FRobot || ShownTask < 0 || !FRobot->BankAt(TaskBankIndex() + 1)) {
        InstrLabel->clear();
        return;
    }
    const TRoboTask& task = FRobot->Tasks[static_cast<size_t>(ShownTask)];
    IPLabel->setText(QString::fromStdString(InstrPositionText(task)));
    InstrLabel->setText(QString::fromStdString(CurrentInstrText(task)));
}

void TDebugForm::ShowNoInstruction()
{
    InstrLabel->setText("no instruction");
}

void TDebugForm::MarkCurrentLine()
{
    const TBank* bank = FRobot ? FRobot->BankAt(ShownBank + 1) : nullptr;
    // InstrPos is 1-based; for example, position 4 in a 10-line bank selects row 3.
    const int position = ShownTask >= 0 ? FRobot->Tasks[static_cast<size_t>(ShownTask)].InstrPos : 0;
    // Secret banks never show a position, and neither does a position past the listed lines.
    const bool marked = bank && !bank->Secret && TaskBankIndex() == ShownBank && position >= 1 &&
                        position <= CodeBox->count();
    CodeBox->setCurrentRow(marked ? position - 1 : -1);
}

void TDebugForm::RebuildBankList()
{
    if (!FRobot || !FSimulation)
        return;
    // Items are reused, added and removed below; without the blocker each change would reach
    // BanksBoxChoose.
    const QSignalBlocker blocker(BanksBox);
    const int selected = BanksBox->currentRow();
    const int running = TaskBankIndex();
    for (int i = 0; i < FRobot->BankCount(); ++i) {
        const TBank& bank = *FRobot->Banks[static_cast<size_t>(i)];
        if (i >= BanksBox->count())
            BanksBox->addItem(QString());
        QListWidgetItem* item = BanksBox->item(i);
        item->setText(QString::fromStdString(BankRowText(i, bank)));
        item->setData(OwnerColorRole, OwnerColor(*FSimulation, *FRobot, bank.Owner));
        item->setData(RunningRole, i == running);
    }
    // Drops rows left over from banks the robot no longer has.
    while (BanksBox->count() > FRobot->BankCount())
        delete BanksBox->takeItem(BanksBox->count() - 1);
    // Whole bank names, within reason.
    BanksBox->setMinimumWidth(std::min(BanksBox->sizeHintForColumn(0) + 2 * BanksBox->frameWidth(), MaxBankListWidth));
    // Restores the player's selection when that row still exists; a previous -1 selects nothing.
    if (selected < BanksBox->count())
        BanksBox->setCurrentRow(selected);
    ShowCurrentInstr();
}

void TDebugForm::RebuildCodeList()
{
    if (!FRobot || !FSimulation)
        return;
    // With Follow on, each rebuild snaps to the shown task's bank.
    if (Follow->isChecked() && FRobot->TaskCount() > 0 && TaskBankIndex() >= 0)
        ShownBank = TaskBankIndex();
    CodeBox->clear();
    const TBank* bank = FRobot->BankAt(ShownBank + 1);
    if (!bank) {
        // No bank at the shown slot: the swatch takes the button colour and the list stays empty.
        OriginGradBtn->EndColor = palette().color(QPalette::Button);
        OriginGradBtn->update();
        ShownBankLabel->clear();
        return;
    }
    OriginGradBtn->EndColor = ToQColor(OwnerColor(*FSimulation, *FRobot, bank->Owner));
    OriginGradBtn->update();
    ShownBankLabel->setText(QString::number(ShownBank + 1));
    int line = 0;
    for (const std::string& text : CodeLines(*bank)) {
        auto* item = new QListWidgetItem(QString::fromStdString(text), CodeBox);
        // The line counter is the 0-based row, the same index ToggleBreakpoint and EditBreakpoint
        // use. Secret banks show no breakpoints.
        item->setData(BreakpointRole, !bank->Secret && Breakpoints.Has(BreakpointKey(ShownBank, line++)));
    }
    SetPanelColor(ShownBankPanel, TaskBankIndex() == ShownBank ? CurrentBankGrey : OtherBankGrey);
    MarkCurrentLine();
}

void TDebugForm::BankChange(int slotIndex)
{
    // Breakpoints are dropped only for a real slot; -1 just rebuilds both lists.
    if (slotIndex != -1)
        Breakpoints.DropBank(slotIndex);
    RebuildBankList();
    RebuildCodeList();
}

void TDebugForm::SetMessage(const QString& message)
{
    MessageLabel->setText(message);
    MessagePanel->setFixedHeight(message.isEmpty() ? 1 : 32);
}

void TDebugForm::BanksBoxChoose()
{
    // With Follow on, the bank comes from the task, not from the list.
    if (Follow->isChecked() || BanksBox->currentRow() < 0)
        return;
    ShownBank = BanksBox->currentRow();
    // Choosing the bank already shown does not rebuild the code list.
    if (ShownBank != PreviousShownBank) {
        PreviousShownBank = ShownBank;
        RebuildCodeList();
    }
}

void TDebugForm::SetFollow(bool follow)
{
    // Also called directly, so the box is brought in line without setting it again when it already
    // matches.
    if (Follow->isChecked() != follow)
        Follow->setChecked(follow);
    if (!follow) {
        // Moves the list's selection to the shown bank without running BanksBoxChoose.
        const QSignalBlocker blocker(BanksBox);
        BanksBox->setCurrentRow(ShownBank);
        return;
    }
    if (TaskBankIndex() >= 0)
        ShownBank = TaskBankIndex();
    RebuildBankList();
    RebuildCodeList();
}

void TDebugForm::ChangeVariable(int row)
{
    if (!FRobot || row < 0 || row >= VariableCount)
        return;
    // A non-empty refusal from the host blocks the change and is shown both in the panel and as a
    // status message.
    if (const QString refusal = Host ? Host->HandChangeRefusal() : QString(); !refusal.isEmpty()) {
        SetMessage(refusal);
        emit StatusMessage(refusal);
        return;
    }
    const int32_t old = FRobot->Vars[static_cast<size_t>(row)];
    TVarChangeForm dialog(this);
    dialog.Prepare(row + 1, old);
    // exec runs an event loop in which the form may lose its robot, so FRobot is checked again.
    // The host learns of the hand change before the value is set.
    if (dialog.exec() == QDialog::Accepted && FRobot) {
        if (Host)
            Host->ChangedByHand("a variable was changed");
        FRobot->SetVar(row + 1, dialog.Value());
    }
    Refresh();
}

void TDebugForm::ToggleBreakpoint(int line)
{
    const TBank* bank = FRobot ? FRobot->BankAt(ShownBank + 1) : nullptr;
    // Secret banks take no breakpoints, and rows outside the bank are ignored, including -1 for no
    // current row.
    if (!bank || bank->Secret || line < 0 || line >= bank->Count())
        return;
    Breakpoints.Toggle(BreakpointKey(ShownBank, line));
    RebuildCodeList();
}

void TDebugForm::EditBreakpoint(int line)
{
    const TBank* bank = FRobot ? FRobot->BankAt(ShownBank + 1) : nullptr;
    if (!bank || bank->Secret || line < 0 || line >= bank->Count())
        return;
    const int32_t key = BreakpointKey(ShownBank, line);
    const TBreakpoint* existing = Breakpoints.Find(key);
    TBreakpointForm dialog(this);
    // A line without a breakpoint opens with the defaults: pass count 1 and no condition.
    dialog.Prepare(existing ? *existing : TBreakpoint(key));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // On OK the breakpoint is created if needed and then replaced by the dialog's result, which
    // restarts its counter. Cancel changes nothing.
    if (!Breakpoints.Has(key))
        Breakpoints.Toggle(key);
    *Breakpoints.Find(key) = dialog.Result();
    RebuildCodeList();
}

// Runs inside the cycle, before the fetched line is carried out: it may only stop
// the simulation window.
void TDebugForm::InstrFetched(TRobot& robot)
{
    // The cheap checks come first, since this runs on every fetch.
    if (!Host || !Host->StopOnBreakpoints() || Breakpoints.Empty())
        return;
    const TRoboTask& task = robot.CurrentTask();
    const int32_t key = BreakpointKey(task.Bank - 1, task.InstrPos - 1);
    // Secret instructions never stop and, because Pass is skipped, are not counted either.
    if (task.InstrSecret || !Breakpoints.Pass(key, robot.Vars))
        return;
    // The next Refresh then shows the task that hit the breakpoint.
    ShownTask = robot.CurTask;
    Host->BreakpointReached();
    // The player looks for the stop here.
    raise();
    activateWindow();
    emit StatusMessage(QString::fromStdString(BreakpointStopText(key)));
}

void TDebugForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Activating the window makes its robot the host's selected one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Host && FRobot)
        Host->SetSelectedRobot(FRobot);
}

void TDebugForm::closeEvent(QCloseEvent* event)
{
    // The callbacks go first, so the host's handling of the close meets no callback into this
    // form. The cleared pointers make the destructor's Unbind do nothing.
    Unbind();
    if (Host)
        Host->DebuggerClosed(this);
    FRobot = nullptr;
    FSimulation = nullptr;
    Host = nullptr;
    event->accept();
}

void TDebugForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The caption's text depends on the window's width.
    LabelCodeInBank->setText(QString::fromStdString(CodeInBankCaption(width())));
}

bool TDebugForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CodeBox && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7) {
        // The key is consumed; no current row gives -1, which ToggleBreakpoint ignores.
        ToggleBreakpoint(CodeBox->currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zandrel::workbench
