/*
 * Drives TOptionSetForm through its named child widgets and answers the modal boxes it opens with
 * TModalScript. Each test writes .zco sets into a scratch folder and shows the form on it. It then
 * checks the shown controls, the Changed state, and what the files hold after Ok, Cancel,
 * switching sets, reset or copy. The last test covers TNewOptionSetForm on its own.
 */
#include "management/NewOptionSetForm.h"
#include "management/OptionSetForm.h"
#include "tests/support/TestFiles.h"
#include "tests/management/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

using namespace test;

class OptionSetFormTest : public ::testing::Test {
protected:
    template <class T = QLineEdit>
    T* Child(const char* name)
    {
        return Form.findChild<T*>(QString::fromLatin1(name));
    }
    // Points the form at the scratch folder and selects the entry whose title matches startTitle.
    // With an empty title the first entry is shown, as the tests expect.
    void ShowOn(const std::string& startTitle = "")
    {
        Form.SetOptionSetFolder(Dir.Path);
        Form.SetStartTitle(startTitle);
        Form.show();
    }
    // Types into the field as a user would, so the edit counts as a change.
    void Type(const char* field, const QString& text)
    {
        QLineEdit* edit = Child(field);
        // Selecting all first makes the keystrokes replace the old text instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    std::filesystem::path WriteSet(const std::string& file, const std::string& title)
    {
        // Each set written this way starts with a comment line, so a test can check whether saving
        // keeps it.
        return Dir.Write(file, "; kept comment\n[Template]\nOptSetTitle=" + title + "\n");
    }
    QStringList ComboTexts()
    {
        QStringList texts;
        for (int i = 0; i < Child<QComboBox>("OptionSetCombo")->count(); ++i)
            texts << Child<QComboBox>("OptionSetCombo")->itemText(i);
        return texts;
    }

    ::zandrel::test::TScratchDir Dir;
    TOptionSetForm Form;
};

TEST_F(OptionSetFormTest, AnEmptyFolderShowsTheDefaultEntryWhichOkSavesAsNewOptionSet)
{
    ShowOn();
    // With no .zco file, the combo holds one entry built from the default title and subtitle.
    EXPECT_EQ(ComboTexts(), QStringList{"Enter title here: Enter subtitle here"});
    EXPECT_EQ(Child("EditFields")->text(), "16");
    // Ok writes that entry to NewOptionSet.zco with every value at its default.
    Child<QPushButton>("OkBtn")->click();
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    TOptionSet saved;
    saved.LoadFromFile(Dir.File("NewOptionSet.zco"));
    EXPECT_EQ(saved, TOptionSet());
}

TEST_F(OptionSetFormTest, ShowsTheStartTitleAndBindsEveryControl)
{
    WriteSet("a.zco", "First");
    Dir.Write("b.zco", "[Template]\nOptSetTitle=Second\nOptSetDesc0=line one\nOptSetDesc2=line three\n"
                       "[Zandrel]\nFields=40\nEnableElim=0\nEnableMultitasking=0\nFAT=1\nNutCracker=0\n"
                       "[Timing]\ndurMove=33\n");
    ShowOn("Second");
    // a.zco is listed before b.zco, so the set titled Second is at index 1.
    EXPECT_EQ(Form.ShownIndex(), 1);
    EXPECT_EQ(Child("EditTitle")->text(), "Second");
    // Description lines that were never set but lie between set ones show as empty lines.
    EXPECT_EQ(Child<QPlainTextEdit>("MemoDesc")->toPlainText(), "line one\n\nline three");
    EXPECT_EQ(Child("EditFields")->text(), "40");
    EXPECT_EQ(Child("EditDurMove")->text(), "33");
    EXPECT_FALSE(Child<QCheckBox>("CheckEnableElim")->isChecked());
    // The elimination and timeout controls are on the second tab. While elimination is off, its
    // edit is hidden and a label is shown in its place.
    Child<QTabWidget>("PageControl")->setCurrentIndex(1);
    EXPECT_TRUE(Child<QLabel>("ElimOffPanel")->isVisibleTo(&Form));
    EXPECT_FALSE(Child("EditElimTrigger")->isVisibleTo(&Form));
    EXPECT_TRUE(Child<QLabel>("TimeoutOffPanel")->isVisibleTo(&Form)) << "timeout is off by default";
    EXPECT_TRUE(Child<QRadioButton>("FATRb")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>("NoNutCrackerRb")->isChecked());
    // With multitasking off and ZL3 instructions at their default, the language level is 1. The
    // slider shows it, and its label is bold.
    EXPECT_EQ(Child<QSlider>("LSBar")->value(), 1);
    EXPECT_TRUE(Child<QLabel>("LSLabel1")->styleSheet().contains("bold"));
    EXPECT_FALSE(Child<QLabel>("LSLabel2")->styleSheet().contains("bold"));
    // Loading values marks nothing as changed, but a later checkbox toggle does.
    EXPECT_FALSE(Form.Changed());

    Child<QCheckBox>("CheckEnableElim")->setChecked(true);
    EXPECT_FALSE(Child<QLabel>("ElimOffPanel")->isVisibleTo(&Form));
    EXPECT_TRUE(Child("EditElimTrigger")->isVisibleTo(&Form));
    EXPECT_TRUE(Form.Changed());
}

TEST_F(OptionSetFormTest, CancelAfterEditsSavesNothing)
{
    const auto file = WriteSet("a.zco", "Mine");
    const std::string before = ::zandrel::test::ReadWholeFile(file);
    ShowOn();
    Type("EditFields", "64");
    Type("EditTitle", "Changed");
    EXPECT_TRUE(Form.Changed());
    Child<QPushButton>("CancelBtn")->click();
    EXPECT_EQ(Form.result(), QDialog::Rejected);
    // Cancel leaves the file byte for byte as before and creates no new set.
    EXPECT_EQ(::zandrel::test::ReadWholeFile(file), before);
    EXPECT_FALSE(std::filesystem::exists(Dir.File("NewOptionSet.zco")));
}

TEST_F(OptionSetFormTest, OkSavesEveryListedSetAlsoUnchangedOnes)
{
    const auto first = WriteSet("a.zco", "First");
    const auto second = WriteSet("b.zco", "Second");
    ShowOn();
    Type("EditDurMove", "25");
    // Slider value 0 clears both language switches.
    Child<QSlider>("LSBar")->setValue(0);
    Child<QPushButton>("OkBtn")->click();
    TOptionSet a, b;
    a.LoadFromFile(first);
    b.LoadFromFile(second);
    EXPECT_EQ(a.durMove, 25);
    EXPECT_FALSE(a.EnableZL3instr);
    EXPECT_FALSE(a.EnableMultitasking);
    const std::string written = ::zandrel::test::ReadWholeFile(second);
    // Ok writes the second set as well, with its default durMove and its leading comment.
    EXPECT_NE(written.find("durMove=18"), std::string::npos) << "the unchanged set was written too";
    EXPECT_NE(written.find("; kept comment"), std::string::npos);
    EXPECT_EQ(b.OptSetTitle, "Second");
}

TEST_F(OptionSetFormTest, AnEmptyNumberIsRefusedOnOkWithAMessageNamingTheField)
{
    WriteSet("a.zco", "First");
    ShowOn();
    Child("EditDurSeize")->clear();
    QString text;
    // The script must exist before the click, because the message box runs its own event loop. The
    // click returns only after the script's timer has answered the box.
    TModalScript script{AnswerMessage(QMessageBox::Ok, &text)};
    Child<QPushButton>("OkBtn")->click();
    EXPECT_TRUE(WaitFor(script));
    EXPECT_EQ(text, "Please enter a value for \"Seize\".");
    // After the refusal the form stays open, and the file keeps its original start.
    EXPECT_TRUE(Form.isVisible());
    EXPECT_NE(::zandrel::test::ReadWholeFile(Dir.File("a.zco")).find("; kept comment\n[Template]\nOptSetTitle=First\n"),
              std::string::npos);
}

TEST_F(OptionSetFormTest, FieldsTakeDigitsOnlyAndLimitsAreCutTo32767)
{
    ShowOn();
    // The field drops non-digit keys. A limited field is cut to 32767 only when focus leaves it,
    // which needs the window to be active.
    Type("EditMaxTasks", "4x0-000");
    EXPECT_EQ(Child("EditMaxTasks")->text(), "40000");
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    Child("EditMaxTasks")->setFocus();
    Child("EditMinID")->setFocus();
    QTest::qWait(20);
    EXPECT_EQ(Child("EditMaxTasks")->text(), "32767");
}

TEST_F(OptionSetFormTest, LeavingTheGridSizeAt200ShowsTheMessageAndKeepsTheFocus)
{
    ShowOn();
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    Child("EditFields")->setFocus();
    Type("EditFields", "200");
    QString text;
    TModalScript script{AnswerMessage(QMessageBox::Ok, &text)};
    // Moving focus away from the grid size opens the message, and after it closes, focus goes back
    // to EditFields.
    Child("EditMaxGen")->setFocus();
    EXPECT_TRUE(WaitFor(script));
    EXPECT_EQ(text, "Gridsize must be between 8 and 128.");
    QTest::qWait(20);
    EXPECT_EQ(Form.focusWidget(), Child("EditFields"));
}

TEST_F(OptionSetFormTest, SwitchingSetsAsksToSaveChanges)
{
    const auto first = WriteSet("a.zco", "First");
    WriteSet("b.zco", "Second");
    ShowOn();
    Type("EditTitle", "Renamed");
    QString question;
    TModalScript script{AnswerMessage(QMessageBox::No, &question)};
    // Changing the combo entry with unsaved edits asks first; answering No drops the edit and
    // shows the next set.
    Child<QComboBox>("OptionSetCombo")->setCurrentIndex(1);
    EXPECT_TRUE(WaitFor(script));
    EXPECT_EQ(question, "This OptionSet was changed.\nSave changes?");
    EXPECT_EQ(Child("EditTitle")->text(), "Second");
    EXPECT_EQ(::zandrel::test::ReadWholeFile(first).find("Renamed"), std::string::npos);

    Type("EditTitle", "Kept");
    // Answering Yes writes the edited set before switching back, and its combo entry takes the new
    // title.
    TModalScript yes{AnswerMessage(QMessageBox::Yes)};
    Child<QComboBox>("OptionSetCombo")->setCurrentIndex(0);
    EXPECT_TRUE(WaitFor(yes));
    TOptionSet saved;
    saved.LoadFromFile(Dir.File("b.zco"));
    EXPECT_EQ(saved.OptSetTitle, "Kept");
    EXPECT_EQ(ComboTexts()[1], "Kept: user-defined");
}

TEST_F(OptionSetFormTest, ResetAsksAndSetsTheDefaults)
{
    Dir.Write("a.zco", "[Template]\nOptSetTitle=First\n[Zandrel]\nFields=99\n");
    ShowOn();
    QString question;
    TModalScript script{AnswerMessage(QMessageBox::Yes, &question)};
    // The controls return to their defaults only after the Yes answer.
    Child<QPushButton>("ResetBtn")->click();
    EXPECT_TRUE(WaitFor(script));
    EXPECT_EQ(question, "Reset this OptionSet to default values\nAre you sure?");
    EXPECT_EQ(Child("EditFields")->text(), "16");
    EXPECT_EQ(Child("EditTitle")->text(), "Enter title here");
}

TEST_F(OptionSetFormTest, CopyToAnExistingNameAsksAndNoKeepsTheDialogOpen)
{
    const auto existing = WriteSet("Standards.zco", "Old");
    const std::string before = ::zandrel::test::ReadWholeFile(existing);
    ShowOn();
    QString question;
    bool stayedOpen = false;
    // Three steps follow. The copy dialog opens with "Untitled" and is given "standards", which
    // matches Standards.zco apart from case. No to the overwrite question returns to the same
    // dialog, which is then cancelled.
    TModalScript script{
        OnWindow<TNewOptionSetForm>([](TNewOptionSetForm& dialog) {
            EXPECT_EQ(dialog.findChild<QLineEdit*>("EditFileName")->text(), "Untitled");
            dialog.findChild<QLineEdit*>("EditFileName")->setText("standards");
            Click(dialog, "OkBtn");
        }),
        AnswerMessage(QMessageBox::No, &question),
        OnWindow<TNewOptionSetForm>([&](TNewOptionSetForm& dialog) {
            stayedOpen = dialog.isVisible();
            Click(dialog, "CancelBtn");
        }),
    };
    Child<QPushButton>("CopyNewBtn")->click();
    EXPECT_TRUE(WaitFor(script));
    EXPECT_EQ(question, "File already exists:\nstandards\n\nOverwrite?");
    EXPECT_TRUE(stayedOpen);
    // The existing file is untouched, and no entry is added.
    EXPECT_EQ(::zandrel::test::ReadWholeFile(existing), before);
    EXPECT_EQ(ComboTexts().size(), 1);
}

TEST_F(OptionSetFormTest, CopyToANewFileShowsTheNewSet)
{
    WriteSet("a.zco", "Original");
    ShowOn();
    TModalScript script{OnWindow<TNewOptionSetForm>([](TNewOptionSetForm& dialog) {
        dialog.findChild<QLineEdit*>("EditTitle")->setText("Copy");
        dialog.findChild<QLineEdit*>("EditFileName")->setText("MyCopy");
        Click(dialog, "OkBtn");
    })};
    Child<QPushButton>("CopyNewBtn")->click();
    EXPECT_TRUE(WaitFor(script));
    // The copy is listed and shown with the title typed in the dialog and is saved under the file
    // name in lower case. It shows the default description text.
    EXPECT_EQ(ComboTexts(), (QStringList{"Original: user-defined", "Copy: No sub-title"}));
    EXPECT_EQ(Form.ShownIndex(), 1);
    EXPECT_EQ(Form.Entries()[1].Path, Dir.File("mycopy.zco"));
    EXPECT_EQ(Child<QPlainTextEdit>("MemoDesc")->toPlainText(), "Enter description here");
}

TEST(NewOptionSetForm, CancelMarksTheTitle)
{
    TOptionSet options;
    TNewOptionSetForm dialog("/nonexistent", options);
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("EditTitle")->text(), "Untitled");
    // Cancel sets Cancelled and replaces the title field with a marker text.
    dialog.findChild<QPushButton*>("CancelBtn")->click();
    EXPECT_TRUE(dialog.Cancelled());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("EditTitle")->text(), "***cancelled");
}

} // namespace
} // namespace zandrel::management
