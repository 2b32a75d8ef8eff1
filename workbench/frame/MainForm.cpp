/*
 * The main window: a fixed toolbar of launch buttons above a stacked panel that shows either the
 * logo area or one hosted window. Each hosted window has a toggle button in a scrollable strip.
 * FHosted and FButtons are parallel lists kept at the same indices, and FActiveIndex names the
 * shown window or is -1. New windows come from per-kind factories set by the caller; they are
 * numbered, hosted, and closed through their CloseRequested signal. Settings load on construction
 * and save on destruction. Quitting asks hosted windows about unsaved work, stops tournaments and
 * plays a short animation before the window really closes.
 */
#include "workbench/frame/MainForm.h"

#include "core/ProgramColors.h"
#include "management/OptionSetForm.h"
#include "workbench/widgets/DCBImgButton.h"
#include "workbench/frame/HelpPages.h"
#include "workbench/frame/HostedForm.h"
#include "workbench/frame/HostingRules.h"
#include "workbench/frame/OpenInBrowser.h"
#include "workbench/frame/PrefsForm.h"
#include "workbench/frame/RunHidden.h"
#include "workbench/settings/SettingsLocation.h"
#include "workbench/frame/TempInfoForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QSessionManager>
#include <QStackedLayout>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <iostream>

#ifndef ZANDREL_VERSION_TEXT
// Version shown in the logo heading when the build supplies none.
#define ZANDREL_VERSION_TEXT "3.0"
#endif

namespace zandrel::workbench {
namespace {

// The closing caption of 18 characters loses 3 every 50 ms, so it is empty after 6 steps, about
// 300 ms.
constexpr int ClosingStepMs = 50;
constexpr int ClosingCharsPerStep = 3;
constexpr int ClosingCaptionLength = 18;
// The welcome text is cleared 10 ms after start.
constexpr int InitialStatusClearMs = 10;

// The enum value is the slot in the per-kind factory and numbering arrays.
size_t KindSlot(THostedKind kind)
{
    return static_cast<size_t>(kind);
}

// Normal, mouse-over and down faces of a toolbar button.
QPixmap ButtonFace(const QColor& top, const QColor& bottom, const QColor& border)
{
    QPixmap face(ToolbarButtonWidth, ToolbarButtonHeight);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, ToolbarButtonHeight);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setBrush(gradient);
    painter.setPen(border);
    // The half-pixel offset and the size one pixel smaller keep the antialiased border inside the
    // pixmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, ToolbarButtonWidth - 1, ToolbarButtonHeight - 1), 4, 4);
    return face;
}

void StyleToolbarButton(TDCBImgButton& button)
{
    // Static, so the three faces are painted once on first use and shared by every host button;
    // disabled buttons reuse the normal face.
    static const QPixmap normal = ButtonFace(QColor(236, 240, 248), QColor(196, 206, 226), QColor(120, 134, 170));
    static const QPixmap over = ButtonFace(QColor(255, 250, 225), QColor(240, 210, 130), QColor(170, 130, 60));
    static const QPixmap down = ButtonFace(QColor(150, 175, 225), QColor(200, 215, 245), QColor(60, 80, 140));
    button.Img = normal;
    button.ImgOver = over;
    button.ImgDown = down;
    button.ImgDisabled = normal;
    button.FontOver = button.font();
    button.FontDown = button.font();
    // Only the pressed button's text is bold; the other states keep the widget font.
    button.FontDown.setBold(true);
    button.FontDisabled = button.font();
}

// Each logo line is a centred label whose font is enlarged by the given number of points.
QLabel* LogoLine(QWidget* parent, const QString& text, int pointSizeDelta, bool bold)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + pointSizeDelta);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

// Uses the program folder as the data folder as well, and keeps user files there only when it is
// writable.
TMainForm::TMainForm(std::filesystem::path programDir, QWidget* parent)
    : TMainForm(programDir, programDir, IsWritableDirectory(programDir), parent)
{
}

