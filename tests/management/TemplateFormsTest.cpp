/*
 * Drives the template chooser and the template header editor through their child widgets, looked
 * up by object name, against a scratch templates folder. The fixture writes three templates and a
 * CRLF header file, points the chooser at that folder and at a target vector of lines, and shows
 * it. Each test then picks a list item and clicks OK or Cancel, and checks Result() and what ended
 * up in the target. The header editor test checks that the file on disk changes only on OK, and
 * that it is saved with CRLF line ends.
 */
#include "management/ChooseTemplateForm.h"
#include "management/EditTemplateHdrForm.h"
#include "tests/support/TestFiles.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

using Lines = std::vector<std::string>;

// The description sits between its two markers, followed by the header marker. Completion replaces
// the description with one fixed line and puts the header where the marker stood.
const char* const DescribedTemplate = "; !TEMPLATEDESCRIPTION\n"
                                      "; A standard program\n"
                                      "; !ENDTEMPLATEDESCRIPTION\n"
                                      "; !INSERTTEMPLATEHEADER\n"
                                      "bank Main\n"
                                      "move\n";

class ChooseTemplateFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "b" has no markers at all, and "a" is empty. The header file uses CRLF, while the
        // expected target lines carry no '\r', so the CR is stripped when the header is read.
        Dir.Write("b.zrb", "name B\nbank Main\nmove\n");
        Dir.Write("Standard.zrb", DescribedTemplate);
        Dir.Write("a.zrb", "");
        Dir.Write("TemplateHeader.txt", "name Mine\r\nauthor Me\r\n");
        Form.SetTemplatesFolder(Dir.Path);
        Form.SetTargetLines(&Target);
        Form.show();
    }
    // findChild returns nullptr for an unknown object name, so a renamed widget makes these
    // helpers crash rather than fail cleanly.
    QListWidget* List() { return Form.findChild<QListWidget*>("TemplateList"); }
    QString Preview() { return Form.findChild<QPlainTextEdit*>("PreviewMemo")->toPlainText(); }
    void ChooseAndOk(const QString& item)
    {
        // findItems(...).value(0) gives nullptr when no item matches, which clears the current
        // item instead of choosing one.
        List()->setCurrentItem(List()->findItems(item, Qt::MatchExactly).value(0));
        Form.findChild<QPushButton*>("OkBtn")->click();
    }

    ::zandrel::test::TScratchDir Dir;
    // A sentinel line: every test that clicks OK expects it to be replaced, and the Cancel test
    // expects it to survive.
    Lines Target{"old text"};
    TChooseTemplateForm Form;
};

TEST_F(ChooseTemplateFormTest, ListsBlankFileStandardAndTheRestAndPreviewsStandard)
{
    QStringList items;
    for (int i = 0; i < List()->count(); ++i)
        items << List()->item(i)->text();
    // The blank entry comes first, then "Standard", then the rest by name without the ".zrb"
    // extension.
    EXPECT_EQ(items, (QStringList{"[Blank file]", "Standard", "a", "b"}));
    EXPECT_EQ(List()->currentItem()->text(), "Standard");
    // The preview drops the marker lines, keeps the description text, and has no trailing newline.
    EXPECT_EQ(Preview(), "; A standard program\nbank Main\nmove");
    // Nothing has been confirmed yet, so Result() is false before any button is clicked.
    EXPECT_FALSE(Form.Result());
}

TEST_F(ChooseTemplateFormTest, ReplacesTheDescriptionAndInsertsTheHeader)
{
    ChooseAndOk("Standard");
    EXPECT_TRUE(Form.Result());
    // The three description lines collapse into "; Zandrel program", and the two header lines
    // replace the header marker.
    EXPECT_EQ(Target, (Lines{"; Zandrel program", "name Mine", "author Me", "bank Main", "move"}));
}

TEST_F(ChooseTemplateFormTest, ATemplateWithoutMarkersGetsTheHeaderAfterItsFirstLine)
{
    ChooseAndOk("b");
    // With no marker in the template, the header goes right after its first line, "name B".
    EXPECT_EQ(Target, (Lines{"name B", "name Mine", "author Me", "bank Main", "move"}));
}

TEST_F(ChooseTemplateFormTest, TheBlankFileGivesAnEmptyText)
{
    ChooseAndOk("[Blank file]");
    EXPECT_TRUE(Form.Result());
    // The blank entry empties the target, so "old text" does not survive OK.
    EXPECT_TRUE(Target.empty());
}

TEST_F(ChooseTemplateFormTest, CancelLeavesTheTargetAlone)
{
    Form.findChild<QPushButton*>("CancelBtn")->click();
    EXPECT_FALSE(Form.Result());
    EXPECT_EQ(Target, Lines{"old text"});
}

TEST(EditTemplateHdrForm, ShowsTheHeaderAndSavesItOnOkOnly)
{
    ::zandrel::test::TScratchDir dir;
    const auto header = dir.Write("TemplateHeader.txt", "name Mine\r\n");
    TEditTemplateHdrForm form;
    form.SetTemplatesFolder(dir.Path);
    form.show();
    auto* memo = form.findChild<QPlainTextEdit*>("HeaderMemo");
    EXPECT_EQ(memo->toPlainText(), "name Mine");
    memo->setPlainText("name Other\nauthor Me");
    form.findChild<QPushButton*>("CancelBtn")->click();
    // Cancel discards the memo edit: the file keeps its original bytes.
    EXPECT_EQ(::zandrel::test::ReadWholeFile(header), "name Mine\r\n");

    // The same form is shown again after Cancel. The memo is filled with the same edit, and only
    // OK saves it this time.
    form.show();
    memo->setPlainText("name Other\nauthor Me");
    form.findChild<QPushButton*>("OkBtn")->click();
    // The memo's two '\n'-separated lines are written with CRLF, including a CRLF after the last
    // line.
    EXPECT_EQ(::zandrel::test::ReadWholeFile(header), "name Other\r\nauthor Me\r\n");
}

} // namespace
} // namespace zandrel::management
