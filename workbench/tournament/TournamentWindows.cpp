/*
 * Registers a factory that builds tournament windows for the main window and ties each new form to
 * the frame through two callbacks. Cycle counts the form reports go into the frame's cycle
 * counter, and the label is then refreshed. Replays the form asks to show open in a replay window,
 * and any failure appears as a warning.
 */
#include "workbench/tournament/TournamentWindows.h"

#include "workbench/frame/MainForm.h"
#include "workbench/simulation/SimulationWindows.h"
#include "workbench/tournament/TourForm.h"

#include <QMessageBox>

namespace zandrel::workbench {

void InstallTournamentWindows(TMainForm& main)
{
    main.SetFactory(THostedKind::Tournament, [](TMainForm& frame) -> THostedForm* {
        auto* form = new TTourForm(frame.Settings());
        form->OnCyclesRun = [&frame](int64_t cycles) {
            // The counter only goes up by one, so it is called once per cycle. A count of zero or
            // less adds nothing but still refreshes the label.
            for (int64_t k = 0; k < cycles; ++k)
                frame.IncrementCycleCount();
            frame.UpdateCycleCountLabel();
        };
        form->OnWatchReplay = [&frame](const TReplay& replay, const std::string& name) {
            std::string error;
            // A false return leaves the reason in `error`, which the warning then shows.
            if (!OpenReplayWindow(frame, replay, name, error))
                QMessageBox::warning(&frame, "Zandrel Workshop", QString::fromStdString(error));
        };
        return form;
    });
}

} // namespace zandrel::workbench