TMainForm::TMainForm(std::filesystem::path programDir, std::filesystem::path dataFolder, bool userFilesInProgramDir,
                     QWidget* parent)
    : QMainWindow(parent), FProgramDir(std::move(programDir)), FDataFolder(std::move(dataFolder))
{
    setObjectName("MainForm");
    // The lookup captures this window, so the destructor resets it to an empty function.
    SetProgramColorLookup([this](int index) { return FSettings.ProgramColor(index); });
    // Unset environment variables give null pointers here; SettingsFilePath decides which folder
    // results.
    FSettingsFile = SettingsFilePath(FProgramDir, userFilesInProgramDir, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    FSettings.Load(FSettingsFile, FDataFolder, Today());

    // Column layout: toolbar, hosting panel taking all spare height, status line.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CreateToolbar());
    HostingPanel = new QWidget(central);
    HostingPanel->setObjectName("HostingPanel");
    HostingLayout = new QStackedLayout(HostingPanel);
    // The logo area is the stack's first page and is shown again when the last hosted window
    // closes.
    HostingLayout->addWidget(CreateLogoArea());
    layout->addWidget(HostingPanel, 1);
    // The status label is created here, before the clear timer below connects to it.
    layout->addWidget(CreateStatusLine());
    setCentralWidget(central);

    ToolbarScrollTimer = new QTimer(this);
    ToolbarScrollTimer->setObjectName("ToolbarScrollTimer");
    ToolbarScrollTimer->setInterval(ToolbarScrollIntervalMs);
    // The scroll timer repeats every 30 ms while a scroll arrow is held down.
    connect(ToolbarScrollTimer, &QTimer::timeout, this, &TMainForm::ToolbarScrollTimerTimer);
    StatusLineClearTimer = new QTimer(this);
    StatusLineClearTimer->setObjectName("StatusLineClearTimer");
    StatusLineClearTimer->setSingleShot(true);
    connect(StatusLineClearTimer, &QTimer::timeout, StatusBarLabel, &QLabel::clear);
    StatusLineClearTimer->start(InitialStatusClearMs);

    FPrefsForm = new TPrefsForm(FSettings, this);
    FTempInfoForm = new TTempInfoForm(this);

    // An application-wide filter, so key presses from any focused child and resizes of the outer
    // toolbar panel pass through eventFilter.
    qApp->installEventFilter(this);
    // Ending the desktop session asks about unsaved work as closing the window does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        // Cancelling keeps the session alive; when the session allows no interaction, nothing is
        // asked.
        if (session.allowsInteraction() && !HostedWindowsAgreeToClose())
            session.cancel();
    });
    // These need the labels and buttons created above; with no factories set yet, every new-window
    // button starts disabled.
    RefreshCaption();
    UpdateCycleCountLabel();
    UpdateNewButtons();
    UpdateToolbar();
    // The frame keeps its own minimum: hosted windows must not resize it behind the
    // window manager's back (and the offscreen platform cannot pass size hints on).
    QMainWindow::layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(640, 420);
    resize(900, 640);
    // Runs after the default size, so a stored place overrides it; when none is stored, the
    // default is stored instead.
    RestoreWindowPlace();
}

TMainForm::~TMainForm()
{
    // The filter is removed first, so eventFilter no longer runs while hosted windows are deleted.
    qApp->removeEventFilter(this);
    for (THostedForm* form : FHosted)
        delete form;
    FHosted.clear();
    // The place is read before saving, so the saved settings hold the final geometry.
    StoreWindowPlace();
    SaveSettings();
    SetProgramColorLookup({});
}

// The hint serves as both tooltip and status tip; the status tip reaches event and appears in the
// status line.
QToolButton* TMainForm::CreateToolButton(const char* name, const QString& text, const QString& hint,
                                         QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    button->setMinimumSize(64, 40);
    return button;
}

