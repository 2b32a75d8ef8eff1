#pragma once
// One simulation of a tournament run as a game of its own: set up as the run plays it
// (the run's option set, the pairing's two programs, the simulation's seed, the run's
// cycle limit), so that it can be recorded and watched without playing the rest.
#include "engine/Replay.h"
#include "engine/ReplayRun.h"
#include "tournament/TourField.h"
#include "tournament/TourRunner.h"

#include <cstdint>
#include <optional>

namespace zandrel {

// Simulation `number` (1-based, as the journal numbers them) of the run. The program
// files are read again; `optionSet` is the file the run's option set came from.
// Throws std::out_of_range for a number the run does not have.
TGameSetup TourSimulationGame(const TTourField& field, const TTourPlan& plan, int32_t number,
                              const std::optional<TGameFile>& optionSet);

// A simulation of one pairing as a run counted it.
struct TPairingSimulation {
    int32_t Number = 0;
    TSimOutcome Outcome;
};

// The simulations of pairing `pairing` (of `pairingCount`) among the outcomes counted
// in number order from simulation 1, in number order.
std::vector<TPairingSimulation> PairingSimulations(const std::vector<TSimOutcome>& counted, int32_t pairingCount,
                                                   int32_t pairing);

// The simulation's game played and recorded as the run plays it.
TRecordedRun RecordedSimulation(const TGameSetup& game, const std::string& where);

// The outcome as the run records it (NoOutcome, TieOutcome, 0 or 1).
int32_t TourOutcomeOf(const TRunResult& result);
// "first", "second", "tie" or "none".
const char* TourOutcomeName(int32_t outcome);

} // namespace zandrel
