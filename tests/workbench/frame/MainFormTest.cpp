/*
 * Drives the real main window with probe windows built by factories installed for each kind. It
 * checks hosting, captions, the toolbar, the status line, the cycle counter, key routing, the
 * dialogs opened from the speed buttons and closing. Each test gets a fresh form on a scratch
 * folder, and the settings land in that folder's Zandrel.ini when the form is destroyed. Probes
 * record activation, keys, stops and option-set refreshes, so the tests can read back what the
 * main window asked of them.
 */
#include "workbench/frame/MainForm.h"

#include "core/FileIo.h"
#include "core/ProgramColors.h"
#include "workbench/widgets/DCBImgButton.h"
#include "ModalAnswer.h"
#include "ProbeForm.h"
#include "tests/support/TestFiles.h"

#include <QLabel>
#include <QPointer>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

class MainFormTest : public ::testing::Test {
protected:
    // Declared before Main so the folder exists when the form is built on it, and is removed only
    // after the form and its settings file are gone.
    test::TScratchDir Dir;
    std::unique_ptr<TMainForm> Main = std::make_unique<TMainForm>(Dir.Path);

    void SetUp() override
    {
        // Other gets no factory; the static_cast in New relies on every factory here returning a
        // TProbeForm.
        for (THostedKind kind : {THostedKind::Editor, THostedKind::Simulation, THostedKind::Tournament})
            Main->SetFactory(kind, [kind](TMainForm&) { return new TProbeForm(kind); });
        // Shown so that the visibility of the scroll buttons and of the closing animation can be
        // checked.
        Main->show();
    }
    TProbeForm* New(THostedKind kind) { return static_cast<TProbeForm*>(Main->NewHostedWindow(kind)); }
    QString Title() const { return Main->windowTitle(); }
    template <typename T>
    T* Find(const char* name) const
    {
        return Main->findChild<T*>(name);
    }
};

TEST_F(MainFormTest, HostsWindowsWithNumberedCaptionsAndOneButtonEach)
{
    // Captions are numbered per kind, so the second simulation is "Sim 2" even though an editor
    // came between.
    TProbeForm* sim1 = New(THostedKind::Simulation);
    TProbeForm* edit1 = New(THostedKind::Editor);
    TProbeForm* sim2 = New(THostedKind::Simulation);
    TProbeForm* tour1 = New(THostedKind::Tournament);
    EXPECT_EQ(sim1->windowTitle(), "Sim 1");
    EXPECT_EQ(edit1->windowTitle(), "Edit 1");
    EXPECT_EQ(sim2->windowTitle(), "Sim 2");
    EXPECT_EQ(tour1->windowTitle(), "Tour 1");
    ASSERT_EQ(Main->HostedWindows().size(), 4);
    EXPECT_EQ(Main->ActiveIndex(), 3);
    for (int i = 0; i < 4; ++i) {
        TDCBImgButton* button = Main->ToolbarButton(i);
        ASSERT_TRUE(button);
        // Buttons sit 78 pixels apart and are 69 wide, and only the newest, active window's button
        // is checked.
        EXPECT_EQ(button->geometry().left(), i * 78);
        EXPECT_EQ(button->size(), QSize(69, 21));
        EXPECT_EQ(button->text(), Main->HostedWindows()[i]->windowTitle());
        EXPECT_EQ(button->toolTip(), "Switch to " + Main->HostedWindows()[i]->windowTitle());
        EXPECT_EQ(button->isChecked(), i == 3);
        EXPECT_EQ(button->parentWidget()->objectName(), "ToolbarInnerHostPanel");
    }
    // The same rule as ToolbarWidth: 4 * 78 - 5 = 307.
    EXPECT_EQ(Find<QWidget>("ToolbarInnerHostPanel")->width(), 4 * 78 - 5);
    // Every hosted window fills the hosting panel.
    EXPECT_EQ(sim1->parentWidget(), Find<QWidget>("HostingPanel"));
}

