/*
 * A program editor window: a highlighted text edit above a message log, with a toolbar for file,
 * clipboard, compile, go-to and font commands. File commands pass through ConfirmDiscard, which
 * asks about unsaved changes and may save first; saving writes CRLF lines atomically and clears
 * the document's modified flag. Compiling and filling the go-to menu both write the current text
 * to a private temporary file, because the assembler reads from files, and errors land in the
 * message log. Auto-indent is split in two: the key filter records the indent of the line on which
 * Enter is pressed, and the row-change handler inserts it on the new line.
 */
#include "workbench/editor/EditForm.h"

#include "core/Errors.h"
#include "core/FileIo.h"
#include "core/Random.h"
#include "engine/RoboSim.h"
#include "management/ChooseTemplateForm.h"
#include "management/FormSupport.h"
#include "workbench/editor/EditorTexts.h"
#include "workbench/widgets/EventMemo.h"
#include "workbench/editor/GoToLineForm.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/editor/MessageLog.h"
#include "workbench/editor/ZrbHighlighter.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zandrel::workbench {
namespace {

constexpr const char* ProgramFilter = "Zandrel program (*.zrb);;Textfile (*.txt)";
constexpr const char* SansFont = "MS Sans Serif";
constexpr const char* MonoFont = "Courier New";
// Only measured, never shown: StepFontSize compares its width before and after a size change.
constexpr const char* FontSample = "Dies ist ein Test-Text";
// Font sizes never step below this.
constexpr int SmallestFontSize = 6;
// The settings' default font and size, and the size that reads well on today's screens.
constexpr int ClassicFontSize = 8;
constexpr int ReadableFontSize = 10;

// The text in a temporary file of its own, removed when this goes out of scope: the
// assembler reads programs from files, and editors must not share one.
class TAssemblyFile {
public:
    // Each line is written with a CRLF ending. A failed open or a short write throws
    // runtime_error. The file is closed so the assembler can open it by name, and QTemporaryFile
    // removes it when this object is destroyed.
    explicit TAssemblyFile(const std::vector<std::string>& lines)
        : File(QDir::tempPath() + QStringLiteral("/zandrel-edit-XXXXXX.zrb"))
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        if (!File.open() || File.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            throw std::runtime_error("Cannot create file " + File.fileName().toStdString());
        File.close();
    }
    std::string Name() const { return File.fileName().toStdString(); }

private:
    QTemporaryFile File;
};

// The player's font; while the settings still hold the classic default, which names a
// font this system may lack at a size too small for today's screens, the system's fixed
// font at a readable size.
QFont StartFont(const std::string& name, int size)
{
    // Only the exact classic pair is replaced; the system's fixed font keeps its own size when
    // that is already 10 or more.
    if (name == MonoFont && size == ClassicFontSize) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSize(std::max(fixed.pointSize(), ReadableFontSize));
        return fixed;
    }
    QFont font(QString::fromStdString(name));
    // A size of 0 or less keeps the font's default size.
    if (size > 0)
        font.setPointSize(size);
    // The style hint lets Qt choose a similar font when the named family is missing.
    font.setStyleHint(name == MonoFont ? QFont::TypeWriter : QFont::SansSerif);
    return font;
}

} // namespace

TEditForm::TEditForm(TInterpreterOptions& settings, QWidget* parent)
    : THostedForm(THostedKind::Editor, parent), Settings(settings), FFileName(NonameFile)
{
    setObjectName(QStringLiteral("EditForm"));
    EditMemo = new TEventMemo(this);
    EditMemo->setObjectName(QStringLiteral("EditMemo"));
    // The memo is filtered for Enter (auto-indent) and its viewport for mouse releases (caret
    // label).
    EditMemo->installEventFilter(this);
    EditMemo->viewport()->installEventFilter(this);
    Highlighter = new TZrbHighlighter(EditMemo->document());
    CompilerMsgMemo = new TMessageLog(this);
    CompilerMsgMemo->setObjectName(QStringLiteral("CompilerMsgMemo"));
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(EditMemo);
    Splitter1->addWidget(CompilerMsgMemo);
    // The editor gets four parts of the height for each part the message log gets.
    Splitter1->setStretchFactor(0, 4);
    Splitter1->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // CreateToolbar must run before the font buttons are checked below, since it creates them.
    layout->addWidget(CreateToolbar());
    layout->addWidget(Splitter1, 1);
    CreateGoMenu();

    connect(EditMemo, &TEventMemo::OnRowChange, this, [this] { RowChanged(); });
    connect(EditMemo, &TEventMemo::OnColChange, this, [this] { ShowCaretPosition(); });

    EditMemo->setFont(StartFont(Settings.FontName, Settings.FontSize));
    // The buttons show whether the font actually obtained is fixed-pitch, which may differ from
    // the name requested.
    const bool fixedPitch = QFontInfo(EditMemo->font()).fixedPitch();
    SpeedButton30->setChecked(fixedPitch);
    SpeedButton29->setChecked(!fixedPitch);
    // Cleared last, so building the window never counts as an unsaved change.
    EditMemo->document()->setModified(false);
}