QWidget* TMainForm::CreateToolbar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName("ToolbarPanel");
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    NewEditBtn = CreateToolButton("NewEditBtn", "Editor", "New Editor", QStyle::SP_FileIcon);
    NewTourBtn = CreateToolButton("NewTourBtn", "Tournament", "New Tournament", QStyle::SP_FileDialogListView);
    NewSimBtn = CreateToolButton("NewSimBtn", "Simulation", "New Simulation", QStyle::SP_MediaPlay);
    OpenReplayBtn = CreateToolButton("OpenReplayBtn", "Replay", "Open replay", QStyle::SP_DialogOpenButton);
    OptsButton = CreateToolButton("OptsButton", "OptionSets", "Configure OptionSets", QStyle::SP_FileDialogDetailedView);
    SpeedButton1 = CreateToolButton("SpeedButton1", "Preferences", "Preferences", QStyle::SP_ComputerIcon);
    HelpBtn = CreateToolButton("HelpBtn", "Help", "Help", QStyle::SP_DialogHelpButton);
    connect(NewEditBtn, &QToolButton::clicked, this, &TMainForm::NewEditBtnClick);
    connect(NewTourBtn, &QToolButton::clicked, this, &TMainForm::NewTourBtnClick);
    connect(NewSimBtn, &QToolButton::clicked, this, &TMainForm::NewSimBtnClick);
    connect(OpenReplayBtn, &QToolButton::clicked, this, &TMainForm::OpenReplayBtnClick);
    connect(OptsButton, &QToolButton::clicked, this, &TMainForm::OptsButtonClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
    connect(HelpBtn, &QToolButton::clicked, this, &TMainForm::HelpBtnClick);
    // The fixed launch buttons in display order, followed by a gap before the host strip.
    for (QToolButton* button : {NewEditBtn, NewTourBtn, NewSimBtn, OpenReplayBtn, OptsButton, SpeedButton1, HelpBtn})
        row->addWidget(button);
    row->addSpacing(12);

    ToolbarScrollLeftBtn = new QToolButton(bar);
    ToolbarScrollLeftBtn->setObjectName("ToolbarScrollLeftBtn");
    ToolbarScrollLeftBtn->setArrowType(Qt::LeftArrow);
    ToolbarScrollRightBtn = new QToolButton(bar);
    ToolbarScrollRightBtn->setObjectName("ToolbarScrollRightBtn");
    ToolbarScrollRightBtn->setArrowType(Qt::RightArrow);
    // Pressing an arrow records the direction and starts the repeating timer, and releasing stops
    // it, so holding scrolls 30 pixels every 30 ms.
    for (QToolButton* scroll : {ToolbarScrollLeftBtn, ToolbarScrollRightBtn}) {
        const bool towardsStart = scroll == ToolbarScrollLeftBtn;
        connect(scroll, &QToolButton::pressed, this, [this, towardsStart] {
            FScrollTowardsStart = towardsStart;
            ToolbarScrollTimer->start();
        });
        connect(scroll, &QToolButton::released, this, [this] { ToolbarScrollTimer->stop(); });
    }
    // The inner panel is a child of the outer one with no layout. Moving it left scrolls the host
    // buttons, and the outer panel clips whatever lies outside.
    ToolbarOuterHostPanel = new QWidget(bar);
    ToolbarOuterHostPanel->setObjectName("ToolbarOuterHostPanel");
    // Button height 21 plus 4 leaves 2 pixels above and below, matching the y of 2 used in
    // HostWindow.
    ToolbarOuterHostPanel->setMinimumHeight(ToolbarButtonHeight + 4);
    ToolbarInnerHostPanel = new QWidget(ToolbarOuterHostPanel);
    ToolbarInnerHostPanel->setObjectName("ToolbarInnerHostPanel");
    row->addWidget(ToolbarScrollLeftBtn);
    row->addWidget(ToolbarOuterHostPanel, 1);
    row->addWidget(ToolbarScrollRightBtn);
    return bar;
}

