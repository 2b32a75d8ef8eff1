/*
 * The option set editor dialog. A combo box picks one entry of the list loaded from the folder,
 * and tabbed pages show that entry's title, description, language level, flags, timing switches
 * and numbers. Controls are built from the field tables and kept in name-keyed maps. FillControls
 * writes an entry into them, and CopyControls validates them and writes them back into the list.
 * ChangedFlag records user edits, ignoring those made while Filling is set, and decides whether
 * switching entries or copying asks to save. OK saves the whole list, while Load and Save move
 * only the shown entry to or from a chosen file.
 */
#include "management/OptionSetForm.h"

#include "management/FormSupport.h"
#include "management/NewOptionSetForm.h"
#include "management/OptionSetFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace zandrel::management {
namespace {

const QString WindowCaption = QStringLiteral("Configure OptionSets");
const QString OptionSetFilter = QStringLiteral("Zandrel OptionSet (*.zco)");
const char* const ResetQuestion = "Reset this OptionSet to default values\n\rAre you sure?";
const char* const SaveChangesQuestion = "This OptionSet was changed.\n\rSave changes?";
const QString HighlightedLevelStyle = QStringLiteral("font-weight: bold; color: #8b0000;");
const QString PlainLevelStyle = QStringLiteral("font-weight: normal; color: #7f9a84;");

// Every caller in this file passes a name from the numeric table, so the search finds an entry.
const TNumericField& FieldNamed(const std::string& controlName)
{
    const auto fields = NumericFields();
    return *std::find_if(fields.begin(), fields.end(),
                         [&](const TNumericField& field) { return controlName == field.ControlName; });
}

QString Caption(const char* controlName)
{
    return QString::fromLatin1(FieldNamed(controlName).Caption) + QStringLiteral(":");
}

// The switched value fields and the check boxes that switch them.
struct TSwitchedField {
    const char* Check;
    const char* Edit;
    const char* OffPanel;
};
// Each check here switches its value field against a grey OFF label. The check must appear in
// Flags and the edit in Numbers, or it would never be filled or read.
constexpr TSwitchedField SwitchedFields[] = {
    {"CheckEnableLifetime", "EditMaxLifetime", "LifetimeOffPanel"},
    {"CheckEnableElim", "EditElimTrigger", "ElimOffPanel"},
    {"CheckEnableTimeout", "EditTimeOut", "TimeoutOffPanel"},
};

// A framed pair of radio buttons of which one is checked.
QGroupBox* RadioPair(QWidget* page, const QString& title, QRadioButton* first, QRadioButton* second)
{
    auto* group = new QGroupBox(title, page);
    auto* layout = new QVBoxLayout(group);
    // The button group makes the two radios exclusive within this frame only, so the timing pair
    // and the NutCracker pair do not clear each other.
    auto* buttons = new QButtonGroup(group);
    for (QRadioButton* radio : {first, second}) {
        layout->addWidget(radio);
        buttons->addButton(radio);
    }
    return group;
}

} // namespace

TOptionSetForm::TOptionSetForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionSetForm"));
    setWindowTitle(WindowCaption);
    // The check boxes are made first because the simulation page and SwitchedValue look them up in
    // FlagChecks.
    for (const TFlagField& flag : FlagFields()) {
        auto* check = new QCheckBox(QString::fromLatin1(flag.Caption), this);
        check->setObjectName(QString::fromLatin1(flag.ControlName));
        WatchForChanges(check);
        FlagChecks[flag.ControlName] = check;
    }
    OptionSetCombo = new QComboBox(this);
    OptionSetCombo->setObjectName(QStringLiteral("OptionSetCombo"));
    // RebuildCombo, ShowEntry and ComboChange block this combo's signals while they set it, so
    // only a user's choice reaches ComboChange.
    connect(OptionSetCombo, &QComboBox::currentIndexChanged, this, &TOptionSetForm::ComboChange);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("PageControl"));
    Pages->addTab(BuildGeneralPage(), QStringLiteral("General"));
    // Kept so that CheckGridSize can switch back to this page.
    SimulationPage = BuildSimulationPage();
    Pages->addTab(SimulationPage, QStringLiteral("Simulation Options"));
    Pages->addTab(BuildTimingPage(), QStringLiteral("Instruction Timing"));

    auto* resetBtn = NamedButton(this, "ResetBtn", QStringLiteral("Reset this OptionSet to &default"));
    auto* loadBtn = NamedButton(this, "LoadBtn", QStringLiteral("Load"));
    auto* saveBtn = NamedButton(this, "SaveBtn", QStringLiteral("Save"));
    auto* copyNewBtn = NamedButton(this, "CopyNewBtn", QStringLiteral("--> copy to &new OptionSet"));
    connect(resetBtn, &QPushButton::clicked, this, &TOptionSetForm::ResetBtnClick);
    connect(loadBtn, &QPushButton::clicked, this, &TOptionSetForm::LoadBtnClick);
    connect(saveBtn, &QPushButton::clicked, this, &TOptionSetForm::SaveBtnClick);
    connect(copyNewBtn, &QPushButton::clicked, this, &TOptionSetForm::CopyNewBtnClick);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("OptionSet:"), this));
    top->addWidget(OptionSetCombo, 1);
    top->addWidget(copyNewBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Pages, 1);
    layout->addLayout(DialogButtonRow(this, {resetBtn, loadBtn, saveBtn}));
}

