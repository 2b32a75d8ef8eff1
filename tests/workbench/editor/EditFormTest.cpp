/*
 * Drives the program editor window through its widgets. The fixture builds a TEditForm from
 * interpreter settings rooted in a scratch folder, shows it, and looks up the text memo and the
 * compiler message log by object name. Each test presses tool buttons or triggers menu actions by
 * object name, answers any modal dialog through a WhenModalShows handler registered before the
 * click, and then reads the memo, the "line : column" label and the log. The fixture's Settings
 * object stays reachable from the built form, so a test can change a setting mid-test and the next
 * key press or click obeys it.
 */
#include "workbench/editor/EditForm.h"

#include "core/FileIo.h"
#include "workbench/frame/MainForm.h"
#include "workbench/widgets/EventMemo.h"
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/editor/MessageLog.h"
#include "ModalAnswer.h"
#include "StatusLineHints.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

// The form is built from Settings and keeps reading it. The auto-indent and template tests depend
// on this when they change settings on a form that is already built.
class EditFormTest : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    TInterpreterOptions Settings;
    std::unique_ptr<TEditForm> Form;
    TEventMemo* Memo = nullptr;
    TMessageLog* Log = nullptr;

    // RobotRootDir is given as a string with a trailing slash. ASSERT_TRUE ends the test if either
    // widget is missing, so later dereferences of Memo and Log never happen on null.
    void SetUp() override
    {
        Settings.SetDefaults(Dir.Path, {2026, 1, 2});
        Settings.RobotRootDir = Dir.Path.string() + "/";
        Form = std::make_unique<TEditForm>(Settings);
        Form->resize(700, 500);
        Form->show();
        Memo = Form->findChild<TEventMemo*>("EditMemo");
        Log = Form->findChild<TMessageLog*>("CompilerMsgMemo");
        ASSERT_TRUE(Memo && Log);
    }

    // Label reads the caret position as "line : column", both counted from one.
    void Click(const char* button) { Form->findChild<QToolButton*>(button)->click(); }
    QString Label() const { return Form->findChild<QLabel*>("CursPosLabel")->text(); }
    QStringList LogLines() const { return Log->toPlainText().split('\n'); }
    QMenu* Submenu(const char* name) const { return Form->findChild<QMenu*>(name); }
};

// SpeedButton30 starts out checked with the default settings. The second form is built after
// FontName and FontSize change, and it must use the chosen family and size instead of the default
// fixed font.
TEST_F(EditFormTest, OpensInAReadableFixedFontUnlessThePlayerChoseAnother)
{
    const QFontInfo shown(Memo->font()); // the settings' defaults
    EXPECT_TRUE(shown.fixedPitch()) << shown.family().toStdString();
    EXPECT_GE(shown.pointSize(), 10);
    EXPECT_TRUE(Form->findChild<QToolButton*>("SpeedButton30")->isChecked());

    Settings.FontName = "DejaVu Sans";
    Settings.FontSize = 14;
    TEditForm chosen(Settings);
    const QFont font = chosen.findChild<TEventMemo*>("EditMemo")->font();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSize(), 14);
}

// SpeedButton24 compiles the memo text. The log gets three lines: a heading with the one-based
// line number, the offending line with its blanks squeezed (two spaces become one, the leading
// ones go), and the error text. The selection covers the whole original line, and Qt's
// selectedText ends it with a paragraph separator.
TEST_F(EditFormTest, CompileReportsAnErrorInLineThreeAndSelectsTheLine)
{
    Memo->setPlainText("bank Main\nset #1, 5\n  frobnicate  #1\ndie\n");
    Click("SpeedButton24");
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Expression in line 3 caused an assembly error:");
    EXPECT_EQ(lines[1], "frobnicate #1");
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_EQ(Memo->textCursor().selectedText(), QString("  frobnicate  #1") + QChar::ParagraphSeparator);
    EXPECT_EQ(Label(), "3 : 1");

    // The log is not cleared between compiles. The success output adds a blank line and the
    // message after the three error lines.
    Memo->setPlainText("bank Main\ndie\n");
    Click("SpeedButton24");
    EXPECT_EQ(LogLines().mid(3), (QStringList{"", "Compilation complete. No errors."}));
}

// An option set named in the header that does not exist yields a single log line naming it, not
// the three-line assembly report.
TEST_F(EditFormTest, CompileReportsAProgramRefusedForAnotherReason)
{
    Memo->setPlainText("published OptionSetReq Nowhere\nbank Main\ndie\n");
    Click("SpeedButton24");
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines()[0].contains("Nowhere")) << LogLines()[0].toStdString();
}