QWidget* TMainForm::CreateLogoArea()
{
    LogoArea = new QWidget(this);
    LogoArea->setObjectName("LogoArea");
    LogoArea->setStyleSheet("#LogoArea { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1c2b4a, "
                            "stop:1 #3c5a8c); } #LogoArea QLabel { color: #f0f4ff; }");
    auto* column = new QVBoxLayout(LogoArea);
    column->addStretch(2);
    column->addWidget(LogoLine(LogoArea, QString("Zandrel Workshop ") + ZANDREL_VERSION_TEXT, 14, true));
    column->addWidget(LogoLine(LogoArea, "The leading Zandrel interpreter for program development and analysis", 1, false));
    column->addWidget(LogoLine(LogoArea, "Compatible with Zandrel Language Standard 3.0", 0, false));
    column->addSpacing(24);
    column->addWidget(LogoLine(LogoArea, "Click one of the buttons above to start a new", 0, true));
    column->addWidget(LogoLine(LogoArea, "simulation, tournament or edit a program or OptionSet", 0, true));
    column->addStretch(3);
    Label1 = new QLabel(LogoArea);
    Label1->setObjectName("Label1");
    // The link text and its target are both the home page address, drawn in a light colour on the
    // dark gradient.
    Label1->setText(QString("<a style=\"color:#ffe08a\" href=\"%1\">%1</a>").arg(HomePageAddress));
    Label1->setToolTip("Click to visit the Zandrel Homepage");
    Label1->setStatusTip("Click to visit the Zandrel Homepage");
    Label1->setAlignment(Qt::AlignHCenter);
    connect(Label1, &QLabel::linkActivated, this, [](const QString& address) { OpenInBrowser(address); });
    column->addWidget(Label1);
    // Filled by UpdateCycleCountLabel from the settings.
    CycleCountLabel = new QLabel(LogoArea);
    CycleCountLabel->setObjectName("CycleCountLabel");
    CycleCountLabel->setAlignment(Qt::AlignHCenter);
    column->addWidget(CycleCountLabel);
    column->addSpacing(12);
    return LogoArea;
}

QWidget* TMainForm::CreateStatusLine()
{
    auto* line = new QWidget(this);
    line->setObjectName("StatusLinePanel");
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(6, 2, 6, 2);
    StatusBarLabel = new QLabel("Welcome to Zandrel Workshop", line);
    StatusBarLabel->setObjectName("StatusBarLabel");
    row->addWidget(StatusBarLabel, 1);
    // The panel is kept 4 pixels taller than the label's preferred height.
    line->setMinimumHeight(StatusBarLabel->sizeHint().height() + 4);
    return line;
}

void TMainForm::SetFactory(THostedKind kind, HostedFactory factory)
{
    // Replacing a factory updates the matching button's enabled state at once.
    FFactories[KindSlot(kind)] = std::move(factory);
    UpdateNewButtons();
}

// Buttons whose window has not been built into this program yet stay disabled.
void TMainForm::UpdateNewButtons()
{
    NewEditBtn->setEnabled(static_cast<bool>(FFactories[KindSlot(THostedKind::Editor)]));
    NewTourBtn->setEnabled(static_cast<bool>(FFactories[KindSlot(THostedKind::Tournament)]));
    NewSimBtn->setEnabled(static_cast<bool>(FFactories[KindSlot(THostedKind::Simulation)]));
    OpenReplayBtn->setEnabled(static_cast<bool>(ReplayOpener));
}

void TMainForm::SetReplayOpener(std::function<void(TMainForm& main)> opener)
{
    ReplayOpener = std::move(opener);
    UpdateNewButtons();
}

