#pragma once
// A debugger window: follows one robot of a simulation window, shows its state,
// tasks, banks and code and its twenty variables, lets the user change a variable,
// and stops the simulation at breakpoints.
#include "workbench/debugger/Breakpoints.h"

#include <QColor>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QSlider;
class QTableWidget;

namespace zandrel {
class TRoboSim;
class TRobot;
}

namespace zandrel::workbench {

class TGradBtn;
class TRoboGrid;
class TDebugHost;

class TDebugForm : public QWidget {
    Q_OBJECT
public:
    explicit TDebugForm(QWidget* parent = nullptr);
    ~TDebugForm() override;

    static QSize DefaultSize();

    // The simulation and the window running it; set once, before the first robot.
    void Attach(TRoboSim* simulation, TDebugHost* host);
    TRobot* Robot() const { return FRobot; }
    TRoboSim* Simulation() const { return FSimulation; }
    int ShownBank = 0;
    int PreviousShownBank = 0;
    int ShownTask = 0;
    TBreakpoints Breakpoints;

    void SetRobot(TRobot* robot);
    void Refresh();
    // The robot's notifications go to this window / no longer.
    void Bind();
    void Detach();
    void BankChange(int slotIndex);
    // 32 pixels high with a message, 1 pixel without.
    void SetMessage(const QString& message);
    void ShowNoInstruction();

    // Double click or F7 on a code line.
    void ToggleBreakpoint(int line);
    // The breakpoint dialog for a line; OK sets or updates its breakpoint.
    void EditBreakpoint(int line);
    // Double click on a variable row.
    void ChangeVariable(int row);
    void SetFollow(bool follow);

    void RebuildBankList();
    void RebuildCodeList();

signals:
    // A line for the workbench's status line.
    void StatusMessage(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TRobot* FRobot = nullptr;
    TRoboSim* FSimulation = nullptr;
    TDebugHost* Host = nullptr;
    QColor ProgramColor;
    bool Refreshing = false;

    QTableWidget* VarBox;
    QSlider* TrackBarTasks;
    QLabel* ShownTaskLabel;
    QLabel* NumTasksLabel;
    QLabel* LabelPriority;
    QListWidget* BanksBox;
    QLabel* BanksLabel;
    QCheckBox* Follow;
    QListWidget* CodeBox;
    QLabel* ShownBankLabel;
    QLabel* LabelCodeInBank;
    QWidget* ShownBankPanel;
    TGradBtn* OriginGradBtn;
    QLabel* IPLabel;
    QLabel* InstrLabel;
    QLabel* xposlabel;
    QLabel* yposlabel;
    QLabel* StatusLabel;
    QLabel* ActiveLabel;
    QLabel* ISetLabel;
    QLabel* GenLabel;
    QLabel* MobileLabel;
    QLabel* NameLabel;
    TGradBtn* RudColGradBtn;
    TRoboGrid* ShowBotGrid;
    QWidget* MessagePanel;
    QLabel* MessageLabel;

    void BuildControls();
    QWidget* BuildStatePanel();
    QWidget* BuildTaskPanel();
    QWidget* BuildBankPanel();
    QWidget* BuildCodePanel();
    void PaintShowBotGrid();
    void ShowCurrentInstr();
    void MarkCurrentLine();
    int TaskBankIndex() const;
    void BanksBoxChoose();
    void InstrFetched(TRobot& robot);
    void Unbind();
};

} // namespace zandrel::workbench
