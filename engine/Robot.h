#pragma once
// One piece on the board: its program, bank slots, variables, properties that
// programs read, and one or more tasks. Step is the robot's work in one cycle.
#include "core/Bank.h"
#include "engine/Arithmetic.h"
#include "engine/Board.h"
#include "engine/RoboTask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zandrel {

class TRoboSim;

class TRobot {
public:
    using Notification = std::function<void(TRobot& robot)>;
    using BankNotification = std::function<void(TRobot& robot, int32_t slotIndex)>;

    // One task (bank 1, position 1, the given direction), inactive, alive, variables 0.
    TRobot(TRoboSim& sim, int32_t x, int32_t y, int32_t program, int32_t instrSet, int32_t generation,
           std::vector<BankRef> banks, bool mobile, uint8_t direction);
    TRobot& operator=(const TRobot&) = delete;

    int32_t Program() const { return ProgramIndex; }
    bool Alive() const { return IsAlive; }
    // Clears the Alive flag; the simulation removes the robot at the end of its visit.
    void Kill();

    // The robot's work in one cycle: one task advances a non-Sleep instruction, Sleeps
    // of all tasks count down. May raise EFatalErr.
    void Step();
    // The same, but keeping a fixed duration that static timing would compute again
    // (the simulation forgets fixed durations when the option set's timing changes).
    void FastStep();
    // The whole step of a robot whose only task counts towards its instruction's end,
    // done in place: false (nothing changed) when the robot needs Step instead.
    bool CountDown()
    {
        if (Tasks.size() != 1)
            return false;
        TRoboTask& task = Tasks.front();
        if (task.Suspended || task.Elapsed >= task.TimeNeeded)
            return false;
        task.TaskAge = WrapAdd(task.TaskAge, 1);
        ++task.Elapsed;
        task.DoneThisCycle = true;
        return true;
    }

    TRoboTask& CurrentTask() { return Tasks[static_cast<size_t>(CurTask)]; }
    const TRoboTask& CurrentTask() const { return Tasks[static_cast<size_t>(CurTask)]; }
    // The field in front as the current task faces, and the robot standing there.
    TFieldPos Front() const;
    TRobot* FrontRobot() const;

    // Bank number 1..BankCount, else nullptr.
    const TBank* BankAt(int32_t number) const
    {
        return (number >= 1 && number <= BankCount()) ? Banks[static_cast<size_t>(number - 1)].get() : nullptr;
    }
    int32_t BankCount() const { return static_cast<int32_t>(Banks.size()); }
    int32_t TaskCount() const { return static_cast<int32_t>(Tasks.size()); }

    void SetActive(int32_t value);
    // number var::FirstOwn..var::LastOwn
    void SetVar(int number, int32_t value);
    // With ColorChange, the robot joins the program that owns the bank its current
    // task executes.
    void CheckProgramChange();

    // What every cycle reads first, together at the front: the pass over all robots
    // touches little else of a robot that only counts.
    std::vector<TRoboTask> Tasks;
    int32_t Active = 0;
    int32_t Age = 0;
    int32_t CurTask = 0;

private:
    // Parking (see CatchUp), read by the walk with the fields above.
    bool Parked = false;
    bool Counting = false;
    // Ran a Scan ahead (see RunAhead): a change on a field next to it wakes it.
    bool Watching = false;
    int64_t Serial = 0; // creation order, which is list order
    // The cycle its next visit is filed under (see TRoboSim::File); -1 when not filed.
    int64_t Due = -1;
    int64_t SyncedTo = 0;
    // The first due visit not run ahead, which the walk makes; 0 when none was run ahead.
    int64_t AheadEnd = 0;
    // Cycles after which a robot running ahead is back in the state it started from, so
    // that it repeats itself until woken; 0 when it does not.
    int64_t Period = 0;
    // How many cycles it runs ahead (see RunAhead): doubled whenever it ran that far
    // unhindered, so that longer loops are found to repeat, and back to the least when
    // something wakes it. The replays of a read cover these cycles at most.
    static constexpr int64_t LeastHorizon = 256;
    static constexpr int64_t MostHorizon = 4096;
    int64_t Horizon = LeastHorizon;

