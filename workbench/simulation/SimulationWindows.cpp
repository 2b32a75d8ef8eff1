/*
 * Creates simulation windows wired to the main window and hosts them in three ways: by the "New
 * Simulation" factory, with a given program list, or playing a replay. Each path goes through
 * CreateSimulation and hosts the form with HostNewWindow. Zooming and program loading wait for a
 * zero-delay timer, so they run once the window is shown.
 */
#include "workbench/simulation/SimulationWindows.h"

#include "workbench/frame/MainForm.h"
#include "workbench/simulation/SimForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <memory>

namespace zandrel::workbench {

namespace {

TSimForm* CreateSimulation(TMainForm& frame)
{
    auto* form = new TSimForm(frame.Settings());
    form->OnSimUpdate = [form] { emit form->CaptionChanged(); };
    // The callbacks capture the frame by reference, so the main window must outlive every form
    // created here.
    form->OnCycleRun = [&frame] { frame.IncrementCycleCount(); };
    form->OnStatus = [&frame](const QString& text) { frame.ShowStatus(text); };
    form->SetTurboSpeed(frame.Settings().TurboSpeed);
    return form;
}

} // namespace

void InstallSimulationWindows(TMainForm& main)
{
    // A cancelled dialog returns an empty name, which opens nothing and shows no message.
    main.SetReplayOpener([](TMainForm& frame) {
        const QString file = QFileDialog::getOpenFileName(&frame, "Open replay",
                                                          QString::fromStdString(frame.Settings().RobotRootDir),
                                                          "Zandrel replays (*.zrp)");
        std::string error;
        if (!file.isEmpty() && !OpenReplayFile(frame, file.toStdString(), error))
            QMessageBox::warning(&frame, "Zandrel Workshop", QString::fromStdString(error));
    });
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
    // The programs are captured by copy, since the caller's vector may be gone when the timer
    // fires; with the form as context object, the call is dropped if the form is deleted first.
    QTimer::singleShot(0, form, [form, programs] {
        form->ZoomToFit();
        if (!programs.empty())
            form->LoadPrograms(programs);
    });
    return form;
}

TSimForm* OpenReplayWindow(TMainForm& main, const TReplay& replay, const std::string& fileName, std::string& error)
{
    // The form stays owned here until the replay is set up, so if OpenReplay throws, the form is
    // deleted without ever being hosted.
    auto form = std::unique_ptr<TSimForm>(CreateSimulation(main));
    try {
        form->OpenReplay(replay, fileName);
    } catch (const std::exception& failure) {
        const std::string what = failure.what();
        // An error that already names the file passes unchanged; otherwise "a.zrp" and "x" give
        // "a.zrp: x".
        error = what.starts_with(fileName) ? what : fileName + ": " + what;
        return nullptr;
    }
    TSimForm* shown = form.release();
    main.HostNewWindow(THostedKind::Simulation, shown);
    shown->setWindowTitle("Replay " + QFileInfo(QString::fromStdString(fileName)).fileName());
    emit shown->CaptionChanged();
    QTimer::singleShot(0, shown, [shown] { shown->ZoomToFit(); });
    return shown;
}

TSimForm* OpenReplayFile(TMainForm& main, const std::string& fileName, std::string& error)
{
    TReplay replay;
    try {
        replay = ReadReplay(fileName);
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
    return OpenReplayWindow(main, replay, fileName, error);
}

} // namespace zandrel::workbench