THostedForm* TMainForm::NewHostedWindow(THostedKind kind)
{
    // Returns null, and numbers nothing, when the kind has no factory or the factory makes no
    // window.
    const HostedFactory& factory = FFactories[KindSlot(kind)];
    if (!factory)
        return nullptr;
    THostedForm* form = factory(*this);
    if (!form)
        return nullptr;
    return HostNewWindow(kind, form);
}

THostedForm* TMainForm::HostNewWindow(THostedKind kind, THostedForm* form)
{
    // The kind's counter is used and then advanced, and closing never lowers it: if the first two
    // were Sim 1 and Sim 2, closing Sim 1 still makes the next one Sim 3.
    form->setWindowTitle(QString::fromStdString(CaptionPrefix(kind)) + QString::number(FNextNumber[KindSlot(kind)]++));
    HostWindow(form);
    return form;
}

void TMainForm::NewEditBtnClick()
{
    NewHostedWindow(THostedKind::Editor);
}

void TMainForm::NewTourBtnClick()
{
    NewHostedWindow(THostedKind::Tournament);
}

void TMainForm::NewSimBtnClick()
{
    NewHostedWindow(THostedKind::Simulation);
}

void TMainForm::OpenReplayBtnClick()
{
    if (ReplayOpener)
        ReplayOpener(*this);
}

// Linear search; returns -1 when the form is not hosted.
int TMainForm::IndexOf(const THostedForm* form) const
{
    for (int i = 0; i < FHosted.size(); ++i)
        if (FHosted[i] == form)
            return i;
    return -1;
}

int TMainForm::HostWindow(THostedForm* form)
{
    // The index is the list size before appending, which is also the index its button gets.
    const int index = static_cast<int>(FHosted.size());
    FHosted.append(form);
    HostingLayout->addWidget(form);
    form->show();
    // Closing goes by the form's current index, because earlier closes shift it; a form that is no
    // longer listed is ignored.
    connect(form, &THostedForm::CloseRequested, this, [this](THostedForm* closing) {
        const int at = IndexOf(closing);
        if (at >= 0)
            CloseHosted(at);
    });
    connect(form, &THostedForm::CaptionChanged, this, [this, form] {
        RefreshCaption();
        LabelHostButton(*FButtons[IndexOf(form)], *form);
    });

    // Buttons sit on the inner strip at pitch 78 and width 69: index 3 starts at x 234, leaving 9
    // pixels before the next one.
    auto* button = new TDCBImgButton(ToolbarInnerHostPanel);
    button->setObjectName(QString("HostButton%1").arg(index));
    StyleToolbarButton(*button);
    button->setCheckable(true);
    LabelHostButton(*button, *form);
    button->setGeometry(ToolbarButtonLeft(index), 2, ToolbarButtonWidth, ToolbarButtonHeight);
    button->show();
    // The index is looked up at click time rather than captured, because closing earlier windows
    // moves this button down the list.
    connect(button, &TDCBImgButton::clicked, this, [this, button] { ActivateHosted(static_cast<int>(FButtons.indexOf(button))); });
    FButtons.append(button);
    // The strip is resized before activation, so the new button counts when the scroll position is
    // clamped.
    UpdateToolbar();
    ActivateHosted(index);
    return index;
}

// A window may be renamed after it is hosted (a replay names its file); its button follows,
// cut in the middle to the button's width, so replays of different files still differ, with
// the whole name in the tip.
void TMainForm::LabelHostButton(TDCBImgButton& button, const THostedForm& form)
{
    const QString title = form.windowTitle();
    // The tip holds the whole last title, so an unchanged title skips the eliding; CaptionChanged
    // can fire on every simulation time step.
    if (button.toolTip() == "Switch to " + title)
        return;
    // Elided to 61 pixels, 8 less than the button width.
    button.setText(button.fontMetrics().elidedText(title, Qt::ElideMiddle, ToolbarButtonWidth - 8));
    button.setToolTip("Switch to " + title);
    button.setStatusTip("Switch to " + title);
}

