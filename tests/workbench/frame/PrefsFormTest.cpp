/*
 * Runs the preferences dialog modally against a settings object and checks what it shows, what OK
 * writes back and that Cancel writes nothing. Each test opens the dialog with exec(). A handler
 * registered through WhenModalShows edits the shown form, then clicks OK or Cancel, which ends
 * exec. Option sets are files in the scratch folder, and their OptSetTitle lines give the names
 * listed in the combo box.
 */
#include "workbench/frame/PrefsForm.h"

#include "core/FileIo.h"
#include "workbench/widgets/RoboGrid.h"
#include "ModalAnswer.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

class PrefsFormTest : public ::testing::Test {
protected:
    test::TScratchDir Dir;
    TInterpreterOptions Settings;
    std::unique_ptr<TPrefsForm> Form;

    void SetUp() override
    {
        // Created before SetDefaults so that the defaults pick this folder for option sets.
        std::filesystem::create_directories(Dir.Path / "OptionSets");
        for (const auto& [file, title] : {std::pair{"a.zco", "Alpha"}, std::pair{"b.zco", "ZL3 Standards"}})
            ASSERT_TRUE(WriteFileAtomically(Dir.Path / "OptionSets" / file,
                                            std::string("[Template]\nOptSetTitle=") + title + "\n"));
        // "ZL3 Standards" is the default option set, which is why the second file carries that
        // title.
        Settings.SetDefaults(Dir.Path, {2026, 1, 2});
        // The dialog works on Settings itself, so results are read straight from the fixture.
        Form = std::make_unique<TPrefsForm>(Settings);
    }

    // Opens the dialog modally; `edit` works on it while it is shown, then `button` closes it.
    void Run(const std::function<void(TPrefsForm&)>& edit, const char* button)
    {
        WhenModalShows([&](QWidget* modal) {
            auto* form = qobject_cast<TPrefsForm*>(modal);
            ASSERT_TRUE(form);
            edit(*form);
            // Clicking OK or Cancel closes the dialog and ends the exec() below.
            form->findChild<QPushButton*>(button)->click();
        });
        Form->exec();
    }
};

TEST_F(PrefsFormTest, ShowsTheSettings)
{
    Settings.NewEditorOpensOpenProgDlg = true; // with the template flag also set, the template wins
    Run(
        [&](TPrefsForm& form) {
            EXPECT_EQ(form.windowTitle(), "Zandrel Workshop");
            EXPECT_EQ(form.PageControl->currentIndex(), 0);
            EXPECT_EQ(form.PageControl->tabText(0), "General");
            EXPECT_EQ(form.PageControl->tabText(1), "Editor");
            EXPECT_EQ(form.PageControl->tabText(2), "Colors");
            EXPECT_EQ(form.RobotRootDirEdit->text().toStdString(), Settings.RobotRootDir);
            EXPECT_EQ(form.OptionSetComboBox->count(), 2);
            // The default option set is selected by its title.
            EXPECT_EQ(form.OptionSetComboBox->currentText(), "ZL3 Standards");
            EXPECT_TRUE(form.NewSimOpensSelProgsDlgCb->isChecked());
            EXPECT_TRUE(form.TemplateRb->isChecked());
            EXPECT_FALSE(form.OpenProgRb->isChecked());
            EXPECT_TRUE(form.AutoIndentCb->isChecked());
            EXPECT_EQ(form.OkBtn->text(), "O&K");
            EXPECT_EQ(form.CancelBtn->text(), "&Cancel");
        },
        "CancelBtn");
}

TEST_F(PrefsFormTest, OkStoresWhatTheDialogShows)
{
    const auto colorsBefore = Settings.Colors;
    Settings.TurboSpeed = 55;
    Run(
        [&](TPrefsForm& form) {
            // OK trims the folder and adds a trailing slash, so "  /home/me/robots " is stored as
            // "/home/me/robots/".
            form.RobotRootDirEdit->setText("  /home/me/robots ");
            form.OptionSetComboBox->setCurrentIndex(0);
            form.NewSimOpensSelProgsDlgCb->setChecked(false);
            // Choosing the open-program radio sets that flag and clears the template flag.
            form.OpenProgRb->setChecked(true);
            form.AutoIndentCb->setChecked(false);
        },
        "OkBtn");
    EXPECT_EQ(Settings.RobotRootDir, "/home/me/robots/");
    EXPECT_EQ(Settings.DefaultOptionSet, "Alpha");
    EXPECT_FALSE(Settings.NewSimOpensSelProgsDlg);
    EXPECT_TRUE(Settings.NewEditorOpensOpenProgDlg);
    EXPECT_FALSE(Settings.NewEditorOpensTemplateDlg);
    EXPECT_FALSE(Settings.AutoIndent);
    EXPECT_EQ(Settings.Colors, colorsBefore); // the colour page was never shown
    // TurboSpeed has no control in the dialog and keeps its value.
    EXPECT_EQ(Settings.TurboSpeed, 55);

    // The no-dialog radio clears both editor flags.
    Run([&](TPrefsForm& form) { form.NoDialogRb->setChecked(true); }, "OkBtn");
    EXPECT_FALSE(Settings.NewEditorOpensOpenProgDlg);
    EXPECT_FALSE(Settings.NewEditorOpensTemplateDlg);
}

