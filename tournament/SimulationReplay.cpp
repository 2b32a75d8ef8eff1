/*
 * Rebuilds one tournament simulation as a game of its own, lists the counted simulations of a
 * pairing, and maps run results to tournament outcomes and their names.
 */
#include "tournament/SimulationReplay.h"

#include "core/FileIo.h"
#include "tournament/SimulationSeed.h"

#include <fmt/format.h>
#include <stdexcept>

namespace zandrel {

TGameSetup TourSimulationGame(const TTourField& field, const TTourPlan& plan, int32_t number,
                              const std::optional<TGameFile>& optionSet)
{
    const std::vector<TTourPairing> pairings = BuildPairings(plan.Schedule, field.Count());
    // With fewer than two programs there are no pairings and total is 0, so every number is
    // refused.
    const int64_t total = SimulationTotal(plan.Count, static_cast<int32_t>(pairings.size()));
    if (number < 1 || number > total)
        throw std::out_of_range(fmt::format("simulation {} is not part of the tournament: its simulations are "
                                            "numbered 1 to {}",
                                            number, total));
    const TTourPairing& pairing =
        pairings[static_cast<size_t>(SimulationAt(number, static_cast<int32_t>(pairings.size())).Pairing)];
    // The program files are read from disk again by path, so their bytes can differ from those the
    // field loaded.
    const std::vector<std::string> files = field.Files();
    TGameSetup game;
    game.OptionSet = optionSet;
    for (const int32_t index : {pairing.FirstIndex, pairing.SecondIndex}) {
        const std::string& file = files[static_cast<size_t>(index)];
        game.Programs.push_back({file, ReadFileBytes(file, ProgramFileKind(file))});
    }
    game.Seed = SimulationSeed(plan.Seed, number);
    // A run without a cycle limit plays until an end notification.
    game.Limits = {std::nullopt, plan.MaxCycles > 0 ? plan.MaxCycles : INT64_MAX};
    return game;
}

std::vector<TPairingSimulation> PairingSimulations(const std::vector<TSimOutcome>& counted, int32_t pairingCount,
                                                   int32_t pairing)
{
    std::vector<TPairingSimulation> simulations;
    for (size_t k = 0; k < counted.size(); ++k) {
        // counted[k] belongs to simulation k + 1, and SimulationAt keeps those of the asked
        // pairing: with 3 pairings, pairing 1 keeps simulations 2, 5 and 8.
        const auto number = static_cast<int32_t>(k + 1);
        if (SimulationAt(number, pairingCount).Pairing == pairing)
            simulations.push_back({number, counted[k]});
    }
    return simulations;
}

TRecordedRun RecordedSimulation(const TGameSetup& game, const std::string& where)
{
    TRandom random;
    TRoboSim sim(random);
    SetUpGame(sim, game, where);
    return RecordGame(sim, game);
}

int32_t TourOutcomeOf(const TRunResult& result)
{
    switch (result.Outcome) {
    // Winner is read only for a win, which must carry one.
    case TRunOutcome::Win: return *result.Winner;
    case TRunOutcome::NoneLeft:
    case TRunOutcome::Timeout: return TieOutcome;
    // Any other outcome counts nothing.
    default: return NoOutcome;
    }
}

const char* TourOutcomeName(int32_t outcome)
{
    switch (outcome) {
    // 0 and 1 are the pairing's first and second program.
    case 0: return "first";
    case 1: return "second";
    case TieOutcome: return "tie";
    default: return "none";
    }
}

} // namespace zandrel
