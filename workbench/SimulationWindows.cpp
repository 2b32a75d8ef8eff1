/*
 * Registers a factory that creates simulation windows wired to the main window: caption updates,
 * cycle counting and status text. It applies the turbo speed from the settings, then defers
 * fitting and program selection until the window is hosted.
 */
#include "workbench/SimulationWindows.h"

#include "workbench/MainForm.h"
#include "workbench/SimForm.h"

#include <QTimer>

namespace zandrel::workbench {

void InstallSimulationWindows(TMainForm& main)
{
    main.SetFactory(HostedKind::Simulation, [](TMainForm& frame) -> THostedForm* {
        auto* form = new TSimForm(frame.Settings());
        // The window announces its own caption change, and the host reads the new caption from it.
        form->OnSimUpdate = [form] { emit form->CaptionChanged(); };
        form->OnCycleRun = [&frame] { frame.IncrementCycleCount(); };
        form->OnStatus = [&frame](const QString& text) { frame.ShowStatus(text); };
        form->SetTurboSpeed(frame.Settings().TurboSpeed);
        // Once hosted and shown: the board fits the window, then the programs are chosen.
        QTimer::singleShot(0, form, [form, &frame] {
            form->ZoomToFit();
            if (frame.Settings().NewSimOpensSelProgsDlg)
                form->SelectPrograms();
        });
        return form;
    });
}

} // namespace zandrel::workbench