TDCBImgButton* TMainForm::ToolbarButton(int index) const
{
    // Null for any index outside the button list.
    return index >= 0 && index < FButtons.size() ? FButtons[index] : nullptr;
}

void TMainForm::ActivateHosted(int index)
{
    if (index < 0 || index >= FHosted.size())
        return;
    // Only a different simulation that is still listed gets paused; reactivating the same window
    // leaves it running.
    if (FActiveIndex >= 0 && FActiveIndex < FHosted.size() && FActiveIndex != index &&
        FHosted[FActiveIndex]->Kind() == THostedKind::Simulation)
        FHosted[FActiveIndex]->SetActive(false);
    FActiveIndex = index;
    THostedForm* form = FHosted[index];
    HostingLayout->setCurrentWidget(form);
    form->raise();
    if (form->Kind() == THostedKind::Simulation)
        form->SetActive(true);
    // Exactly one host button ends up checked: the active one.
    for (int i = 0; i < FButtons.size(); ++i)
        FButtons[i]->setChecked(i == index);
    RefreshCaption();
}

void TMainForm::CloseHosted(int index)
{
    if (index < 0 || index >= FHosted.size())
        return;
    const int countBefore = static_cast<int>(FHosted.size());
    // After the button is removed, the rest are moved onto their new pitch positions and renamed,
    // so each name again ends in its index.
    delete FButtons.takeAt(index);
    for (int i = 0; i < FButtons.size(); ++i) {
        FButtons[i]->move(ToolbarButtonLeft(i), FButtons[i]->y());
        FButtons[i]->setObjectName(QString("HostButton%1").arg(i));
    }
    THostedForm* form = FHosted.takeAt(index);
    // Taken out of the stack before deletion; the remaining windows keep their order.
    HostingLayout->removeWidget(form);
    delete form;
    // Reset before activation, because the old index may now name another window or none, and
    // ActivateHosted would otherwise pause that one.
    FActiveIndex = -1;
    // With 3 windows, closing index 2 activates index 1; closing the only window shows the logo
    // area.
    const int next = ActiveIndexAfterClose(index, countBefore);
    if (next >= 0) {
        ActivateHosted(next);
    } else {
        HostingLayout->setCurrentWidget(LogoArea);
        RefreshCaption();
    }
    UpdateToolbar();
    // The cycle count text is refreshed here and at startup, not on each increment.
    UpdateCycleCountLabel();
}

void TMainForm::UpdateToolbar()
{
    // With no buttons the width is -5, raised to 0.
    const int inner = std::max(ToolbarWidth(static_cast<int>(FButtons.size())), 0);
    const int outer = ToolbarOuterHostPanel->width();
    ToolbarInnerHostPanel->resize(inner, ToolbarOuterHostPanel->height());
    const bool scrolling = ToolbarNeedsScrolling(inner, outer);
    ToolbarScrollLeftBtn->setVisible(scrolling);
    ToolbarScrollRightBtn->setVisible(scrolling);
    // Keep the buttons in view after the toolbar shrank or grew.
    const int left = ScrolledToolbarLeft(ToolbarInnerHostPanel->x() + ToolbarScrollStep, false, inner, outer);
    // When everything fits, the strip is pinned to the start.
    ToolbarInnerHostPanel->move(scrolling ? left : 0, 0);
}

void TMainForm::ToolbarScrollTimerTimer()
{
    // Each tick moves the strip 30 pixels in the held direction, stopping at either end.
    const int left = ScrolledToolbarLeft(ToolbarInnerHostPanel->x(), FScrollTowardsStart, ToolbarInnerHostPanel->width(),
                                         ToolbarOuterHostPanel->width());
    ToolbarInnerHostPanel->move(left, 0);
}

void TMainForm::ShowStatus(const QString& text)
{
    StatusBarLabel->setText(text);
    // Restarting the timer gives each new text its own full time: 20 characters stay 860 ms.
    StatusLineClearTimer->start(StatusClearIntervalMs(text.size()));
}

