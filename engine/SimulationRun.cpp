/*
 * Plays a simulation headless: PlaySimulation installs a recorder on the simulation's end and
 * death notifications, cycles the simulation, and hands back what the recorder gathered. The
 * recorder keeps only the first end notification as the outcome and, when asked to, turns every
 * notification into an event stamped with the simulation's time. The recorder must live exactly as
 * long as the loop, since the notifications call back into it.
 */
#include "engine/SimulationRun.h"

namespace zandrel {
namespace {

// Collects the events of a run and notes its first end notification.
class TRunRecorder {
public:
    TRunRecorder(TRoboSim& sim, bool keepEvents) : Sim(sim), KeepEvents(keepEvents)
    {
        // The lambdas capture this, which is why copying is deleted and the destructor unbinds
        // them.
        sim.OnWin = [this](TRoboSim&, int32_t program) {
            End(TRunOutcome::Win, program);
            Keep({Sim.Time, TEventKind::Win, program, {}, {}, {}});
        };
        sim.OnNoProgramLeft = [this](TRoboSim&) {
            End(TRunOutcome::NoneLeft, {});
            Keep({Sim.Time, TEventKind::NoneLeft, {}, {}, {}, {}});
        };
        sim.OnTimeout = [this](TRoboSim&) {
            End(TRunOutcome::Timeout, {});
            Keep({Sim.Time, TEventKind::Timeout, {}, {}, {}, {}});
        };
        sim.OnDataHunger = [this](TRobot& robot) { Death(TEventKind::DataHunger, robot, {}); };
        sim.OnElim = [this](TRobot& robot) { Death(TEventKind::Elim, robot, {}); };
        sim.OnFatalError = [this](TRoboSim&, TRobot& robot, int32_t code) { Death(TEventKind::Fatal, robot, code); };
    }

    // The notifications must not outlive the recorder they call.
    ~TRunRecorder()
    {
        Sim.OnWin = nullptr;
        Sim.OnNoProgramLeft = nullptr;
        Sim.OnTimeout = nullptr;
        Sim.OnDataHunger = nullptr;
        Sim.OnElim = nullptr;
        Sim.OnFatalError = nullptr;
    }
    TRunRecorder(const TRunRecorder&) = delete;
    TRunRecorder& operator=(const TRunRecorder&) = delete;

    bool Ended() const { return Finished; }
    TRunResult Result;

private:
    void End(TRunOutcome outcome, std::optional<int32_t> winner)
    {
        // Later end notifications are ignored, so a win followed by a timeout still reports Win,
        // while the event list still gets both events.
        if (Finished)
            return;
        Finished = true;
        Result.Outcome = outcome;
        Result.Winner = winner;
    }
    void Death(TEventKind kind, const TRobot& robot, std::optional<int32_t> code)
    {
        Keep({Sim.Time, kind, robot.Program(), robot.X, robot.Y, code});
    }
    void Keep(TRunEvent event)
    {
        if (KeepEvents)
            Result.Events.push_back(std::move(event));
    }

    TRoboSim& Sim;
    const bool KeepEvents;
    bool Finished = false;
};

} // namespace

TRunResult PlaySimulation(TRoboSim& sim, const TRunLimits& limits, const CycleObserver& afterCycle)
{
    TRunRecorder recorder(sim, limits.KeepEvents);
    // With ExactCycles, end notifications never stop the loop; otherwise the run stops after the
    // cycle in which the first one arrived, or after MaxCycles, leaving Outcome at Limit if none
    // came.
    const int64_t cycles = limits.ExactCycles.value_or(limits.MaxCycles);
    for (int64_t done = 0; done < cycles; ++done) {
        sim.Cycle();
        // Passed the count including this cycle, so 1 after the first.
        if (afterCycle)
            afterCycle(done + 1);
        if (!limits.ExactCycles && recorder.Ended())
            break;
    }
    // The result is moved out before the recorder's destructor unbinds the notifications.
    return std::move(recorder.Result);
}

const char* OutcomeName(TRunOutcome outcome)
{
    switch (outcome) {
    case TRunOutcome::Win: return "win";
    case TRunOutcome::NoneLeft: return "none_left";
    case TRunOutcome::Timeout: return "timeout";
    default: return "limit";
    }
}

const char* EventKindName(TEventKind kind)
{
    switch (kind) {
    case TEventKind::Fatal: return "fatal";
    case TEventKind::DataHunger: return "data_hunger";
    case TEventKind::Elim: return "elim";
    case TEventKind::Win: return "win";
    case TEventKind::NoneLeft: return "none_left";
    default: return "timeout";
    }
}

} // namespace zandrel