// The bar must already have a layout, since the button is appended to it.
QToolButton* TEditForm::AddButton(QWidget* bar, const char* name, const QString& hint, const QString& text)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setText(text);
    button->setAutoRaise(true);
    bar->layout()->addWidget(button);
    return button;
}

QWidget* TEditForm::CreateToolbar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    connect(AddButton(bar, "SpeedButton18", "New file", "New"), &QToolButton::clicked, this, [this] { NewFile(false); });
    connect(AddButton(bar, "OpenBtn", "Open file", "Open"), &QToolButton::clicked, this, &TEditForm::OpenBtnClick);
    connect(AddButton(bar, "SpeedButton20", "Save file", "Save"), &QToolButton::clicked, this, &TEditForm::Save);
    connect(AddButton(bar, "SpeedButton1", "Save file as ...", "Save as"), &QToolButton::clicked, this,
            &TEditForm::SaveAs);
    connect(AddButton(bar, "SpeedButton21", "Cut", "Cut"), &QToolButton::clicked, this, [this] { EditMemo->cut(); });
    connect(AddButton(bar, "SpeedButton22", "Copy", "Copy"), &QToolButton::clicked, this, [this] { EditMemo->copy(); });
    connect(AddButton(bar, "SpeedButton23", "Paste", "Paste"), &QToolButton::clicked, this,
            [this] { EditMemo->paste(); });
    connect(AddButton(bar, "SpeedButton24", "Compile program", "Compile"), &QToolButton::clicked, this,
            &TEditForm::Compile);
    SpeedButton2 = AddButton(bar, "SpeedButton2", "Go to ...", "Go to");
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { GoMenu->popup(SpeedButton2->mapToGlobal(QPoint(0, SpeedButton2->height()))); });
    SpeedButton29 = AddButton(bar, "SpeedButton29", "Proportional font", "Abc");
    SpeedButton30 = AddButton(bar, "SpeedButton30", "Mono-spaced font", "Mono");
    for (QToolButton* fontButton : {SpeedButton29, SpeedButton30}) {
        // Auto-exclusive: checking one font button unchecks the other.
        fontButton->setCheckable(true);
        fontButton->setAutoExclusive(true);
    }
    connect(SpeedButton29, &QToolButton::clicked, this, [this] { SetFontName(SansFont); });
    connect(SpeedButton30, &QToolButton::clicked, this, [this] { SetFontName(MonoFont); });
    connect(AddButton(bar, "SpeedButton31", "Bigger font", "A+"), &QToolButton::clicked, this,
            [this] { StepFontSize(1); });
    connect(AddButton(bar, "SpeedButton32", "Smaller font", "A-"), &QToolButton::clicked, this,
            [this] { StepFontSize(-1); });
    row->addStretch(1);
    CursPosLabel = new QLabel(QStringLiteral("1 : 1"), bar);
    CursPosLabel->setObjectName(QStringLiteral("CursPosLabel"));
    CursPosLabel->setToolTip(QStringLiteral("Cursor position (Line : Column)"));
    CursPosLabel->setMinimumWidth(80);
    row->addWidget(CursPosLabel);
    // Queued: closing frees the window, which must not happen inside the button's click.
    connect(AddButton(bar, "SpeedButton26", "Hasta la vista, baby!", "Close"), &QToolButton::clicked, this,
            &QWidget::close, Qt::QueuedConnection);
    return bar;
}