    int32_t ProgramIndex;
    bool IsAlive = true;

public:
    // What a robot's instruction reaches most, then the rest.
    TRoboSim* Sim;
    std::vector<BankRef> Banks;
    Notification OnChange;
    // Called when the current task has fetched its next instruction, before it is
    // carried out: where a debugger stops at a breakpoint.
    Notification OnInstrFetched;
    BankNotification OnBankChange;
    bool Changed = true;
    bool Mobile;
    int32_t Generation;
    int32_t InstrSet;
    int32_t X;
    int32_t Y;
    std::array<int32_t, var::OwnCount> Vars{};
    int32_t StartX;
    int32_t StartY;
    int32_t LastVarChanged = 0;
    bool ProgramChanged = false;
    Notification OnDataHunger;
    Notification OnElim;

private:
    friend class TRoboSim;
    friend class TSimSnapshot;

    // Only snapshots copy robots: every member, for the simulation the robot is in.
    TRobot(const TRobot&) = default;

    // A parked robot is not visited until its next instruction falls due (or forever,
    // while inactive): its stored counters hold the cycles up to SyncedTo, and CatchUp
    // adds the visits it has had since.
    void CatchUp(int64_t cycle)
    {
        if (AheadEnd != 0)
            ReplayAhead(cycle);
        const int64_t cycles = cycle - SyncedTo;
        SyncedTo = cycle;
        Age = WrapAdd(Age, static_cast<int32_t>(static_cast<uint32_t>(cycles)));
        if (!Counting || cycles == 0)
            return;
        if (Tasks.size() > 1 && Holding())
            return CountHeld(cycles);
        CountTasks(cycles);
    }
    // Counts on for `cycles` visits that only count, none held, as a step run ahead does
    // before its instruction.
    void CountOn(int64_t cycles)
    {
        Age = WrapAdd(Age, static_cast<int32_t>(static_cast<uint32_t>(cycles)));
        if (cycles != 0)
            CountTasks(cycles);
    }
    // The task counters of those visits.
    void CountTasks(int64_t cycles)
    {
        if (Tasks.size() == 1)
            return CountAlone(static_cast<int32_t>(static_cast<uint32_t>(cycles)));
        if (TakingTurns())
            return CatchUpTakingTurns(cycles);
        CatchUpSharing(cycles);
    }
    // With a task held, one task works and holds every other, so each of those visits aged
    // every task, counted the worker's Elapsed and that of held Sleeps on, and moved the
    // first task to visit one on.
    void CountHeld(int64_t cycles)
    {
        const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(cycles));
        for (TRoboTask& task : Tasks) {
            task.TaskAge = WrapAdd(task.TaskAge, wrapped);
            if (!task.Suspended || task.IsSleeping())
                task.Elapsed = WrapAdd(task.Elapsed, wrapped);
            task.DoneThisCycle = true;
        }
        CurTask = static_cast<int32_t>((CurTask + cycles) % TaskCount());
    }
    // The counters of the one task, counting on for `cycles` visits.
    void CountAlone(int32_t cycles)
    {
        TRoboTask& task = Tasks.front();
        task.TaskAge = WrapAdd(task.TaskAge, cycles);
        task.Elapsed = WrapAdd(task.Elapsed, cycles);
        task.DoneThisCycle = true;
    }
    // Robots with up to this many tasks run ahead; several only while all of them work
    // side by side, none held and none sleeping (see TRoboSim::SharingCountsUntil).
    static constexpr size_t MaxAheadTasks = 4;
    bool MayRunAheadWithTasks() const;
    // A robot whose instruction falls due may carry out the visits that follow ahead of
    // their cycles, as long as each changes nothing but the robot itself
    // (FinishPrivately) and fetches an instruction it may start. Called at the end
    // of the visit at SyncedTo, it runs the visits due up to `limit` until one cannot be
    // run ahead, and returns the cycle of that one, the first visit the walk has to make;
    // never, once the robot is back in the state it started from (see Period). Its state
    // before them is kept: a robot read or woken in between goes back to it and
    // replays them up to the cycle asked for (ReplayAhead).
    int64_t RunAhead(int64_t limit);
    // The visits run ahead up to `cycle`, from the start again when the robot is past it
    // (or for a robot that repeats itself, more than a period behind).
    void ReplayAhead(int64_t cycle);
    // A robot back at its start goes on by the whole periods up to `cycle`.
    void SkipPeriods(int64_t cycle);
    // Positions first: they differ after almost every visit.
    bool RepeatsStart() const { return Tasks.front().InstrPos == AheadStart.Tasks[0].InstrPos && SameAsStart(); }
    bool SameAsStart() const;
    // The duration of an instruction fetched ahead that reads its operands; false when it
    // cannot start.
    bool TimeNeededAhead();
    // The visit due at `due` after counting up to it: Made; NotPrivate, with nothing
    // changed, when its instruction does more than change the robot; Unfetchable, with the
    // instruction carried out and the robot left in between, when the next one cannot be
    // fetched ahead (its duration reads what others change, or it cannot start).
    // `fetchedAhead` has a bit for each task that fetched ahead in this run, and gets the
    // worker's.
    enum class TAheadVisit { Made, NotPrivate, Unfetchable };
    TAheadVisit VisitAhead(int64_t due, uint32_t& fetchedAhead)
    {
        return Tasks.size() == 1 ? VisitAheadOf<true>(due, fetchedAhead) : VisitAheadOf<false>(due, fetchedAhead);
    }
    template <bool Alone>
    TAheadVisit VisitAheadOf(int64_t due, uint32_t& fetchedAhead);
    bool MayRunAhead() const;
    // The first cycle, as of SyncedTo, in which a task's instruction falls due: each visit
    // the task at CurTask works (counts on or finishes), and CurTask moves one on.
    int64_t NextDue() const
    {
        if (Tasks.size() != 1)
            return NextDueOfTasks();
        const TRoboTask& task = Tasks.front();
        return SyncedTo + 1 + std::max<int64_t>(0, int64_t{task.TimeNeeded} - task.Elapsed);
    }
    int64_t NextDueOfTasks() const;
    // The task that works in the visit at `cycle`, as of SyncedTo.
    int32_t WorkerAt(int64_t cycle) const
    {
        const int64_t turns = CurTask + (cycle - SyncedTo - 1);
        switch (Tasks.size()) {
        case 1: return 0;
        case 2: return static_cast<int32_t>(turns & 1); // no division for the usual pair
        default: return static_cast<int32_t>(turns % TaskCount());
        }
    }
    // What running ahead changes, to go back to.
    struct TAheadPoint {
        std::array<int32_t, var::OwnCount> Vars;
        std::array<TRoboTask, MaxAheadTasks> Tasks;
        int64_t SyncedTo;
        int32_t Age;
        int32_t CurTask;
        bool Changed;
    };
    void KeepAheadStart()
    {
        AheadStart.Vars = Vars;
        std::copy_n(Tasks.begin(), std::min(Tasks.size(), MaxAheadTasks), AheadStart.Tasks.begin());
        AheadStart.SyncedTo = SyncedTo;
        AheadStart.Age = Age;
        AheadStart.CurTask = CurTask;
        AheadStart.Changed = Changed;
    }
    void GoBackTo(const TAheadPoint& point)
    {
        Vars = point.Vars;
        std::copy_n(point.Tasks.begin(), Tasks.size(), Tasks.begin());
        SyncedTo = point.SyncedTo;
        Age = point.Age;
        CurTask = point.CurTask;
        Changed = point.Changed;
    }
    TAheadPoint AheadStart{};
    // A robot whose tasks all work parks only with at most this many: while some sleep,
    // finding when each falls due walks the turns once per task.
    static constexpr int32_t MaxSharingTasks = 8;
    // Several tasks work while parked, none held: each visit aged every task, counted every
    // Sleep on and the first task from CurTask on that is not sleeping, then moved CurTask
    // one on (see TRoboSim::SharingCountsUntil).
    void CatchUpSharing(int64_t cycles);
    // The same when no task sleeps (see TakingTurns).
    void CatchUpTakingTurns(int64_t cycles);
    // Several tasks working, none held: the visits from the next cycle on that only count,
    // before the first in which an instruction falls due.
    int64_t CountingVisits() const
    {
        if (Tasks.size() == 2) {
            // The usual case: the task at CurTask works in the even turns, the other in the odd ones.
            const TRoboTask& first = Tasks[static_cast<size_t>(CurTask)];
            const TRoboTask& second = Tasks[static_cast<size_t>(CurTask ^ 1)];
            if (!first.IsSleeping() && !second.IsSleeping())
                return std::min(Owed(first) * 2, Owed(second) * 2 + 1);
        }
        return CountingVisitsOfSeveral();
    }
    int64_t CountingVisitsOfSeveral() const;
    // Elapsed still to count before the task's instruction falls due.
    static int64_t Owed(const TRoboTask& task) { return std::max<int64_t>(0, int64_t{task.TimeNeeded} - task.Elapsed); }
    // Plain loops over the tasks, which are two as a rule: no unrolled search to set up.
    bool Holding() const
    {
        for (const TRoboTask& task : Tasks)
            if (task.Suspended)
                return true;
        return false;
    }
    bool AnySleeping() const
    {
        for (const TRoboTask& task : Tasks)
            if (task.IsSleeping())
                return true;
        return false;
    }
    // Every task works and none sleeps: each visit counts the task it starts at.
    bool TakingTurns() const
    {
        for (const TRoboTask& task : Tasks)
            if (task.Suspended || task.IsSleeping())
                return false;
        return true;
    }
    // The visit of a round, counted from the next one (0), whose step starts at task `index`.
    int32_t TurnOf(int32_t index) const { return index >= CurTask ? index - CurTask : index - CurTask + TaskCount(); }
    // For each visit of a round from the next one on, the task that works in it: the first
    // from its start on that is not sleeping; -1 when all sleep. `workers` has room for
    // every task.
    void WorkersByTurn(std::span<int32_t> workers) const;
    bool Observed() const { return OnChange || OnBankChange || OnInstrFetched; }
    // Visited every cycle again, caught up, with nothing run ahead.
    void LeaveParking()
    {
        Parked = false;
        Counting = false;
        Watching = false;
        AheadEnd = 0;
        Period = 0;
    }

    void NotifyChange()
    {
        if (OnChange)
            OnChange(*this);
    }
    template <bool Fast>
    void StepTasks();
    void StepAlone();
    // After a task's visit (kept: the task is still there): marks it and moves CurTask
    // on; false when the step ends.
    bool AfterVisit(bool kept);
    // The next step starts one task further on.
    void EndStep();
    // Visits the task at CurTask within a step; returns false when it was removed.
    template <bool Fast>
    bool VisitTask(bool& progressed);
    // Fetches the task's next instruction, falling back to bank 1 position 1; a task
    // that finds nothing there dies of data hunger (returns false, task removed).
    template <bool Fast>
    bool Fetch(bool& progressed);
    void StarveCurrentTask();
    // NutCracker drops an instruction whose bank was changed under it.
    bool DroppedByNutCracker() const;
    // Where the current task fetches from now: its bank and position, else bank 1's first
    // instruction (FromStart); no instruction when neither has one.
    struct TFetchSource {
        const TBank* Bank;
        const TInstruction* Instr;
        bool FromStart;
    };
    TFetchSource FetchSource() const
    {
        const TRoboTask& task = CurrentTask();
        if (const TBank* bank = BankAt(task.Bank))
            if (const TInstruction* instr = bank->Instr(task.InstrPos))
                return {bank, instr, false};
        return SourceAtStart();
    }
    TFetchSource SourceAtStart() const;
    // The task moves to bank 1 position 1 when the source says so, and takes the
    // instruction; false when there is none to take.
    bool TakeInstr(const TFetchSource& source)
    {
        if (source.FromStart)
            return TakeFromStart(source);
        TRoboTask& task = CurrentTask();
        task.Instr = *source.Instr;
        task.InstrSecret = source.Bank->Secret;
        return true;
    }
    bool TakeFromStart(const TFetchSource& source);
};

} // namespace zandrel
