#include "workbench/simulation/SimulationWindows.h"

#include "workbench/frame/MainForm.h"
#include "workbench/simulation/SimForm.h"

#include <QTimer>

namespace zandrel::workbench {

namespace {

TSimForm* CreateSimulation(TMainForm& frame)
{
    auto* form = new TSimForm(frame.Settings());
    form->OnSimUpdate = [form] { emit form->CaptionChanged(); };
    form->OnCycleRun = [&frame] { frame.IncrementCycleCount(); };
    form->OnStatus = [&frame](const QString& text) { frame.ShowStatus(text); };
    form->SetTurboSpeed(frame.Settings().TurboSpeed);
    return form;
}

} // namespace

void InstallSimulationWindows(TMainForm& main)
{
    main.SetFactory(THostedKind::Simulation, [](TMainForm& frame) -> THostedForm* {
        TSimForm* form = CreateSimulation(frame);
        // Once hosted and shown: the board fits the window, then the programs are chosen.
        QTimer::singleShot(0, form, [form, &frame] {
            form->ZoomToFit();
            if (frame.Settings().NewSimOpensSelProgsDlg)
                form->SelectPrograms();
        });
        return form;
    });
}

TSimForm* OpenSimulationWith(TMainForm& main, const std::vector<std::string>& programs)
{
    TSimForm* form = CreateSimulation(main);
    main.HostNewWindow(THostedKind::Simulation, form);
    QTimer::singleShot(0, form, [form, programs] {
        form->ZoomToFit();
        if (!programs.empty())
            form->LoadPrograms(programs);
    });
    return form;
}

} // namespace zandrel::workbench