QWidget* TOptionSetForm::BuildGeneralPage()
{
    auto* page = new QWidget;
    EditTitle = new QLineEdit(page);
    EditTitle->setObjectName(QStringLiteral("EditTitle"));
    EditSubtitle = new QLineEdit(page);
    EditSubtitle->setObjectName(QStringLiteral("EditSubtitle"));
    MemoDesc = new QPlainTextEdit(page);
    MemoDesc->setObjectName(QStringLiteral("MemoDesc"));
    MemoDesc->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for about twelve lines, slightly more than the ten description lines allowed.
    MemoDesc->setMaximumHeight(MemoDesc->fontMetrics().lineSpacing() * 12);
    LSBar = new QSlider(Qt::Horizontal, page);
    LSBar->setObjectName(QStringLiteral("LSBar"));
    LSBar->setRange(0, 2);
    LSBar->setPageStep(1);
    LSBar->setTickPosition(QSlider::TicksBelow);
    // Moving the slider restyles the labels at once; the level reaches the option set only in
    // CopyControls.
    connect(LSBar, &QSlider::valueChanged, this, &TOptionSetForm::UpdateLanguageLabels);
    for (QWidget* control : std::initializer_list<QWidget*>{EditTitle, EditSubtitle, MemoDesc, LSBar})
        WatchForChanges(control);
    auto* levels = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        LevelLabels[i] = new QLabel(QString::fromLatin1(LanguageLevelNames[i]), page);
        LevelLabels[i]->setObjectName(QStringLiteral("LSLabel%1").arg(i));
        LevelLabels[i]->setAlignment(i == 0 ? Qt::AlignLeft : i == 1 ? Qt::AlignHCenter : Qt::AlignRight);
        levels->addWidget(LevelLabels[i], 1);
    }
    auto* layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("Title:"), EditTitle);
    layout->addRow(QStringLiteral("Sub-title:"), EditSubtitle);
    layout->addRow(QStringLiteral("Description:"), MemoDesc);
    layout->addRow(QStringLiteral("Language level:"), LSBar);
    layout->addRow(QString(), levels);
    return page;
}

QWidget* TOptionSetForm::BuildSimulationPage()
{
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    EditFields = NumberEdit("EditFields");
    // The grid size edit and the three limited edits are filtered, so eventFilter sees them lose
    // the focus.
    EditFields->installEventFilter(this);
    layout->addRow(Caption("EditFields"), EditFields);
    layout->addRow(FlagChecks["CheckFirstMobile"]);
    layout->addRow(FlagChecks["CheckChameleon"]);
    for (const TSwitchedField& switched : SwitchedFields)
        layout->addRow(FlagChecks[switched.Check], SwitchedValue(switched.Check, switched.Edit, switched.OffPanel));
    for (const char* name : {"EditMaxGen", "EditMaxTasks", "EditMaxMyBots", "EditMinID", "EditMaxID"}) {
        QLineEdit* edit = NumberEdit(name);
        if (IsLimitedField(name))
            edit->installEventFilter(this);
        layout->addRow(Caption(name), edit);
    }
    return page;
}