void TMainForm::RefreshCaption()
{
    // Falls back to the bare caption when no window is active or the index is out of range.
    if (FActiveIndex < 0 || FActiveIndex >= FHosted.size())
        setWindowTitle(QString::fromStdString(MainCaption()));
    else
        setWindowTitle(QString::fromStdString(MainCaption(FHosted[FActiveIndex]->CaptionInfo())));
}

void TMainForm::UpdateCycleCountLabel()
{
    CycleCountLabel->setText(QString::fromStdString(FSettings.CycleCountText()));
}

void TMainForm::IncrementCycleCount()
{
    // Only the counter in the settings changes; the label shows it after the next window close.
    FSettings.CycleCount.Increment();
}

void TMainForm::StopAllSimulations()
{
    for (THostedForm* form : FHosted)
        if (form->Kind() == THostedKind::Simulation)
            form->Stop();
}

void TMainForm::RefreshOptionSetLists()
{
    for (THostedForm* form : FHosted)
        if (form->Kind() == THostedKind::Simulation)
            form->RefreshOptionSets();
}

void TMainForm::OptsButtonClick()
{
    // Simulations are stopped before the modal editor opens and reload their option set lists
    // after it closes.
    StopAllSimulations();
    management::ShowOptionSetEditor(this, FSettings.OptionSetDir, FSettings.DefaultOptionSet);
    RefreshOptionSetLists();
}

void TMainForm::SpeedButton1Click()
{
    StopAllSimulations();
    // Preferences open modally, after simulations are stopped.
    FPrefsForm->exec();
}

std::filesystem::path TMainForm::GenerateHelp()
{
    FTempInfoForm->ShowNow();
    // The local struct's destructor closes the info window whether help generation returns or
    // throws.
    struct TCloseInfo {
        QWidget* Form;
        ~TCloseInfo() { Form->close(); }
    } closeInfo{FTempInfoForm};
    // The generator runs hidden; its output lines are collected into a local list that nothing
    // reads, and its exit code goes back to GenerateHelpPages.
    GenerateHelpPages(FProgramDir, FDataFolder, FSettings.OptionSetDir, [](const std::filesystem::path& program, const std::string& arguments) {
        std::vector<std::string> output;
        return RunHidden(QString::fromStdString(program.string()), QString::fromStdString(arguments), output);
    });
    return HelpIndexPage(FDataFolder);
}

void TMainForm::HelpBtnClick()
{
    std::filesystem::path page;
    try {
        page = GenerateHelp();
    } catch (const std::exception& error) {
        // Any failure ends in a message box, and no browser opens.
        QMessageBox::critical(this, "Zandrel Workshop", QString::fromStdString(error.what()));
        return;
    }
    OpenInBrowser(QString::fromStdString(page.string()));
}

bool TMainForm::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        // Empty tips, which Qt sends when the pointer leaves a widget, are dropped so the text
        // stays until its timer clears it; every status-tip event is still marked handled.
        if (!tip.isEmpty())
            ShowStatus(tip);
        return true;
    }
    return QMainWindow::event(event);
}

// Function keys reach the active simulation wherever the focus is in this window;
// the toolbar follows the size of its panel.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Resizes of the outer panel re-fit the strip but are not consumed.
    if (watched == ToolbarOuterHostPanel && event->type() == QEvent::Resize)
        UpdateToolbar();
    if (event->type() != QEvent::KeyPress || FActiveIndex < 0 || FActiveIndex >= FHosted.size())
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // Only keys aimed at widgets inside this window are considered, not those of dialogs with
    // their own window.
    if (!target || target->window() != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Only F1 to F12 pass; all other keys go their normal way.
    if (key->key() < Qt::Key_F1 || key->key() > Qt::Key_F12)
        return false;
    THostedForm* active = FHosted[FActiveIndex];
    // A key is consumed only when the active window is a simulation that used it.
    return active->Kind() == THostedKind::Simulation && active->HandleFunctionKey(key);
}

