#pragma once
// The base of every window the main window hosts (editor, simulation, tournament).
// The main window sees hosted windows only through this interface.
#include "workbench/frame/MainCaption.h"

#include <QWidget>

namespace zandrel::workbench {

class THostedForm : public QWidget {
    Q_OBJECT
public:
    explicit THostedForm(THostedKind kind, QWidget* parent = nullptr);

    THostedKind Kind() const { return FKind; }

    // What the main window's caption shows while this window is active.
    virtual THostedCaptionInfo CaptionInfo() const;

    // Simulation windows pause their display while another window is in front.
    virtual void SetActive(bool) {}
    // Function keys reach the active window through the main window; true when used.
    virtual bool HandleFunctionKey(QKeyEvent*) { return false; }
    // Stops a running simulation or tournament.
    virtual void Stop() {}
    // Simulation windows reload their option set list after the option sets changed.
    virtual void RefreshOptionSets() {}
    // Work that quitting the workbench would lose.
    virtual bool HasUnsavedWork() const { return false; }
    // Offers to save that work; false when the player cancelled the quitting.
    virtual bool ConfirmClose() { return true; }

signals:
    // The window wants to close; the main window closes and frees it.
    void CloseRequested(THostedForm* form);
    // The caption shown in the main window changed (a simulation's time moved on).
    void CaptionChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    THostedKind FKind;
};

} // namespace zandrel::workbench