QWidget* TOptionSetForm::BuildTimingPage()
{
    auto* page = new QWidget;
    // The radios start as children of the dialog; RadioPair's layout moves them into their frame.
    NoFATRb = Radio("NoFATRb", QStringLiteral("Static (anti-FAT)"));
    FATRb = Radio("FATRb", QStringLiteral("Simple"));
    NutCrackerRb = Radio("NutCrackerRb", QStringLiteral("On: queued instructions are checked when they fall due"));
    NoNutCrackerRb = Radio("NoNutCrackerRb", QStringLiteral("Off"));
    auto* limits = new QFormLayout;
    // Limits fields sit beside the radio frames, and the other timing fields go to the sub-pages
    // built by BuildDurationPage.
    for (const TNumericField& field : NumericFields())
        if (field.Page == TOptionPage::Limits)
            limits->addRow(Caption(field.ControlName), NumberEdit(field.ControlName));
    auto* durations = new QTabWidget(page);
    durations->setObjectName(QStringLiteral("TimingPages"));
    durations->addTab(BuildDurationPage(TOptionPage::Original), QStringLiteral("Original instructions"));
    durations->addTab(BuildDurationPage(TOptionPage::Extended), QStringLiteral("Extended"));
    durations->addTab(BuildDurationPage(TOptionPage::Multitasking), QStringLiteral("Multitasking"));
    auto* switches = new QVBoxLayout;
    switches->addWidget(RadioPair(page, QStringLiteral("Timing model"), NoFATRb, FATRb));
    switches->addWidget(RadioPair(page, QStringLiteral("NutCracker"), NutCrackerRb, NoNutCrackerRb));
    auto* upper = new QHBoxLayout;
    upper->addLayout(switches);
    upper->addLayout(limits);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(upper);
    layout->addWidget(durations, 1);
    return page;
}

QWidget* TOptionSetForm::BuildDurationPage(TOptionPage durationPage)
{
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    int index = 0;
    constexpr int RowsPerColumn = 10;
    for (const TNumericField& field : NumericFields()) {
        if (field.Page != durationPage)
            continue;
        // Fields flow down columns of ten, each using a label column and an edit column. The 19th
        // Original field (index 18) lands in row 8, columns 2 and 3.
        const int row = index % RowsPerColumn, column = 2 * (index / RowsPerColumn);
        layout->addWidget(new QLabel(Caption(field.ControlName), page), row, column);
        layout->addWidget(NumberEdit(field.ControlName), row, column + 1);
        ++index;
    }
    // The stretch row keeps short pages, such as Multitasking with five fields, packed at the top.
    layout->setRowStretch(RowsPerColumn, 1);
    return page;
}

QLineEdit* TOptionSetForm::NumberEdit(const char* controlName)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(controlName));
    AcceptDigitsOnly(edit);
    edit->setMinimumWidth(90);
    edit->setMaximumWidth(110);
    WatchForChanges(edit);
    // FillControls, CopyControls and the read callback find the edit by control name through this
    // map.
    NumberEdits[controlName] = edit;
    return edit;
}

QWidget* TOptionSetForm::SwitchedValue(const char* checkName, const char* editName, const char* offPanelName)
{
    // Page 0 is the edit and page 1 is the OFF label; UpdateOffPanels picks one from the check's
    // state.
    auto* stack = new QStackedWidget(this);
    stack->addWidget(NumberEdit(editName));
    auto* off = new QLabel(QStringLiteral("OFF"), stack);
    off->setObjectName(QString::fromLatin1(offPanelName));
    off->setAlignment(Qt::AlignCenter);
    off->setAutoFillBackground(true);
    off->setStyleSheet(QStringLiteral("background: #c0c0c0; color: #404040; font-weight: bold;"));
    stack->addWidget(off);
    stack->setMinimumWidth(90);
    stack->setMaximumWidth(110);
    // Keyed by the check's name, which UpdateOffPanels uses to find the check.
    OffStacks[checkName] = stack;
    connect(FlagChecks[checkName], &QCheckBox::toggled, this, &TOptionSetForm::UpdateOffPanels);
    return stack;
}

QRadioButton* TOptionSetForm::Radio(const char* name, const QString& text)
{
    auto* radio = new QRadioButton(text, this);
    radio->setObjectName(QString::fromLatin1(name));
    WatchForChanges(radio);
    return radio;
}

void TOptionSetForm::WatchForChanges(QWidget* control)
{
    // Programmatic filling sets Filling, so only user actions mark the set changed.
    const auto changed = [this] {
        if (!Filling)
            ChangedFlag = true;
    };
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        connect(edit, &QLineEdit::textEdited, this, changed);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        connect(memo, &QPlainTextEdit::textChanged, this, changed);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        connect(button, &QAbstractButton::toggled, this, changed);
    else if (auto* slider = qobject_cast<QSlider*>(control))
        connect(slider, &QSlider::valueChanged, this, changed);
}

void TOptionSetForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens on show, after ShowOptionSetEditor has set the folder and start title.
    LoadList();
}

void TOptionSetForm::LoadList()
{
    List = LoadOptionSetList(Folder);
    RebuildCombo();
    // Starts on the entry that IndexOfTitle finds for StartTitle.
    ShowEntry(static_cast<int>(IndexOfTitle(List, StartTitle)));
}

