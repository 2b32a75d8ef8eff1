#pragma once
// What a debugger asks of the window that runs the simulation it follows. The
// simulation window implements it, so the debugger knows nothing of that window.
#include <QString>

namespace zandrel {
class TRobot;
}

namespace zandrel::workbench {

class TDebugForm;

class TDebugHost {
public:
    // Whether the debuggers' breakpoints halt the run.
    virtual bool StopOnBreakpoints() const = 0;
    // A breakpoint was reached: the run halts before the line is carried out.
    virtual void BreakpointReached() = 0;
    // The debugger became active: its robot is the selected one.
    virtual void SetSelectedRobot(TRobot* robot) = 0;
    // The debugger is going away.
    virtual void DebuggerClosed(TDebugForm* debugger) = 0;
    // Why the player cannot change the game by hand (a replay is read-only), or empty.
    virtual QString HandChangeRefusal() const = 0;
    // The player changed the game by hand; `change` says how, for a message.
    virtual void ChangedByHand(const QString& change) = 0;

protected:
    ~TDebugHost() = default;
};

} // namespace zandrel::workbench
