/*
 * Tests for the program selection dialog and the program information dialog, driven through their
 * named child widgets. TSelProgsForm scans a root folder into the ProgTree tree and moves programs
 * into the SelList list. It shows the information of the current entry and converts, saves and
 * loads selections. Modal message boxes and file dialogs are answered by TModalScript entries,
 * which must be set up before the action that opens them. RunProgramSelection reopens the form
 * while the user asks for another root folder.
 */
#include "core/Random.h"
#include "management/FormSupport.h"
#include "management/ProgInfoForm.h"
#include "management/SelProgsForm.h"
#include "tests/support/TestFiles.h"
#include "tests/management/ModalScript.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

using namespace test;

// Dir is declared before Form, so Form is destroyed first and the scratch folder outlives it.
class SelProgsFormTest : public ::testing::Test {
protected:
    template <class T>
    T* Child(const char* name)
    {
        // Widgets are found by object name, so the names used below are part of the form's
        // contract with these tests.
        return Form.findChild<T*>(QString::fromLatin1(name));
    }
    QString LabelText(const char* name) { return Child<QLabel>(name)->text(); }
    QTreeWidget* Tree() { return Child<QTreeWidget>("ProgTree"); }
    QListWidget* Selected() { return Child<QListWidget>("SelList"); }
    void ShowOn(const std::filesystem::path& root)
    {
        // The root folder is set before the form is shown.
        Form.SetRootFolder(root);
        Form.show();
    }
    // The top-level tree node with this text.
    void Highlight(const QString& text)
    {
        const auto found = Tree()->findItems(text, Qt::MatchExactly);
        // An ASSERT inside a helper ends only this helper, so the calling test carries on after a
        // failure here.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        Tree()->setCurrentItem(found[0]);
    }
    QStringList SelectedNames()
    {
        QStringList names;
        for (int i = 0; i < Selected()->count(); ++i)
            names << Selected()->item(i)->text();
        return names;
    }

    ::zandrel::test::TScratchDir Dir;
    TSelProgsForm Form;
};

TEST_F(SelProgsFormTest, ScanShowsTheCountAndItsHintAndLeavesOutNamelessFiles)
{
    for (int i = 0; i < 120; ++i)
        Dir.Write("p" + std::to_string(i) + ".zrb", "name P" + std::to_string(i) + "\n");
    Dir.Write("nameless.zrb", "bank Main\nmove\n");
    ShowOn(Dir.Path);
    // The nameless file is not counted, and the tooltip carries the hint text for the count.
    EXPECT_EQ(LabelText("CountLabel"), "120");
    EXPECT_EQ(Child<QLabel>("CountLabel")->toolTip(), "120 programs found");
    // All files sit in the root, so each program is a top-level item.
    EXPECT_EQ(Tree()->topLevelItemCount(), 120);
    EXPECT_EQ(LabelText("PathLabel").toStdString(), Dir.Path.string());
}

TEST_F(SelProgsFormTest, TheFiftyFirstProgramIsRefusedWithTheMessage)
{
    Dir.Write("a.zrb", "name A\n");
    ShowOn(Dir.Path);
    Highlight("A");
    // The same highlighted program is added fifty times, so duplicate entries count toward the
    // limit.
    for (int i = 0; i < 50; ++i)
        Child<QPushButton>("AddBtn")->click();
    QString text;
    // The script must exist before the click, because the refusal opens a modal box that would
    // otherwise block the test; it presses Ok and captures the text.
    TModalScript script{AnswerMessage(QMessageBox::Ok, &text)};
    Child<QPushButton>("AddBtn")->click();
    EXPECT_TRUE(WaitFor(script));
    EXPECT_EQ(text, "The maximum of Programs in one Simulation is 50.");
    EXPECT_EQ(Selected()->count(), 50);
    EXPECT_EQ(Form.SelectedPrograms().size(), 50u);
}

TEST_F(SelProgsFormTest, MovesRemovesAndShowsInformationOfEntries)
{
    Dir.Write("a.zrb", "name A\nauthor Ann\nbank Main\nmove\n");
    Dir.Write("b.zrb", "name B\n");
    ShowOn(Dir.Path);
    for (const char* name : {"A", "B"}) {
        Highlight(name);
        Child<QPushButton>("AddBtn")->click();
    }
    // Row 1 is B, and moving it up gives B, A.
    Selected()->setCurrentRow(1);
    Child<QPushButton>("UpBtn")->click();
    EXPECT_EQ(SelectedNames(), (QStringList{"B", "A"}));
    // Making A current fills the information labels. a.zrb has four lines, one bank line and
    // author Ann.
    Selected()->setCurrentRow(1);
    EXPECT_EQ(LabelText("FileNameLabel"), "a.zrb");
    EXPECT_EQ(LabelText("FirstTitleLabel"), "Lines:");
    EXPECT_EQ(LabelText("FirstValueLabel"), "4");
    EXPECT_EQ(LabelText("SecondValueLabel"), "1");
    EXPECT_EQ(LabelText("AuthorLabel"), "Ann");
    // With row 1 still selected, also selecting item 0 makes Remove take both entries.
    Selected()->item(0)->setSelected(true);
    Child<QPushButton>("RemoveBtn")->click();
    EXPECT_TRUE(SelectedNames().isEmpty());
}