// SpeedButton20 saves. A file without a name opens the dialog named SaveDialog1, and the chosen
// path without an extension gets ".zrb". On disk, every line ends in CR LF, including the last
// one, which had no line end in the memo. The modified flag is cleared and the log names the saved
// file.
TEST_F(EditFormTest, SaveOfANewProgramAsksForANameAndAddsTheExtension)
{
    Memo->setPlainText("bank Main\ndie");
    const std::string chosen = (Dir.Path / "mine").string();
    WhenModalShows([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->objectName(), "SaveDialog1");
        dialog->selectFile(QString::fromStdString(chosen));
        static_cast<QDialog*>(dialog)->accept();
    });
    Click("SpeedButton20");
    EXPECT_EQ(Form->FileName(), chosen + ".zrb");
    EXPECT_EQ(ReadFileBytes(chosen + ".zrb", TFileKind::Text), "bank Main\r\ndie\r\n");
    EXPECT_FALSE(Memo->document()->isModified());
    EXPECT_EQ(LogLines().last(), QString::fromStdString("File saved as " + chosen + ".zrb"));

    // Saving again writes to the same file without asking.
    Memo->appendPlainText("; more");
    Click("SpeedButton20");
    EXPECT_EQ(ReadFileBytes(chosen + ".zrb", TFileKind::Text), "bank Main\r\ndie\r\n; more\r\n");
}

TEST_F(EditFormTest, TheLogKeepsTheLast2000Lines)
{
    for (int k = 1; k <= 2000; ++k)
        Log->AddMessage(QString("line %1").arg(k));
    EXPECT_EQ(Log->document()->blockCount(), 2000);
    EXPECT_EQ(Log->document()->firstBlock().text(), "line 1");
    Log->AddMessage("line 2001");
    EXPECT_EQ(Log->document()->blockCount(), 2000);
    EXPECT_EQ(Log->document()->firstBlock().text(), "line 2");
    EXPECT_EQ(Log->document()->lastBlock().text(), "line 2001");
}

TEST_F(EditFormTest, GoToLineBeyondTheEndGoesToTheLastLine)
{
    QStringList text;
    for (int k = 1; k <= 20; ++k)
        text << QString("; line %1").arg(k);
    Memo->setPlainText(text.join('\n'));
    WhenModalShows([](QWidget* modal) {
        modal->findChild<QLineEdit*>("LineEdit")->setText("1000");
        modal->findChild<QPushButton*>("OkBtn")->click();
    });
    Form->findChild<QAction*>("Linenumber1")->trigger();
    EXPECT_EQ(Memo->textCursor().blockNumber(), 19);
    EXPECT_FALSE(Memo->textCursor().hasSelection());
    EXPECT_EQ(Label(), "20 : 1");

    Form->findChild<QAction*>("Top1")->trigger();
    EXPECT_EQ(Label(), "1 : 1");
    Form->findChild<QAction*>("Endofprogram1")->trigger();
    EXPECT_EQ(Label(), "20 : 1");
}

TEST_F(EditFormTest, AutoIndentCarriesTheIndentOfTheLineAbove)
{
    Settings.AutoIndent = true;
    Memo->setPlainText("bank Main\n    set #1, 1");
    Memo->moveCursor(QTextCursor::End);
    QTest::keyClick(Memo, Qt::Key_Return);
    EXPECT_EQ(Memo->toPlainText(), "bank Main\n    set #1, 1\n    ");
    EXPECT_EQ(Label(), "3 : 5");

    Settings.AutoIndent = false;
    QTest::keyClick(Memo, Qt::Key_Return);
    EXPECT_EQ(Memo->toPlainText(), "bank Main\n    set #1, 1\n    \n");
}

// The submenus are filled only when GoMenu is about to show, so the test emits aboutToShow itself.
// Banks by number keep source order, with Alpha second. The alphabetical list puts Alpha first
// with its number in brackets. Triggering the only label selects its whole line.
TEST_F(EditFormTest, GoToMenuListsLabelsBanksAndDefines)
{
    Memo->setPlainText("define &twice(?x) { add ?x, ?x }\nbank Zeta\n@loop\njump @loop\nbank Alpha\ndie");
    emit Form->findChild<QMenu*>("GoMenu")->aboutToShow();
    ASSERT_EQ(Submenu("LabelsItem")->actions().size(), 1);
    EXPECT_EQ(Submenu("BanksByNItem")->actions()[1]->text(), "2: Alpha");
    EXPECT_EQ(Submenu("BanksByAItem")->actions()[0]->text(), "Alpha [2]");
    EXPECT_EQ(Submenu("Definedeclarations1")->actions()[0]->text(), "&twice");
    Submenu("LabelsItem")->actions()[0]->trigger();
    EXPECT_EQ(Memo->textCursor().selectedText(), QString("@loop") + QChar::ParagraphSeparator);

    // A text with errors keeps the defines but offers no banks or labels.
    Memo->setPlainText("define &twice { die }\nbank Main\nfrobnicate");
    emit Form->findChild<QMenu*>("GoMenu")->aboutToShow();
    EXPECT_FALSE(Submenu("LabelsItem")->isEnabled());
    EXPECT_FALSE(Submenu("BanksByNItem")->isEnabled());
    EXPECT_FALSE(Submenu("BanksByAItem")->isEnabled());
    EXPECT_TRUE(Submenu("Definedeclarations1")->isEnabled());
    EXPECT_EQ(LogLines().last(), "because the program has errors and could not be compiled.");
}