TEST_F(PrefsFormTest, ColourPageEditsTheClickedSlot)
{
    Run(
        [&](TPrefsForm& form) {
            form.PageControl->setCurrentIndex(2);
            // Slot 5 sits in column 1, row 2 of the two-column grid.
            const int s = form.RoboGrid2->SquareSize();
            // With two slots per row, column 1 of row 2 is slot 2 * 2 + 1 = 5; the point (s + s /
            // 2, 2 * s + s / 2) is the middle of that square.
            QTest::mouseClick(form.RoboGrid2, Qt::LeftButton, {}, QPoint(s + s / 2, 2 * s + s / 2));
            EXPECT_EQ(form.SelectedSlot(), 5);
            // The label numbers slots from 1, so slot 5 shows as "6".
            EXPECT_EQ(form.ColorNumberLabel->text(), "6");
            const int32_t before = Settings.Colors[5]; // FFFFFF
            // Each slider shows 255 minus its channel; TrackBar4 carries the lowest byte.
            EXPECT_EQ(form.TrackBar4->value(), 255 - (before & 0xFF));
            form.TrackBar4->setValue(255 - 0x12); // red
            form.TrackBar3->setValue(255 - 0x34); // green
            form.TrackBar2->setValue(255 - 0x56); // blue
            // Eight hex digits with blue, green, red in the low three bytes: red 0x12, green 0x34
            // and blue 0x56 give "00563412".
            EXPECT_EQ(form.Edit1->text(), "00563412");
            EXPECT_EQ(form.P->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
            // The preview shows the robot in the new colour.
            const QImage preview = form.RoboGrid1->Canvas();
            const int middle = s / 2;
            EXPECT_NE(preview.pixel(middle, middle), form.RoboGrid1->Color.rgb());
        },
        "OkBtn");
    // OK stores slot 5 as 0x563412, and the other slots keep their defaults.
    EXPECT_EQ(Settings.Colors[5], 0x563412);
    EXPECT_EQ(Settings.Colors[4], DefaultProgramColors()[4]);
}

TEST_F(PrefsFormTest, CancelStoresNothing)
{
    const TInterpreterOptions before = Settings;
    Run(
        [&](TPrefsForm& form) {
            form.RobotRootDirEdit->setText("/elsewhere");
            form.OptionSetComboBox->setCurrentIndex(0);
            form.NewSimOpensSelProgsDlgCb->setChecked(false);
            form.NoDialogRb->setChecked(true);
            form.AutoIndentCb->setChecked(false);
            // The colour page is shown and a slider moved, yet Cancel must still leave the colours
            // alone.
            form.PageControl->setCurrentIndex(2);
            form.TrackBar2->setValue(3);
        },
        "CancelBtn");
    EXPECT_EQ(Settings.RobotRootDir, before.RobotRootDir);
    EXPECT_EQ(Settings.DefaultOptionSet, before.DefaultOptionSet);
    EXPECT_EQ(Settings.NewSimOpensSelProgsDlg, before.NewSimOpensSelProgsDlg);
    EXPECT_EQ(Settings.NewEditorOpensTemplateDlg, before.NewEditorOpensTemplateDlg);
    EXPECT_EQ(Settings.NewEditorOpensOpenProgDlg, before.NewEditorOpensOpenProgDlg);
    EXPECT_EQ(Settings.AutoIndent, before.AutoIndent);
    EXPECT_EQ(Settings.Colors, before.Colors);
}

TEST_F(PrefsFormTest, TemplateHeaderButtonOpensItsEditorOnTheTemplateFolder)
{
    QString shown;
    Run(
        [&](TPrefsForm& form) {
            // Registered from inside the running dialog, so it answers the template header editor
            // that Button1 opens next.
            WhenModalShows([&](QWidget* modal) {
                shown = modal->metaObject()->className();
                modal->close();
            });
            form.Button1->click();
        },
        "CancelBtn");
    EXPECT_EQ(shown, "zandrel::management::TEditTemplateHdrForm");
}

TEST_F(PrefsFormTest, TagFocusesTheRootDirectoryAndNoOptionSetsAreNamed)
{
    // A folder that does not exist holds no option set files.
    Settings.OptionSetDir = (Dir.Path / "nothing-here").string();
    // The tag puts focus on the root directory field with its whole text selected.
    Form->Tag = TPrefsForm::FocusRootDirTag;
    Run(
        [&](TPrefsForm& form) {
            // Focus arrives only after the dialog is shown, so the check waits for it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.RobotRootDirEdit->hasFocus(); }, 2000));
            EXPECT_EQ(form.RobotRootDirEdit->selectedText(), form.RobotRootDirEdit->text());
            EXPECT_EQ(form.OptionSetComboBox->currentText(), "No OptionSets found");
        },
        "CancelBtn");
}

} // namespace
} // namespace zandrel::workbench