void TOptionSetForm::RebuildCombo()
{
    const QSignalBlocker blocker(OptionSetCombo);
    OptionSetCombo->clear();
    for (const TOptionSetEntry& entry : List)
        OptionSetCombo->addItem(FromCp1252(entry.Options.ListText()));
}

void TOptionSetForm::ShowEntry(int index)
{
    // Shown is set first, because CopyControls and the buttons index List by it.
    Shown = index;
    {
        const QSignalBlocker blocker(OptionSetCombo);
        OptionSetCombo->setCurrentIndex(index);
    }
    FillControls(List[static_cast<size_t>(index)].Options);
    // Cleared last, so a freshly shown entry counts as unchanged.
    ChangedFlag = false;
}

void TOptionSetForm::FillControls(const TOptionSet& options)
{
    // The explicit updates after Filling is cleared cover the case where setChecked and setValue
    // leave the state as it was and so emit nothing.
    Filling = true;
    EditTitle->setText(FromCp1252(options.OptSetTitle));
    EditSubtitle->setText(FromCp1252(options.OptSetSubTitle));
    // Trailing empty slots are dropped before joining, so the memo does not end in blank lines.
    MemoDesc->setPlainText(LinesToText(DescriptionLines(options)));
    for (const TNumericField& field : NumericFields())
        NumberEdits[field.ControlName]->setText(QString::number(options.*field.Member));
    for (const TFlagField& flag : FlagFields())
        FlagChecks[flag.ControlName]->setChecked(options.*flag.Member);
    (options.StaticTiming ? NoFATRb : FATRb)->setChecked(true);
    (options.NutCracker ? NutCrackerRb : NoNutCrackerRb)->setChecked(true);
    LSBar->setValue(LanguageLevel(options));
    Filling = false;
    UpdateOffPanels();
    UpdateLanguageLabels();
}

bool TOptionSetForm::CopyControls()
{
    // Everything is read into a copy, and the list entry is overwritten only after the numbers and
    // the description pass. A refusal leaves the entry as it was and keeps the controls showing
    // the refused text.
    TOptionSet& shown = List[static_cast<size_t>(Shown)].Options;
    TOptionSet read = shown;
    std::optional<std::string> refused = ReadNumericFields(
        read, [this](const char* name) { return NumberEdits[name]->text().toStdString(); });
    if (!refused)
        refused = SetDescriptionLines(read, TextToLines(MemoDesc->toPlainText()));
    if (refused) {
        ShowMessage(this, WindowCaption, *refused);
        return false;
    }
    read.OptSetTitle = ToCp1252(EditTitle->text());
    read.OptSetSubTitle = ToCp1252(EditSubtitle->text());
    for (const TFlagField& flag : FlagFields())
        read.*flag.Member = FlagChecks[flag.ControlName]->isChecked();
    read.StaticTiming = NoFATRb->isChecked();
    read.NutCracker = NutCrackerRb->isChecked();
    SetLanguageLevel(read, LSBar->value());
    shown = read;
    // Refreshed because the title or sub-title may have changed.
    OptionSetCombo->setItemText(Shown, FromCp1252(shown.ListText()));
    return true;
}

bool TOptionSetForm::SaveAll()
{
    if (!CopyControls())
        return false;
    try {
        // A thrown std::exception is shown and leaves ChangedFlag set, so accept keeps the dialog
        // open.
        SaveOptionSetList(List);
    } catch (const std::exception& error) {
        ShowMessage(this, WindowCaption, error.what());
        return false;
    }
    ChangedFlag = false;
    return true;
}

bool TOptionSetForm::AskSaveChanges()
{
    // Returns true when nothing changed or the user declines. It returns false only when the
    // controls are refused or saving fails, and callers then keep their state.
    if (!ChangedFlag || !AskYesNo(this, WindowCaption, SaveChangesQuestion))
        return true;
    return SaveAll();
}

void TOptionSetForm::UpdateOffPanels()
{
    for (const auto& [check, stack] : OffStacks)
        stack->setCurrentIndex(FlagChecks[check]->isChecked() ? 0 : 1);
}

void TOptionSetForm::UpdateLanguageLabels()
{
    for (int i = 0; i < 3; ++i)
        LevelLabels[i]->setStyleSheet(LanguageLabelHighlighted(i, LSBar->value()) ? HighlightedLevelStyle
                                                                                   : PlainLevelStyle);
}