TEST_F(MainFormTest, ClosingTheLastAndTheFirstActivatesAsTheRulesSay)
{
    TProbeForm* first = New(THostedKind::Simulation);
    TProbeForm* second = New(THostedKind::Simulation);
    // QPointer turns null once the closed window is deleted, which the test reads after
    // CloseHosted.
    QPointer<TProbeForm> third = New(THostedKind::Simulation);
    EXPECT_EQ(Main->ActiveIndex(), 2);

    Main->CloseHosted(2);
    EXPECT_TRUE(third.isNull());
    EXPECT_EQ(Main->ActiveIndex(), 1); // the one before the last
    EXPECT_EQ(Main->HostedWindows()[1], second);
    EXPECT_TRUE(Main->ToolbarButton(1)->isChecked());
    // The probe's time is still 0, and the simulation form of the caption is used.
    EXPECT_EQ(Title(), "Zandrel Workshop  -  Sim 2   (Time: 0)");

    Main->CloseHosted(0);
    EXPECT_EQ(Main->ActiveIndex(), 0); // the new first window
    ASSERT_EQ(Main->HostedWindows().size(), 1);
    EXPECT_EQ(Main->HostedWindows()[0], second);
    // The remaining button moves to the left edge and takes index 0, so no button is left at index
    // 1.
    EXPECT_EQ(Main->ToolbarButton(0)->geometry().left(), 0);
    EXPECT_EQ(Main->ToolbarButton(0)->text(), "Sim 2");
    EXPECT_TRUE(Main->ToolbarButton(0)->isChecked());
    EXPECT_FALSE(Main->ToolbarButton(1));
    // The second window lost the focus when the third came, and got it back twice.
    EXPECT_EQ(second->ActiveCalls, (std::vector<bool>{true, false, true, true}));
    (void)first;

    // Closing the last window leaves no active index and the bare caption.
    Main->CloseHosted(0);
    EXPECT_EQ(Main->ActiveIndex(), -1);
    EXPECT_EQ(Title(), "Zandrel Workshop");
}

TEST_F(MainFormTest, ClickingAButtonSwitchesAndClosingTheWindowItselfUnhostsIt)
{
    TProbeForm* sim = New(THostedKind::Simulation);
    TProbeForm* editor = New(THostedKind::Editor);
    QTest::mouseClick(Main->ToolbarButton(0), Qt::LeftButton);
    EXPECT_EQ(Main->ActiveIndex(), 0);
    EXPECT_EQ(sim->ActiveCalls.back(), true);
    QPointer<TProbeForm> closing = editor;
    // Closing the hosted window itself, not through CloseHosted, still removes it from the list
    // and deletes it.
    editor->close();
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(Main->HostedWindows().size(), 1);
}

TEST_F(MainFormTest, CaptionNamesTheActiveWindow)
{
    EXPECT_EQ(Title(), "Zandrel Workshop");
    TProbeForm* editor = New(THostedKind::Editor);
    // Changing the probe's file shows only once RefreshCaption asks for the caption again.
    editor->File = "/home/me/Programs/Flea.zrb";
    Main->RefreshCaption();
    EXPECT_EQ(Title(), "Zandrel Workshop  -  Flea.zrb");
    TProbeForm* sim = New(THostedKind::Simulation);
    sim->Time = 1234;
    // Simulations report time changes through this signal, and the caption follows without an
    // explicit refresh.
    emit sim->CaptionChanged(); // the simulation's update notification
    EXPECT_EQ(Title(), "Zandrel Workshop  -  Sim 1   (Time: 1234)");
    New(THostedKind::Tournament);
    // The new tournament becomes active, and tournaments show only their title.
    EXPECT_EQ(Title(), "Zandrel Workshop  -  Tour 1");
}

TEST_F(MainFormTest, StatusLineClearsAfterItsTime)
{
    auto* status = Find<QLabel>("StatusBarLabel");
    auto* timer = Find<QTimer>("StatusLineClearTimer");
    ASSERT_TRUE(status && timer);
    // The status label starts with a welcome text that the timer clears; this wait covers it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().isEmpty(); }, 2000)); // the welcome goes at once
    const QString text(40, 'x');
    Main->ShowStatus(text);
    EXPECT_EQ(status->text(), text);
    EXPECT_EQ(timer->interval(), 1020);
    EXPECT_TRUE(timer->isActive());
    // The timer is no longer running once the text has been cleared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().isEmpty(); }, 5000));
    EXPECT_FALSE(timer->isActive());

    // Long hints of the controls arrive as status tips.
    QStatusTipEvent tip("New Simulation");
    QApplication::sendEvent(Main.get(), &tip);
    EXPECT_EQ(status->text(), "New Simulation");
    // "New Simulation" has 14 characters: 700 + 8 * 14 = 812.
    EXPECT_EQ(timer->interval(), 700 + 8 * 14);
}