void TEditForm::CreateGoMenu()
{
    GoMenu = new QMenu(this);
    GoMenu->setObjectName(QStringLiteral("GoMenu"));
    const auto submenu = [this](const char* name, const QString& title) {
        QMenu* menu = GoMenu->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    BanksByNItem = submenu("BanksByNItem", QStringLiteral("Banks (by number)"));
    BanksByAItem = submenu("BanksByAItem", QStringLiteral("Banks (alphabetically)"));
    LabelsItem = submenu("LabelsItem", QStringLiteral("Labels"));
    Definedeclarations1 = submenu("Definedeclarations1", QStringLiteral("Defines"));
    GoMenu->addSeparator();
    // Each command is added to the form as well, so with this shortcut context F10 to F12 work
    // while focus is in the editor and the menu is closed.
    const auto command = [this](const char* name, const QString& title, Qt::Key key, auto action) {
        QAction* item = GoMenu->addAction(title, this, action);
        item->setObjectName(QString::fromLatin1(name));
        item->setShortcut(key);
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(item); // the keys work while the menu is closed
    };
    command("Linenumber1", QStringLiteral("Line number ..."), Qt::Key_F10, [this] { GoToLineNumber(); });
    command("Top1", QStringLiteral("Top of program"), Qt::Key_F11, [this] { GoToLine(1, false); });
    command("Endofprogram1", QStringLiteral("End of program"), Qt::Key_F12,
            [this] { GoToLine(EditMemo->document()->blockCount(), false); });
    // The submenus are rebuilt each time the menu opens, so they match the current text, saved or
    // not.
    connect(GoMenu, &QMenu::aboutToShow, this, &TEditForm::FillGoMenu);
}

THostedCaptionInfo TEditForm::CaptionInfo() const
{
    THostedCaptionInfo info = THostedForm::CaptionInfo();
    info.ProgramFile = FFileName;
    return info;
}

std::vector<std::string> TEditForm::TextLines() const
{
    return management::TextToLines(EditMemo->toPlainText());
}

void TEditForm::SetFileName(const std::string& fileName)
{
    // The callback runs before CaptionChanged is emitted.
    FFileName = fileName;
    if (OnFileNameChange)
        OnFileNameChange();
    emit CaptionChanged();
}

// Returns whether the caller may go on. Unmodified text gives true; Cancel gives false; No gives
// true; Yes gives true when Save succeeds, and when it fails the result is false with a Cancel
// button present and true without one.
bool TEditForm::ConfirmDiscard(const QString& question, bool withCancel)
{
    if (!EditMemo->document()->isModified())
        return true;
    const auto buttons = withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                    : QMessageBox::Yes | QMessageBox::No;
    const auto answer = QMessageBox::warning(this, windowTitle(), question, buttons);
    if (answer == QMessageBox::Cancel)
        return false;
    // A save that fails or is cancelled keeps the text, as Cancel does.
    return answer != QMessageBox::Yes || Save() || !withCancel;
}

void TEditForm::NewFile(bool byMainWindow)
{
    if (!ConfirmDiscard(QStringLiteral("Save changes?"), true))
        return;
    std::vector<std::string> lines;
    // Toolbar requests always show the template chooser; main-window requests show it only while
    // the setting asks for it, and otherwise start from an empty text.
    if (!byMainWindow || Settings.NewEditorOpensTemplateDlg) {
        management::TChooseTemplateForm chooser(this);
        chooser.SetTemplatesFolder(Settings.TemplatesDir);
        chooser.SetTargetLines(&lines);
        chooser.SetOpensWithEachEditor(Settings.NewEditorOpensTemplateDlg);
        chooser.exec();
        // The chooser's "opens with each editor" choice is saved even when the chooser is
        // cancelled.
        Settings.NewEditorOpensTemplateDlg = chooser.OpensWithEachEditor();
        if (!chooser.Result())
            return;
    }
    EditMemo->setPlainText(management::LinesToText(lines));
    // Text loaded from a template starts unmodified and unnamed.
    EditMemo->document()->setModified(false);
    EditMemo->GoToLine(0);
    CursPosLabel->setText(QStringLiteral("1 : 1"));
    SetFileName(NonameFile);
}

void TEditForm::OpenBtnClick()
{
    ConfirmDiscard(QStringLiteral("Save changes to this file?\n\r") + QString::fromStdString(FFileName), false);
    // The dialog starts in the robot root folder and accepts only existing files.
    QFileDialog dialog(this, QStringLiteral("Open"), QString::fromStdString(Settings.RobotRootDir),
                       QString::fromLatin1(ProgramFilter));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    LoadFromFile(dialog.selectedFiles().first().toStdString());
}

// ReadFileLines runs inside the try, so on failure the editor keeps its text; the error goes to
// the log and, if asked for, to *error.
bool TEditForm::LoadFromFile(const std::string& fileName, std::string* error)
{
    try {
        EditMemo->setPlainText(management::LinesToText(ReadFileLines(fileName, TFileKind::Source)));
    } catch (const std::exception& failure) {
        CompilerMsgMemo->AddReport({failure.what()});
        if (error)
            *error = failure.what();
        return false;
    }
    EditMemo->document()->setModified(false);
    EditMemo->GoToLine(0);
    SetFileName(fileName);
    CompilerMsgMemo->AddReport({"File loaded: " + fileName});
    return true;
}

bool TEditForm::WriteTo(const std::string& fileName)
{
    // Every line, the last one included, ends in CRLF.
    std::string bytes;
    for (const std::string& line : TextLines())
        bytes += line + "\r\n";
    // On failure the modified flag stays set, so the text still counts as unsaved.
    if (!WriteFileAtomically(fileName, bytes)) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString("Cannot create file " + fileName));
        return false;
    }
    EditMemo->document()->setModified(false);
    CompilerMsgMemo->AddReport({"File saved as " + fileName});
    return true;
}