TEST_F(SelProgsFormTest, AProgramListWhoseSecondFileIsMissingSelectsTheOthers)
{
    for (const char* name : {"one", "two", "three"})
        Dir.Write(std::string(name) + ".zrb", std::string("name ") + name + "\n");
    ShowOn(Dir.Path);
    for (const char* name : {"one", "two", "three"}) {
        Highlight(name);
        Child<QPushButton>("AddBtn")->click();
    }
    // Saving then clearing leaves the list empty, so the later load alone decides what is
    // selected.
    Form.SaveSelectionTo(Dir.File("sel.zpl"));
    Child<QPushButton>("ClearBtn")->click();
    std::filesystem::remove(Dir.File("two.zrb"));
    QString title;
    // The text pointer is null because only the title is checked.
    TModalScript script{AnswerMessage(QMessageBox::Ok, nullptr, &title)};
    // The deleted two.zrb is reported in a "File Error" box, and the other two are still selected.
    Form.LoadSelectionFrom(Dir.File("sel.zpl"));
    EXPECT_TRUE(WaitFor(script));
    EXPECT_EQ(title, "File Error");
    EXPECT_EQ(SelectedNames(), (QStringList{"one", "three"}));
}

TEST_F(SelProgsFormTest, ConvertsTheHighlightedProgramOrShowsTheFailure)
{
    Dir.Write("a.zrb", "name Alpha\nbank Main\nmove\n");
    Dir.Write("b.zrb", "name Beta\npublished OptionSetReq Tournament Arena\nbank Main\nmove\n");
    ShowOn(Dir.Path);
    // The width is recorded to check that a new converted-file message does not resize the form.
    const int width = Form.width();
    Highlight("Alpha");
    Child<QPushButton>("ConvertBtn")->click();
    EXPECT_TRUE(std::filesystem::exists(Dir.File("a.zbi")));
    // The rescan finds a.zrb, b.zrb and the new a.zbi, so the count is 3.
    EXPECT_EQ(LabelText("CountLabel"), "3") << "the tree is scanned again";
    EXPECT_EQ(LabelText("ConvertedLabel"), "Saved a.zbi");
    QApplication::processEvents();
    EXPECT_EQ(Form.width(), width);

    Highlight("Beta");
    QString text, title;
    TModalScript script{AnswerMessage(QMessageBox::Ok, &text, &title)};
    // Beta requires another option set, so conversion fails with a message box and no file is
    // written.
    Child<QPushButton>("ConvertBtn")->click();
    EXPECT_TRUE(WaitFor(script));
    EXPECT_EQ(title, "Conversion failed");
    EXPECT_EQ(text, "The program could not be converted due to an assembly error.");
    EXPECT_FALSE(std::filesystem::exists(Dir.File("b.zbi")));
}

TEST_F(SelProgsFormTest, ClosesWithOkCancelOrTheWishForAnotherRootFolder)
{
    Form.SetRootFolder(Dir.Path);
    // Each button ends the modal loop with its own result code; the script clicks it once the form
    // appears.
    const std::vector<std::pair<const char*, int>> cases = {
        {"OkBtn", TSelProgsForm::ResultOk}, {"CancelBtn", TSelProgsForm::ResultCancel}, {"PathBtn", TSelProgsForm::ResultChangeRoot}};
    for (const auto& [button, result] : cases) {
        TModalScript script{OnWindow<TSelProgsForm>([&](TSelProgsForm& form) { Click(form, button); })};
        EXPECT_EQ(Form.exec(), result) << button;
    }
}

TEST_F(SelProgsFormTest, AskingForAnotherRootFolderOffersTheChoiceAndReopens)
{
    std::filesystem::create_directories(Dir.Path / "other");
    Dir.Write("other/x.zrb", "name X\n");
    std::filesystem::path root = Dir.Path;
    QString shownRoot;
    // The script answers three windows in order: the form asks for a new root, the file dialog
    // picks the other folder, and the reopened form is confirmed.
    TModalScript script{
        OnWindow<TSelProgsForm>([](TSelProgsForm& form) { Click(form, "PathBtn"); }),
        OnWindow<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setDirectory(PathText(Dir.Path / "other"));
            static_cast<QDialog&>(dialog).accept();
        }),
        OnWindow<TSelProgsForm>([&](TSelProgsForm& form) {
            shownRoot = form.findChild<QLabel*>("PathLabel")->text();
            Click(form, "OkBtn");
        }),
    };
    // root is passed by reference and is updated to the folder chosen in the dialog before the
    // form reopens.
    EXPECT_EQ(RunProgramSelection(Form, root), TSelProgsForm::ResultOk);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(root, Dir.Path / "other");
    EXPECT_EQ(shownRoot, PathText(Dir.Path / "other"));
    // The reopened form scanned only the other folder, which holds one program.
    EXPECT_EQ(Form.ProgramCount(), 1);
}

TEST(ProgInfoForm, ListsThePublishedFieldsOnly)
{
    TRandom random;
    TSimContext sim(random);
    TProgram program(sim, 0, 0, "/some/folder/walker.zrb");
    program.Published.Append("Name=Walker");
    program.Published.Append("Version=2");
    program.Secret.Append("Plan=world domination");
    TProgInfoForm form;
    // The form is sized and shown before filling, so the grid has a laid-out width when column
    // widths are set from it.
    form.resize(500, 300);
    form.show();
    // Only Published entries become grid rows; Secret entries are never shown.
    form.FillProgramInfo(program);
    auto* grid = form.findChild<QTableWidget*>("InfoGrid");
    EXPECT_EQ(form.findChild<QLabel*>("TitleLabel")->text(), "walker.zrb");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->text(), "Version");
    EXPECT_EQ(grid->item(1, 1)->text(), "2");
    // The second column takes the grid's width less 150.
    EXPECT_EQ(grid->columnWidth(1), grid->width() - 150);
}

} // namespace
} // namespace zandrel::management