void TMainForm::RestoreWindowPlace()
{
    // A width of -1 means no place was stored yet, so the current default place is stored instead.
    if (FSettings.Width == -1) {
        StoreWindowPlace();
        return;
    }
    // A maximized window leaves its stored normal place unused.
    if (FSettings.WindowState == 2) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    // A minimized window still gets its stored place, which it uses once restored.
    if (FSettings.WindowState == 1)
        setWindowState(Qt::WindowMinimized);
    move(FSettings.X, FSettings.Y);
    // Stored sizes below 200 by 150 are raised to that size.
    resize(std::max(FSettings.Width, 200), std::max(FSettings.Height, 150));
}

void TMainForm::StoreWindowPlace()
{
    // The normal geometry keeps the unmaximized place, so a maximized window restores to its
    // earlier size; geometry is used while that is invalid.
    const QRect place = normalGeometry().isValid() ? normalGeometry() : geometry();
    FSettings.X = place.x();
    FSettings.Y = place.y();
    FSettings.Width = place.width();
    FSettings.Height = place.height();
    // Stored as 2 for maximized, 1 for minimized and 0 for normal, as RestoreWindowPlace reads it.
    FSettings.WindowState = isMaximized() ? 2 : isMinimized() ? 1 : 0;
}

void TMainForm::SaveSettings()
{
    try {
        std::error_code error;
        // The error_code overload does not throw, so a folder that cannot be created only shows up
        // as a failure to save.
        std::filesystem::create_directories(FSettingsFile.parent_path(), error);
        FSettings.Save(FSettingsFile);
    } catch (const std::exception& error) {
        // Errors are printed rather than rethrown because the destructor calls this, and an
        // exception leaving a destructor ends the program.
        std::cerr << error.what() << '\n';
    }
}

void TMainForm::PlayClosingAnimation()
{
    // A white panel of 18 underscores covers the whole window.
    auto* panel = new QLabel(QString(ClosingCaptionLength, '_'), this);
    panel->setObjectName("ClosingPanel");
    panel->setAlignment(Qt::AlignCenter);
    panel->setStyleSheet("background: white; color: black;");
    QFont font = panel->font();
    font.setPointSize(14);
    panel->setFont(font);
    panel->setGeometry(rect());
    panel->show();
    // The timer is a child of the panel.
    auto* timer = new QTimer(panel);
    connect(timer, &QTimer::timeout, this, [this, panel, timer] {
        QString caption = panel->text();
        caption.chop(ClosingCharsPerStep);
        panel->setText(caption);
        // Steps continue until the caption is empty.
        if (!caption.isEmpty())
            return;
        timer->stop();
        // The flag lets the second close pass through closeEvent and be accepted.
        FClosingAnimationDone = true;
        close();
    });
    timer->start(ClosingStepMs);
}

bool TMainForm::HostedWindowsAgreeToClose()
{
    for (int i = 0; i < FHosted.size(); ++i) {
        if (!FHosted[i]->HasUnsavedWork())
            continue;
        // Each window with unsaved work is brought to the front before it asks; the first refusal
        // stops the loop, so later windows are not asked.
        ActivateHosted(i);
        if (!FHosted[i]->ConfirmClose())
            return false;
    }
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Second pass, after the animation: the close is accepted.
    if (FClosingAnimationDone) {
        event->accept();
        return;
    }
    // Every first close is refused; it only starts the checks and the animation.
    event->ignore();
    // While the animation runs, further close requests are ignored.
    if (findChild<QLabel*>("ClosingPanel"))
        return;
    if (!HostedWindowsAgreeToClose())
        return;
    // Tournaments are stopped only once every hosted window has agreed to quit.
    for (THostedForm* form : FHosted)
        if (form->Kind() == THostedKind::Tournament)
            form->Stop();
    PlayClosingAnimation();
}

} // namespace zandrel::workbench