TEST_F(MainFormTest, CycleCounterLabelShowsTheTotal)
{
    auto* label = Find<QLabel>("CycleCountLabel");
    // The total is kept as millions plus six low digits, so {0, 999999} is 999,999.
    Main->Settings().CycleCount = {0, 999999};
    Main->UpdateCycleCountLabel();
    const std::string since = " simulation cycles have been executed since " + FormatShortDate(Main->Settings().FirstUse);
    EXPECT_EQ(label->text().toStdString(), "999,999" + since);
    // One more cycle carries into the millions, giving 1,000,000.
    Main->IncrementCycleCount();
    New(THostedKind::Simulation);
    Main->CloseHosted(0); // the label follows when a window closes
    EXPECT_EQ(label->text().toStdString(), "1,000,000" + since);
    Main->Settings().CycleCount = {1, 234567};
    Main->UpdateCycleCountLabel();
    EXPECT_EQ(label->text().toStdString(), "1,234,567" + since);
}

TEST_F(MainFormTest, FunctionKeysGoToTheActiveSimulationOnly)
{
    TProbeForm* sim = New(THostedKind::Simulation);
    // F5 reaches the active simulation; the letter A is never recorded by it.
    QTest::keyClick(Find<QWidget>("HostingPanel"), Qt::Key_F5);
    QTest::keyClick(Find<QWidget>("HostingPanel"), Qt::Key_A);
    EXPECT_EQ(sim->Keys, std::vector<int>{Qt::Key_F5});
    TProbeForm* editor = New(THostedKind::Editor);
    // With an editor active, F6 reaches neither the editor nor the inactive simulation.
    QTest::keyClick(Find<QWidget>("HostingPanel"), Qt::Key_F6);
    EXPECT_TRUE(editor->Keys.empty());
    EXPECT_EQ(sim->Keys.size(), 1u);
}

TEST_F(MainFormTest, ToolbarScrollsWhenButtonsDoNotFit)
{
    auto* left = Find<QToolButton>("ToolbarScrollLeftBtn");
    auto* right = Find<QToolButton>("ToolbarScrollRightBtn");
    auto* inner = Find<QWidget>("ToolbarInnerHostPanel");
    EXPECT_FALSE(left->isVisible());
    for (int i = 0; i < 20; ++i)
        New(THostedKind::Editor);
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(right->isVisible());
    const int start = inner->x();
    // Holding the button runs a timer; the wait lasts until the panel has moved at least two
    // 30-pixel steps.
    QTest::mousePress(right, Qt::LeftButton);
    EXPECT_TRUE(Find<QTimer>("ToolbarScrollTimer")->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return inner->x() <= start - 60; }, 3000));
    QTest::mouseRelease(right, Qt::LeftButton);
    EXPECT_FALSE(Find<QTimer>("ToolbarScrollTimer")->isActive());
    const int outer = Find<QWidget>("ToolbarOuterHostPanel")->width();
    // Scrolling stops where the inner panel's right edge meets the outer one's.
    EXPECT_GE(inner->x(), outer - inner->width());
}

