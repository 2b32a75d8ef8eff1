#include "tournament/TourGrids.h"

#include "tournament/CellTexts.h"
#include "tournament/Scoring.h"

namespace zandrel {

TourGrids FilledGrids(TourSchedule schedule, const std::vector<std::string>& names)
{
    TourGrids grids;
    const auto n = static_cast<int32_t>(names.size());
    if (n < 2)
        return grids;
    const char* const fill = schedule == TourSchedule::EachVsAll ? EachVsAllPairingFill : FirstVsAllPairingFill;
    for (const TourPairing& pairing : BuildPairings(schedule, n))
        grids.Pairings.push_back({names[static_cast<size_t>(pairing.FirstIndex)],
                                  names[static_cast<size_t>(pairing.SecondIndex)], fill});
    for (const std::string& name : names)
        grids.Programs.push_back({name, ProgramFill});
    return grids;
}

void ShowPairingResult(TourGrids& grids, std::span<const TourPairing> pairings, size_t k)
{
    const TourPairing& pairing = pairings[k];
    grids.Pairings[k].Result = PairingResultText(pairing);
    for (const int32_t program : {pairing.FirstIndex, pairing.SecondIndex})
        grids.Programs[static_cast<size_t>(program)].Result = ProgramResultText(TotalsOf(pairings, program));
}

} // namespace zandrel
