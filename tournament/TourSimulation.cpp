/*
 * Plays one pairing simulation on a fresh engine with a seeded generator. End notifications set
 * the result, and the loop also ends on a stop request or the cycle limit.
 */
#include "tournament/TourSimulation.h"

#include "core/Random.h"

namespace zandrel {

int32_t PlayTourSimulation(const TTourField& field, const TTourPairing& pairing, uint32_t seed, int64_t maxCycles,
                           const TTourSimulationHooks& hooks)
{
    TRandom random;
    TRoboSim sim(random);
    // Creating the simulation seeded the generator from the clock; the run's seed
    // replaces that before anything draws.
    random.Seed = seed;
    sim.OptionSet = field.Options();
    sim.LoadProgramCopy(field.Program(pairing.FirstIndex));
    sim.LoadProgramCopy(field.Program(pairing.SecondIndex));

    // If the loop ends by stop or cycle limit before any notification, the result stays NoOutcome.
    int32_t result = NoOutcome;
    bool finished = false;
    sim.OnWin = [&](TRoboSim&, int32_t program) {
        finished = true;
        result = program;
    };
    const auto tie = [&](TRoboSim&) {
        finished = true;
        result = TieOutcome;
    };
    sim.OnNoProgramLeft = tie;
    sim.OnTimeout = tie;

    while (!finished) {
        if (sim.Time % 50 == 0 && hooks.EveryFiftyCycles)
            hooks.EveryFiftyCycles(sim);
        sim.Cycle();
        // The limit is checked after each cycle: with maxCycles 100 the loop breaks once Time
        // reaches 100.
        if (StopFlagRaised(hooks.Stop) || (maxCycles > 0 && sim.Time >= maxCycles))
            break;
    }
    if (hooks.Ended)
        hooks.Ended(sim, result);
    return result;
}

} // namespace zandrel