TEST_F(MainFormTest, PreferencesAndOptionSetsStopSimulationsAndColoursAreInstalled)
{
    TProbeForm* sim = New(THostedKind::Simulation);
    TProbeForm* tour = New(THostedKind::Tournament);
    // Slot changes reach ProgramColor at once; 18 wraps to slot 2 over the sixteen slots.
    Main->Settings().Colors[2] = 0x010203;
    EXPECT_EQ(ProgramColor(18), 0x010203);
    QString shown;
    // Records the class of the dialog that came up and closes it so that click() can return.
    const auto closeModal = [&shown](QWidget* modal) {
        shown = modal->metaObject()->className();
        modal->close();
    };
    WhenModalShows(closeModal);
    Find<QToolButton>("SpeedButton1")->click();
    EXPECT_EQ(shown, "zandrel::workbench::TPrefsForm");
    // Preferences stop simulations but not the tournament, and refresh no option sets.
    EXPECT_EQ(sim->Stops, 1);
    EXPECT_EQ(tour->Stops, 0);
    EXPECT_EQ(sim->OptionSetRefreshes, 0);

    // The option set editor: simulations stop first and take up the changed sets after.
    WhenModalShows(closeModal);
    Find<QToolButton>("OptsButton")->click();
    EXPECT_EQ(shown, "zandrel::management::TOptionSetForm");
    // The option set editor stops simulations again and then has only simulations refresh their
    // option sets.
    EXPECT_EQ(sim->Stops, 2);
    EXPECT_EQ(sim->OptionSetRefreshes, 1);
    EXPECT_EQ(tour->OptionSetRefreshes, 0);
}

TEST_F(MainFormTest, SettingsAreWrittenWhenTheWindowGoes)
{
    Main->Settings().TurboSpeed = 77;
    Main->Settings().CycleCount = {2, 5};
    // Destroying the form writes the settings file into the scratch folder.
    Main.reset();
    const std::string text = ReadFileBytes(Dir.Path / "Zandrel.ini", TFileKind::Text);
    EXPECT_NE(text.find("TurboSpeed=77"), std::string::npos) << text;
    EXPECT_NE(text.find("CycleCountMillions=2"), std::string::npos) << text;
    EXPECT_NE(text.find("CycleCount6digits=5"), std::string::npos) << text;
    EXPECT_NE(text.find("[Position]"), std::string::npos) << text;
    EXPECT_EQ(ProgramColor(0), ProgramColors[0]); // the palette is back
}

TEST_F(MainFormTest, ClosingPlaysTheAnimationAndStopsTournaments)
{
    TProbeForm* tour = New(THostedKind::Tournament);
    // close() first stops tournaments and starts an animation, so the window is still visible
    // right after the call.
    Main->close();
    EXPECT_EQ(tour->Stops, 1);
    EXPECT_TRUE(Main->isVisible());
    auto* panel = Main->findChild<QLabel*>("ClosingPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->text(), QString(18, '_'));
    // The window hides itself once the animation ends, within three seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Main->isVisible(); }, 3000));
}

TEST_F(MainFormTest, NewButtonsWaitForTheirWindows)
{
    test::TScratchDir other;
    // A second form on its own folder with no factories installed.
    TMainForm bare(other.Path);
    EXPECT_FALSE(bare.findChild<QToolButton*>("NewSimBtn")->isEnabled());
    // Without a factory the New buttons are disabled and NewHostedWindow returns null.
    EXPECT_FALSE(bare.NewHostedWindow(THostedKind::Simulation));
    EXPECT_TRUE(Find<QToolButton>("NewSimBtn")->isEnabled());
    // The button goes through the Tournament factory installed in SetUp.
    Find<QToolButton>("NewTourBtn")->click();
    ASSERT_EQ(Main->HostedWindows().size(), 1);
    EXPECT_EQ(Main->HostedWindows()[0]->windowTitle(), "Tour 1");
    EXPECT_EQ(Find<QToolButton>("NewSimBtn")->toolTip(), "New Simulation");
    EXPECT_EQ(Find<QToolButton>("OptsButton")->toolTip(), "Configure OptionSets");
}

TEST_F(MainFormTest, LogoAreaTexts)
{
    QStringList texts;
    for (const QLabel* label : Find<QWidget>("LogoArea")->findChildren<QLabel*>())
        texts << label->text();
    for (const char* line : {"The leading Zandrel interpreter for program development and analysis",
                             "Compatible with Zandrel Language Standard 3.0", "Click one of the buttons above to start a new",
                             "simulation, tournament or edit a program or OptionSet"})
        EXPECT_TRUE(texts.contains(line)) << line;
    // Exactly one label holds the version line.
    EXPECT_TRUE(texts.filter("Zandrel Workshop 3.").size() == 1);
    EXPECT_EQ(Find<QLabel>("Label1")->toolTip(), "Click to visit the Zandrel Homepage");
}

} // namespace
} // namespace zandrel::workbench
