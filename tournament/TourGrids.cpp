/*
 * Builds the grid rows from program names and fills the pairing result, total and Elo cells from
 * the pairing records.
 */
#include "tournament/TourGrids.h"

#include "tournament/CellTexts.h"
#include "tournament/Scoring.h"

namespace zandrel {

TTourGrids FilledGrids(TTourSchedule schedule, const std::vector<std::string>& names)
{
    TTourGrids grids;
    const auto n = static_cast<int32_t>(names.size());
    if (n < 2)
        return grids;
    const char* const fill = schedule == TTourSchedule::EachVsAll ? EachVsAllPairingFill : FirstVsAllPairingFill;
    // Row k is pairing k of BuildPairings, which is the index ShowPairingResult expects.
    for (const TTourPairing& pairing : BuildPairings(schedule, n))
        grids.Pairings.push_back({names[static_cast<size_t>(pairing.FirstIndex)],
                                  names[static_cast<size_t>(pairing.SecondIndex)], fill});
    for (const std::string& name : names)
        grids.Programs.push_back({name, ProgramFill, ""});
    return grids;
}

void ShowPairingResult(TTourGrids& grids, std::span<const TTourPairing> pairings, size_t k)
{
    const TTourPairing& pairing = pairings[k];
    grids.Pairings[k].Result = PairingResultText(pairing);
    // Only the pairing's two programs change, but each total is summed over all pairings. The
    // program rows must therefore be indexed as the field is.
    for (const int32_t program : {pairing.FirstIndex, pairing.SecondIndex})
        grids.Programs[static_cast<size_t>(program)].Result = ProgramResultText(TotalsOf(pairings, program));
}

void ShowEloColumn(TTourGrids& grids, std::span<const TTourPairing> pairings)
{
    // The Elo text for row p comes from program p's totals.
    for (size_t p = 0; p < grids.Programs.size(); ++p)
        grids.Programs[p].Elo = ProgramEloText(TotalsOf(pairings, static_cast<int32_t>(p)));
}

} // namespace zandrel
