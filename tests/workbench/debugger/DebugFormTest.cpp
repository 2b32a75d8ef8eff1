// The debugger: task priority, following the running bank, changing variables,
// secret banks and breakpoints.
#include "core/CompiledFile.h"
#include "workbench/debugger/DebugForm.h"
#include "ModalAnswer.h"
#include "SimWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace zandrel::workbench {
namespace {

// Open loads one program file into the simulation window, takes robot 0 and opens a debugger for
// it, so Debugger stays null until Open runs. Text and List look widgets up by object name inside
// that debugger, so every test calls Open first.
class DebugFormTest : public SimWindowFixture {
protected:
    TDebugForm* Debugger = nullptr;

    TRobot& Open(const std::string& file)
    {
        Form->LoadPrograms({file});
        TRobot& robot = Sim().Robot(0);
        Debugger = Form->OpenDebugger(robot, QPoint(0, 0), false, {});
        return robot;
    }
    QString Text(const char* label) const { return Debugger->findChild<QLabel*>(label)->text(); }
    QListWidget* List(const char* name) const { return Debugger->findChild<QListWidget*>(name); }
};

// Two of the three tasks have Sleep as their current instruction, so the whole processor share
// goes to task 1 and it reads 100% CPU. The task labels count from one, so ShownTask 0 shows "1".
TEST_F(DebugFormTest, LabelPriorityForThreeTasksTwoAsleep)
{
    TRobot& robot = Open(Counter());
    robot.Tasks.resize(3);
    robot.Tasks[0].Instr.SetCode(TOp::Sleep);
    robot.Tasks[1].Instr.SetCode(TOp::Add);
    robot.Tasks[2].Instr.SetCode(TOp::Sleep);
    const struct {
        int Task;
        const char* Text;
    } cases[] = {{0, "ASLEEP"}, {1, "100% CPU"}, {2, "ASLEEP"}};
    for (const auto& c : cases) {
        Debugger->ShownTask = c.Task;
        Debugger->Refresh();
        EXPECT_EQ(Text("LabelPriority"), c.Text) << c.Task;
        EXPECT_EQ(Text("ShownTaskLabel"), QString::number(c.Task + 1));
        EXPECT_EQ(Text("NumTasksLabel"), "3");
    }
    // Seven is past the last of three tasks; Refresh pulls ShownTask back to the last index, 2.
    Debugger->ShownTask = 7;
    Debugger->Refresh();
    EXPECT_EQ(Debugger->ShownTask, 2);
}

// Bank 1 holds a label, an add and a jump, and lists two code entries. Bank Other holds three die
// lines and lists three. With Follow unchecked, a bank picked in BanksBox stays shown while the
// robot keeps stepping in bank 1. Checking Follow again jumps back to the running bank.
TEST_F(DebugFormTest, FollowKeepsAHandPickedBankUntilCheckedAgain)
{
    Open(WriteProgram("TwoBanks", "@a\nadd #1, 1\njump @a\nbank Other\ndie\ndie\ndie\n"));
    Form->SingleStep();
    auto* follow = Debugger->findChild<QCheckBox*>("Follow");
    follow->setChecked(false);
    List("BanksBox")->setCurrentRow(1);
    EXPECT_EQ(Text("ShownBankLabel"), "2");
    EXPECT_EQ(List("CodeBox")->count(), 3);
    Form->SingleStep();
    Form->SingleStep();
    EXPECT_EQ(Text("ShownBankLabel"), "2");
    follow->setChecked(true);
    EXPECT_EQ(Text("ShownBankLabel"), "1");
    EXPECT_EQ(List("CodeBox")->count(), 2);
}

// ChangeVariable takes a zero-based index, while the dialog title counts from one: index 2 is "var
// #3". The handler must be registered before the call because the dialog is modal. After accept,
// the new value is written to the robot and into row 2 of VarBox.
TEST_F(DebugFormTest, AChangedVariableReachesTheRobot)
{
    TRobot& robot = Open(Counter());
    WhenModalShows([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Change value of var #3");
        // The whole title fits beside the window manager's buttons.
        EXPECT_GT(modal->width(), modal->fontMetrics().horizontalAdvance(modal->windowTitle()) + 100);
        modal->findChild<QSpinBox*>("varedit")->setValue(5);
        static_cast<QDialog*>(modal)->accept();
    });
    Debugger->ChangeVariable(2);
    EXPECT_EQ(robot.Vars[2], 5);
    EXPECT_EQ(Debugger->findChild<QTableWidget*>("VarBox")->item(2, 1)->text(), "5");
}

// The scratch simulator only compiles the source into a .zbi file. It is gone before the form
// loads that file, and the bank loaded from it is secret. Its code list shows a single "[secret]"
// row, position and instruction show question marks, and the third comma field of its bank row
// reads "[?]".
TEST_F(DebugFormTest, ASecretBankShowsNoCode)
{
    const std::string source = Counter();
    const std::string compiled = (Dir.Path / "Counter.zbi").string();
    {
        TRandom random(1);
        TRoboSim scratch(random);
        scratch.LoadProgram(source);
        SaveCompiled(scratch.Program(0), compiled);
    }
    Open(compiled);
    Form->SingleStep();
    ASSERT_EQ(List("CodeBox")->count(), 1);
    EXPECT_EQ(List("CodeBox")->item(0)->text(), "[secret]");
    EXPECT_EQ(Text("IPLabel"), "[?,?]");
    EXPECT_EQ(Text("InstrLabel"), "???");
    EXPECT_EQ(List("BanksBox")->item(0)->text().section(',', 2, 2), "[?]");
}

TEST_F(DebugFormTest, ABreakpointWithPassCountThreeStopsOnTheThirdPass)
{
    TRobot& robot = Open(Counter());
    WhenModalShows([](QWidget* modal) {
        EXPECT_EQ(modal->findChild<QLabel*>("PlaceLabel")->text(), "Breakpoint at [1:1]");
        modal->findChild<QSpinBox*>("SpinEdit1")->setValue(3);
        static_cast<QDialog*>(modal)->accept();
    });
    Debugger->EditBreakpoint(0);
    ASSERT_TRUE(Debugger->Breakpoints.Has(BreakpointKey(0, 0)));
    Form->SetTurboSpeed(250);
    Form->RunTurbo();
    for (int tick = 0; tick < 20 && !Form->Halted(); ++tick)
        Form->Tick();
    ASSERT_TRUE(Form->Halted());
    EXPECT_EQ(Form->RunMode(), TRunMode::Stopped);
    // The line was fetched three times and carried out twice.
    EXPECT_EQ(robot.Vars[0], 2);
    EXPECT_EQ(robot.Tasks[0].InstrPos, 1);
    EXPECT_EQ(List("CodeBox")->currentRow(), 0);

    // The pass count starts again after a stop, as in BreakpointsTest. The held add runs (3), the
    // fourth and fifth fetches pass and run (4, 5), and the sixth fetch is the third pass, so the
    // robot stops with Vars[0] at 5.
    Form->RunTurbo();
    for (int tick = 0; tick < 20 && !Form->Halted(); ++tick)
        Form->Tick();
    EXPECT_EQ(robot.Vars[0], 5);

    // BankChange(0) drops every breakpoint of bank 0, and here those are all of them.
    Debugger->BankChange(0);
    EXPECT_TRUE(Debugger->Breakpoints.Empty());
}

TEST_F(DebugFormTest, ABreakpointStopBringsTheDebuggerForwardAndSaysWhere)
{
    Open(WriteProgram("Looper", "@a\nadd #1, 1\nadd #2, 1\njump @a\n"));
    QString status;
    Form->OnStatus = [&status](const QString& text) { status = text; };
    Debugger->ToggleBreakpoint(1);
    Form->activateWindow();
    Form->RunTurbo();
    for (int tick = 0; tick < 20 && !Form->Halted(); ++tick)
        Form->Tick();
    ASSERT_TRUE(Form->Halted());
    EXPECT_EQ(status, "Breakpoint at bank 1, line 2");
    EXPECT_TRUE(QTest::qWaitFor([this] { return Debugger->isActiveWindow(); }, 2000));
}

// processEvents lets the pending layout settle before sizes are read. The widest bank row, with
// its long name, must fit inside the list's viewport. VarBox must need no vertical scroll bar.
TEST_F(DebugFormTest, AtItsDefaultSizeAllVariablesAndWholeBankNamesShow)
{
    Open(WriteProgram("Namer", "@a\njump @a\nbank Poisoned_Breeder_Bank\ndie\n"));
    QApplication::processEvents();
    EXPECT_EQ(Debugger->size(), TDebugForm::DefaultSize());
    auto* variables = Debugger->findChild<QTableWidget*>("VarBox");
    EXPECT_FALSE(variables->verticalScrollBar()->isVisible());
    QListWidget* banks = List("BanksBox");
    ASSERT_EQ(banks->count(), 2);
    EXPECT_LE(banks->sizeHintForColumn(0), banks->viewport()->width());
}

TEST_F(DebugFormTest, DoubleClickTogglesABreakpointDrawnInRed)
{
    Open(Counter());
    QListWidget* code = List("CodeBox");
    emit code->itemDoubleClicked(code->item(1));
    EXPECT_TRUE(Debugger->Breakpoints.Has(BreakpointKey(0, 1)));
    EXPECT_TRUE(code->item(1)->data(Qt::UserRole + 2).toBool());
    emit code->itemDoubleClicked(code->item(1));
    EXPECT_TRUE(Debugger->Breakpoints.Empty());
}

} // namespace
} // namespace zandrel::workbench