bool TEditForm::Save()
{
    // An unnamed file goes through the Save as dialog.
    if (FFileName == NonameFile)
        return SaveAs();
    // The stored name gets the program extension before writing.
    FFileName = WithProgramExtension(FFileName).string();
    return WriteTo(FFileName);
}

bool TEditForm::SaveAs()
{
    QFileDialog dialog(this, QStringLiteral("Save as"), QString::fromStdString(Settings.RobotRootDir),
                       QString::fromLatin1(ProgramFilter));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog suggests the current file name without its folder.
    dialog.selectFile(QString::fromStdString(std::filesystem::path(FFileName).filename().string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const std::string chosen = WithProgramExtension(dialog.selectedFiles().first().toStdString()).string();
    if (!WriteTo(chosen))
        return false;
    // The name is set only when it changed, which avoids a redundant caption update.
    if (chosen != FFileName)
        SetFileName(chosen);
    return true;
}

void TEditForm::Compile()
{
    // A fresh random source and simulation each time, so nothing from an earlier compile carries
    // over; the temporary file is removed on leaving the try block, whether by success or by
    // exception.
    try {
        TRandom random;
        TRoboSim sim(random);
        const TAssemblyFile file(TextLines());
        sim.LoadProgram(file.Name());
        // A successful compile clears the mark from an earlier error.
        ShowErrorLine(0);
        CompilerMsgMemo->AddReport(CompiledReport());
    } catch (const EAssemblyErr& error) {
        CompilerMsgMemo->AddReport(AssemblyErrorReport(error));
        ShowErrorLine(error.Line);
        // Errors reported with no line number leave the cursor where it is.
        if (error.Line > 0)
            GoToLine(error.Line, true);
    } catch (const std::exception& error) {
        // A program that needs another option set or a newer language version.
        ShowErrorLine(0);
        CompilerMsgMemo->AddReport({error.what()});
    }
}

// The line of the last assembly error keeps a mark until the next compile.
void TEditForm::ShowErrorLine(int line)
{
    QList<QTextEdit::ExtraSelection> marks;
    // Line is 1-based; 0 or any line past the end clears all marks, since the list replaces the
    // editor's extra selections.
    if (line > 0 && line <= EditMemo->document()->blockCount()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(EditMemo->document()->findBlockByNumber(line - 1));
        mark.format.setBackground(QColor(0xFF, 0xD8, 0xD8));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    EditMemo->setExtraSelections(marks);
}

void TEditForm::FillTargetMenu(QMenu* menu, const std::vector<TGoToTarget>& targets)
{
    menu->clear();
    for (const TGoToTarget& target : targets)
        menu->addAction(management::FromCp1252(target.Caption), this,
                        [this, line = target.Line] { GoToLine(line, true); });
    menu->setEnabled(!targets.empty());
}

void TEditForm::FillGoMenu()
{
    const std::vector<std::string> lines = TextLines();
    // Defines come from the raw lines; labels and banks need the text read back as source, and if
    // that fails their three submenus end up empty and disabled, with a report in the log.
    FillTargetMenu(Definedeclarations1, DefineTargets(lines));
    TGoToTargets targets;
    try {
        const TAssemblyFile file(lines);
        targets = GoToTargetsOf(ReadFileLines(file.Name(), TFileKind::Source));
    } catch (const std::exception&) {
        CompilerMsgMemo->AddReport(GoToUnavailableReport());
    }
    FillTargetMenu(LabelsItem, targets.Labels);
    FillTargetMenu(BanksByNItem, targets.BanksByNumber);
    FillTargetMenu(BanksByAItem, targets.BanksAlphabetically);
}

void TEditForm::GoToLine(int line, bool select)
{
    const int last = EditMemo->document()->blockCount();
    // Clamped to 1..last, so any number the dialog returns is usable.
    const int target = std::clamp(line, 1, last);
    // Show a few lines around the target, not just the target at the window's edge.
    EditMemo->GoToLine(std::max(target - 7, 0));
    EditMemo->GoToLine(std::min(target + 4, last - 1));
    QTextCursor cursor(EditMemo->document()->findBlockByNumber(target - 1));
    if (select)
        cursor.movePosition(target < last ? QTextCursor::NextBlock : QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    EditMemo->setTextCursor(cursor);
    EditMemo->UpdatePosition();
    // The column always shows 1 because the cursor lands at the start of the line.
    CursPosLabel->setText(QString::number(target) + QStringLiteral(" : 1"));
}

void TEditForm::GoToLineNumber()
{
    TGoToLineForm form(this);
    if (form.exec() == QDialog::Accepted)
        GoToLine(form.Line(), false);
}

void TEditForm::ShowCaretPosition()
{
    CursPosLabel->setText(QString::fromStdString(CaretPositionText(EditMemo->Row(), EditMemo->Col())));
}

void TEditForm::RowChanged()
{
    // The indent is applied once, at the start of the new line, and the pending value is cleared
    // before the text is inserted.
    if (!PendingIndent.isEmpty()) {
        const QString indent = PendingIndent;
        PendingIndent.clear();
        QTextCursor cursor = EditMemo->textCursor();
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.insertText(indent);
        EditMemo->setTextCursor(cursor);
        EditMemo->UpdatePosition();
    }
    ShowCaretPosition();
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EditMemo && event->type() == QEvent::KeyPress && Settings.AutoIndent) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Taken from the line where Enter was pressed, before the key splits it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            PendingIndent = QString::fromStdString(
                LeadingBlanks(management::ToCp1252(EditMemo->textCursor().block().text())));
    }
    // Mouse clicks move the caret, so the position label is refreshed on release.
    if (watched == EditMemo->viewport() && event->type() == QEvent::MouseButtonRelease)
        ShowCaretPosition();
    // Events are always passed on, so the filter never swallows a key or click.
    return THostedForm::eventFilter(watched, event);
}

void TEditForm::ApplyFont(const QFont& font)
{
    // Setting a font lays out the text again and moves the scroll bars, so both positions are
    // saved and restored.
    const int scroll = EditMemo->verticalScrollBar()->value();
    const int hscroll = EditMemo->horizontalScrollBar()->value();
    EditMemo->setFont(font);
    EditMemo->verticalScrollBar()->setValue(scroll);
    EditMemo->horizontalScrollBar()->setValue(hscroll);
    // The family and size are stored in the shared settings, so later editors start with them.
    Settings.FontName = font.family().toStdString();
    Settings.FontSize = font.pointSize();
}

void TEditForm::SetFontName(const QString& name)
{
    QFont font = EditMemo->font();
    font.setFamily(name);
    font.setStyleHint(name == QLatin1String(MonoFont) ? QFont::TypeWriter : QFont::SansSerif);
    ApplyFont(font);
}

// Some sizes render alike; step on until the sample text changes its width.
void TEditForm::StepFontSize(int step)
{
    QFont font = EditMemo->font();
    const int widthBefore = QFontMetrics(font).horizontalAdvance(QString::fromLatin1(FontSample));
    int size = font.pointSize();
    // At most 10 steps. From size 8 going down, size 7 is tried and, if the sample's width is
    // unchanged, size 6, where stepping stops at the floor.
    for (int attempt = 0; attempt < 10; ++attempt) {
        size = std::max(size + step, SmallestFontSize);
        font.setPointSize(size);
        if (size == SmallestFontSize ||
            QFontMetrics(font).horizontalAdvance(QString::fromLatin1(FontSample)) != widthBefore)
            break;
    }
    ApplyFont(font);
}

bool TEditForm::HasUnsavedWork() const
{
    return EditMemo->document()->isModified();
}

bool TEditForm::ConfirmClose()
{
    // Unlike closeEvent's question, this one names the file.
    return ConfirmDiscard(QStringLiteral("Save changes to this file?\n\r") + QString::fromStdString(FFileName), true);
}

void TEditForm::closeEvent(QCloseEvent* event)
{
    if (!ConfirmDiscard(QStringLiteral("Save changes?"), true)) {
        // Ignoring the event keeps the window open with its text.
        event->ignore();
        return;
    }
    THostedForm::closeEvent(event);
}

} // namespace zandrel::workbench