// SpeedButton18 starts a new file. The document is marked modified, so the form asks "Save
// changes?", and Cancel leaves the memo text as it was.
TEST_F(EditFormTest, NewAsksToSaveChangesAndCancelKeepsTheText)
{
    Memo->setPlainText("bank Main\ndie");
    Memo->document()->setModified(true);
    QString question;
    WhenModalShows([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        question = box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    Click("SpeedButton18");
    EXPECT_EQ(question, "Save changes?");
    EXPECT_EQ(Memo->toPlainText(), "bank Main\ndie");
}

// ZANDREL_BIN_DIR is a build-time macro pointing at the shipped templates. NewFile(true) with
// NewEditorOpensTemplateDlg off opens no chooser and leaves the memo empty. The button always
// opens the chooser, and ticking OpenEachTimeCb there writes true back into Settings. The loaded
// template is not marked modified, and the caption change reports the name Noname.zrb.
TEST_F(EditFormTest, NewFromTheButtonAlwaysOffersTheTemplates)
{
    Settings.TemplatesDir = std::string(ZANDREL_BIN_DIR) + "/Templates/";
    Settings.NewEditorOpensTemplateDlg = false;
    Form->NewFile(true); // from the main window: no chooser without the setting
    EXPECT_TRUE(Memo->toPlainText().isEmpty());

    std::vector<QString> names;
    QObject::connect(Form.get(), &THostedForm::CaptionChanged, [&] { names.push_back(QString::fromStdString(Form->FileName())); });
    WhenModalShows([](QWidget* modal) {
        modal->findChild<QCheckBox*>("OpenEachTimeCb")->setChecked(true);
        modal->findChild<QPushButton*>("OkBtn")->click();
    });
    Click("SpeedButton18");
    EXPECT_FALSE(Memo->toPlainText().isEmpty());
    EXPECT_FALSE(Memo->document()->isModified());
    EXPECT_TRUE(Settings.NewEditorOpensTemplateDlg);
    EXPECT_EQ(Form->FileName(), "Noname.zrb");
    EXPECT_EQ(names.back(), "Noname.zrb");
}

// Only the editor edited through keyClicks counts as changed, so only it is asked about. answer
// registers a fresh handler before each close. Cancel brings that editor to index 0 and stops the
// quit, so no ClosingPanel appears. On the second close the same editor is asked again, and No
// lets the quit go on.
TEST(EditorInTheWorkbench, QuittingAsksForEachChangedEditorAndCancelKeepsTheWorkbench)
{
    test::TScratchDir dir;
    TMainForm main(dir.Path);
    main.show();
    auto* changed = new TEditForm(main.Settings());
    main.HostNewWindow(THostedKind::Editor, changed);
    main.HostNewWindow(THostedKind::Editor, new TEditForm(main.Settings())); // unchanged: not asked about
    QTest::keyClicks(changed->findChild<TEventMemo*>("EditMemo"), "bank Main");

    QStringList asked;
    const auto answer = [&asked](QMessageBox::StandardButton button) {
        WhenModalShows([&asked, button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(box);
            asked << box->text();
            box->button(button)->click();
        });
    };
    answer(QMessageBox::Cancel);
    main.close();
    EXPECT_EQ(asked, QStringList{"Save changes to this file?\n\rNoname.zrb"});
    EXPECT_EQ(main.ActiveIndex(), 0) << "the editor asked about is in front";
    EXPECT_FALSE(main.findChild<QLabel*>("ClosingPanel")) << "Cancel keeps the workbench";

    answer(QMessageBox::No);
    main.close();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(main.findChild<QLabel*>("ClosingPanel"));
}

// ButtonsWithoutStatusLineHint hosts the editor in a main window and returns the names of buttons
// that leave the status line empty. No such button is allowed.
TEST(EditorInTheWorkbench, ButtonsPutTheirHintsOnTheStatusLine)
{
    EXPECT_EQ(ButtonsWithoutStatusLineHint([](TMainForm& main) { return new TEditForm(main.Settings()); }),
              QStringList());
}

} // namespace
} // namespace zandrel::workbench