bool TOptionSetForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only a move to another control of this window leaves the field; a window
        // that merely loses the focus (a message box, another program) does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QDialog::eventFilter(watched, event);
        // Queued so the check runs after this focus-out event has been handled, outside the event
        // filter.
        if (watched == EditFields)
            QMetaObject::invokeMethod(this, &TOptionSetForm::CheckGridSize, Qt::QueuedConnection);
        else if (auto* edit = qobject_cast<QLineEdit*>(watched))
            edit->setText(FromCp1252(LimitedText(ToCp1252(edit->text()))));
    }
    // The event is never swallowed, so the edit still loses the focus normally.
    return QDialog::eventFilter(watched, event);
}

void TOptionSetForm::CheckGridSize()
{
    // ReportingGridSize stops a second report while the message box is open.
    if (!isVisible() || ReportingGridSize || GridSizeAllowed(EditFields->text().toStdString()))
        return;
    ReportingGridSize = true;
    Pages->setCurrentWidget(SimulationPage);
    // The focus goes to the field before and after the message, so the user returns to the refused
    // value.
    EditFields->setFocus();
    ShowMessage(this, WindowCaption, GridSizeMessage);
    EditFields->setFocus();
    ReportingGridSize = false;
}

void TOptionSetForm::ComboChange(int index)
{
    // Clearing the combo gives -1; picking the shown entry again needs nothing.
    if (index < 0 || index == Shown)
        return;
    // If the controls are refused or saving fails, the combo is put back silently and the current
    // entry stays.
    if (!AskSaveChanges()) {
        const QSignalBlocker blocker(OptionSetCombo);
        OptionSetCombo->setCurrentIndex(Shown);
        return;
    }
    ShowEntry(index);
}

void TOptionSetForm::ResetBtnClick()
{
    if (!AskYesNo(this, WindowCaption, ResetQuestion))
        return;
    // The list entry itself is reset, not only the controls, and it counts as changed, so leaving
    // it asks to save.
    List[static_cast<size_t>(Shown)].Options.SetDefaults();
    FillControls(List[static_cast<size_t>(Shown)].Options);
    ChangedFlag = true;
}

void TOptionSetForm::LoadShownFrom(const std::filesystem::path& file)
{
    // Overwrites the shown entry in memory and marks it changed.
    List[static_cast<size_t>(Shown)].Options.LoadFromFile(file);
    FillControls(List[static_cast<size_t>(Shown)].Options);
    ChangedFlag = true;
}

void TOptionSetForm::SaveShownTo(const std::filesystem::path& file)
{
    // The controls are copied first so the file gets what is shown, and a refused field saves
    // nothing. ChangedFlag is not cleared because the list itself is not saved.
    if (!CopyControls())
        return;
    try {
        List[static_cast<size_t>(Shown)].Options.SaveToFile(file);
    } catch (const std::exception& error) {
        ShowMessage(this, WindowCaption, error.what());
    }
}

void TOptionSetForm::LoadBtnClick()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Load"), PathText(Folder), OptionSetFilter);
    // A cancelled file dialog returns empty text, and nothing is loaded.
    if (!file.isEmpty())
        LoadShownFrom(TextPath(file));
}

void TOptionSetForm::SaveBtnClick()
{
    const QString file = ChooseSaveFile(this, QStringLiteral("Save"), Folder, OptionSetFilter, QStringLiteral(".zco"));
    if (!file.isEmpty())
        SaveShownTo(TextPath(file));
}

void TOptionSetForm::CopyNewBtnClick()
{
    // If the user declines to save, the copy comes from the entry as last stored, without the
    // unsaved edits in the controls.
    if (!AskSaveChanges())
        return;
    // Only the copy, not the list entry, receives the new title and description.
    TOptionSet copy = List[static_cast<size_t>(Shown)].Options;
    TNewOptionSetForm dialog(Folder, copy, this);
    dialog.exec();
    if (dialog.Cancelled())
        return;
    // Reloaded so the list includes the new file; list changes that were not saved are dropped.
    List = LoadOptionSetList(Folder);
    RebuildCombo();
    // Shows the new file's entry, or the first entry if its path is not found in the reloaded
    // list.
    ShowEntry(static_cast<int>(IndexOfPath(List, dialog.SavedPath()).value_or(0)));
}

void TOptionSetForm::accept()
{
    // Closes only when the shown controls pass and the list is saved; otherwise the dialog stays
    // open after the message.
    if (SaveAll())
        QDialog::accept();
}

int ShowOptionSetEditor(QWidget* parent, const std::filesystem::path& optionSetDir, const std::string& startTitle)
{
    TOptionSetForm form(parent);
    form.SetOptionSetFolder(optionSetDir);
    form.SetStartTitle(startTitle);
    // Returns exec's result: Accepted only after a successful OK.
    return form.exec();
}

} // namespace zandrel::management
