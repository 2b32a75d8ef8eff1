#include "workbench/tournament/TournamentWindows.h"

#include "workbench/frame/MainForm.h"
#include "workbench/tournament/TourForm.h"

namespace zandrel::workbench {

void InstallTournamentWindows(TMainForm& main)
{
    main.SetFactory(THostedKind::Tournament, [](TMainForm& frame) -> THostedForm* {
        auto* form = new TTourForm(frame.Settings());
        form->OnCyclesRun = [&frame](int64_t cycles) {
            for (int64_t k = 0; k < cycles; ++k)
                frame.IncrementCycleCount();
            frame.UpdateCycleCountLabel();
        };
        return form;
    });
}

} // namespace zandrel::workbench
