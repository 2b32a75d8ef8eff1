#include "engine/Robot.h"

#include "engine/AheadRules.h"
#include "engine/Arithmetic.h"
#include "engine/Execute.h"
#include "engine/RoboSim.h"
#include "engine/Timing.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace zandrel {

TRobot::TRobot(TRoboSim& sim, int32_t x, int32_t y, int32_t program, int32_t instrSet, int32_t generation,
               std::vector<BankRef> banks, bool mobile, uint8_t direction)
    : ProgramIndex(program), Sim(&sim), Banks(std::move(banks)), Mobile(mobile), Generation(generation),
      InstrSet(instrSet), X(x), Y(y), StartX(x), StartY(y)
{
    Tasks.emplace_back(direction, 1, 1);
}

void TRobot::Kill()
{
    if (!IsAlive)
        return;
    IsAlive = false;
    Sim->RobotDied(*this);
}

TFieldPos TRobot::Front() const
{
    return FieldAhead(X, Y, CurrentTask().Direction, 1, Sim->FieldCount());
}

TRobot* TRobot::FrontRobot() const
{
    const TFieldPos front = Front();
    return Sim->Occupant(front.X, front.Y);
}

void TRobot::SetActive(int32_t value)
{
    if (Parked)
        Sim->Awake(*this);
    const bool wasActive = Active >= 1;
    Active = value;
    if (wasActive != (value >= 1)) {
        NotifyChange();
        Changed = true;
    }
}

void TRobot::SetVar(int number, int32_t value)
{
    int32_t& slot = Vars[static_cast<size_t>(number - 1)];
    const bool differs = slot != value;
    slot = value;
    if (differs && OnChange) {
        OnChange(*this);
        LastVarChanged = number;
    }
}

void TRobot::CheckProgramChange()
{
    if (!Sim->OptionSet.ColorChange || Tasks.empty())
        return;
    const TBank* bank = BankAt(CurrentTask().Bank);
    // An owner outside the program list (a bank no program claims) changes nothing.
    if (!bank || bank->Owner == ProgramIndex || bank->Owner < 0 || bank->Owner >= Sim->ProgramCount())
        return;
    Sim->RobotChangedProgram(*this, bank->Owner);
    ProgramIndex = bank->Owner;
    Changed = true;
    ProgramChanged = true;
    NotifyChange();
}

// Within one step every task is visited at most once, starting at CurTask; only one
// non-Sleep instruction advances (or is fetched) per step, while Sleeps of all tasks
// count down together. The next step starts one task further on.
void TRobot::Step() { StepTasks<false>(); }

void TRobot::FastStep() { StepTasks<true>(); }

template <bool Fast>
void TRobot::StepTasks()
{
    if constexpr (Fast)
        if (Tasks.size() == 1)
            return StepAlone();
    for (TRoboTask& task : Tasks) {
        task.DoneThisCycle = false;
        task.TaskAge = WrapAdd(task.TaskAge, 1);
    }
    bool progressed = false;
    while (AfterVisit(VisitTask<Fast>(progressed))) {
    }
    EndStep();
}

// A robot with one task, as most are: its step is one visit, unless the visit changes
// the task list (Init, Quit, data hunger); then the step goes on as StepTasks does.
void TRobot::StepAlone()
{
    TRoboTask& task = Tasks.front();
    task.DoneThisCycle = false;
    task.TaskAge = WrapAdd(task.TaskAge, 1);
    bool progressed = false;
    bool kept = VisitTask<true>(progressed);
    if (kept && Tasks.size() == 1) {
        Tasks.front().DoneThisCycle = true;
        return;
    }
    while (AfterVisit(kept))
        kept = VisitTask<true>(progressed);
    EndStep();
}

bool TRobot::AfterVisit(bool kept)
{
    if (kept) {
        CurrentTask().DoneThisCycle = true;
        ++CurTask;
    }
    if (CurTask >= TaskCount())
        CurTask = 0;
    return IsAlive && !CurrentTask().DoneThisCycle;
}

void TRobot::EndStep()
{
    if (IsAlive && ++CurTask >= TaskCount())
        CurTask = 0;
}

template <bool Fast>
bool TRobot::VisitTask(bool& progressed)
{
    const TRoboSim& sim = *Sim;
    TRoboTask& task = CurrentTask();
    // Only one non-Sleep instruction advances per step; Sleeps count down together.
    const bool mayAdvance = !progressed || task.IsSleeping();
    // Static timing takes the operands as they are when the instruction falls due, even
    // for a suspended task. A fixed duration would come out the same: the fast stepping
    // keeps it while the option set's timing stays as it was at the fetch.
    if (sim.OptionSet.StaticTiming && task.TimeNeeded != -1 && mayAdvance && task.Elapsed >= task.TimeNeeded &&
        !(Fast && task.TimeFixed))
        CalcTimeNeeded(*this);
    // Its time is up (after static timing's new reckoning), and no other task holds it.
    const bool completesNow = mayAdvance && task.Elapsed >= task.TimeNeeded && !task.Suspended;
    if (!completesNow) {
        // A suspended Sleep counts on without end, so the count wraps rather than overflows.
        if (task.IsSleeping())
            task.Elapsed = WrapAdd(task.Elapsed, 1);
        else if (!progressed && !task.Suspended) {
            task.Elapsed = WrapAdd(task.Elapsed, 1);
            progressed = true;
        }
        return true;
    }
    if (task.TimeNeeded != -1) {
        if (!DroppedByNutCracker() && FinishInstr(*this) == TTaskFate::Removed)
            return false;
        // A robot that died of its own instruction fetches nothing more: one death, one report.
        if (!IsAlive)
            return true;
    }
    return Fetch<Fast>(progressed);
}

template <bool Fast>
bool TRobot::Fetch(bool& progressed)
{
    TRoboTask& task = CurrentTask();
    if (!TakeInstr(FetchSource())) {
        StarveCurrentTask();
        return false;
    }
    if (OnInstrFetched)
        OnInstrFetched(*this);
    NotifyChange();
    if constexpr (Fast)
        CalcTimeNeeded(*this, Sim->PlainDurations);
    else
        CalcTimeNeeded(*this);
    task.Elapsed = 1;
    if (!task.IsSleeping())
        progressed = true;
    return true;
}

TRobot::TFetchSource TRobot::SourceAtStart() const
{
    const TBank* bank = BankAt(1);
    return {bank, bank ? bank->Instr(1) : nullptr, true};
}

bool TRobot::TakeFromStart(const TFetchSource& source)
{
    TRoboTask& task = CurrentTask();
    if (task.Bank != 1)
        Changed = true;
    task.Bank = 1;
    task.InstrPos = 1;
    CheckProgramChange();
    if (!source.Instr)
        return false;
    task.Instr = *source.Instr;
    task.InstrSecret = source.Bank->Secret;
    return true;
}

bool TRobot::DroppedByNutCracker() const
{
    if (!Sim->OptionSet.NutCracker)
        return false;
    const TRoboTask& task = CurrentTask();
    const TBank* bank = BankAt(task.Bank);
    const TInstruction* current = bank ? bank->Instr(task.InstrPos) : nullptr;
    return !(current && SameInstr(*current, task.Instr));
}

int64_t TRobot::RunAhead(int64_t limit)
{
    int64_t due = NextDue();
    uint32_t fetchedAhead = 0;
    for (bool first = true; due <= limit && MayRunAhead(); due = NextDue(), first = false) {
        if (first)
            KeepAheadStart();
        const bool scan = Tasks[static_cast<size_t>(WorkerAt(due))].Instr.Operation() == TOp::Scan;
        const TAheadVisit visit = VisitAhead(due, fetchedAhead);
        if (visit == TAheadVisit::NotPrivate)
            break;
        if (visit == TAheadVisit::Unfetchable) {
            // Seldom: the instruction was carried out, but the next one cannot be fetched
            // ahead. The visits before it are made again from the start instead of undone.
            GoBackTo(AheadStart);
            AheadEnd = first ? 0 : due;
            ReplayAhead(due - 1);
            return due;
        }
        AheadEnd = std::numeric_limits<int64_t>::max();
        Watching = Watching || scan;
        if (RepeatsStart()) {
            // Back where it started: it goes round this loop until something wakes it.
            Period = due - AheadStart.SyncedTo;
            return AheadEnd;
        }
    }
    if (AheadEnd != 0)
        AheadEnd = due;
    return due;
}

bool TRobot::MayRunAheadWithTasks() const
{
    if (Tasks.size() > MaxAheadTasks)
        return false;
    // One task may also run ahead through its Sleeps: no other task can work meanwhile.
    return Tasks.size() == 1 ? !Tasks.front().Suspended : TakingTurns();
}

int64_t TRobot::NextDueOfTasks() const
{
    // Its tasks take turns (see MayRunAheadWithTasks).
    return SyncedTo + 1 + CountingVisits();
}

bool TRobot::MayRunAhead() const
{
    // Static timing would compute a duration that is not fixed again when it falls due.
    const bool staticTiming = Sim->OptionSet.StaticTiming;
    const auto fixed = [staticTiming](const TRoboTask& task) {
        return task.TimeNeeded != -1 && !(staticTiming && !task.TimeFixed);
    };
    return Tasks.size() == 1 ? fixed(Tasks.front()) : std::all_of(Tasks.begin(), Tasks.end(), fixed);
}

// Most robots have one task: their steps run ahead without a loop over tasks.
template <bool Alone>
TRobot::TAheadVisit TRobot::VisitAheadOf(int64_t due, uint32_t& fetchedAhead)
{
    const auto eachTask = [this](auto change) {
        if constexpr (Alone)
            change(Tasks.front());
        else
            for (TRoboTask& task : Tasks)
                change(task);
    };
    // The worker's instruction first (a private instruction reads no counter), then the
    // counting up to this visit, which starts from CurTask as it stands.
    const int32_t start = CurTask;
    if constexpr (!Alone)
        CurTask = WorkerAt(due);
    const uint32_t worker = 1u << CurTask;
    // An instruction fetched ahead comes from a bank that has stayed in its slot since.
    const bool finished = (!(fetchedAhead & worker) && DroppedByNutCracker()) || FinishPrivately(*this);
    CurTask = start;
    if (!finished)
        return TAheadVisit::NotPrivate;
    CountOn(due - 1 - SyncedTo);
    eachTask([](TRoboTask& task) { task.TaskAge = WrapAdd(task.TaskAge, 1); });
    TRoboTask& task = CurrentTask();
    // The fetch of the visit, without notifications (nobody watches), of an instruction
    // the robot may start.
    const TFetchSource source = FetchSource();
    if (!source.Instr)
        return TAheadVisit::Unfetchable;
    const TInstruction& next = *source.Instr;
    const TPlainDurations& plain = Sim->PlainDurations;
    int32_t fixed = 0;
    const bool readsNothing = plain.Fixed(next, Mobile, InstrSet, fixed);
    // Other durations read operands: only the robot's own ones, so reading changes nothing.
    // A task that sleeps beside others would let another work in the same visit.
    if ((!readsNothing && (next.Operation() == TOp::RTrans || !PrivateOperands(next))) ||
        (!Alone && next.Operation() == TOp::Sleep))
        return TAheadVisit::Unfetchable;
    TakeInstr(source);
    if (readsNothing) {
        if (fixed > plain.MaxInstrDur)
            return TAheadVisit::Unfetchable;
        task.TimeNeeded = fixed;
        task.TimeFixed = true;
    } else if (!TimeNeededAhead()) {
        return TAheadVisit::Unfetchable; // for the walk to raise when the visit falls due
    }
    task.Elapsed = 1;
    fetchedAhead |= worker;
    eachTask([](TRoboTask& each) { each.DoneThisCycle = true; });
    if (!Alone && ++CurTask == TaskCount())
        CurTask = 0;
    Age = WrapAdd(Age, 1);
    SyncedTo = due;
    return TAheadVisit::Made;
}

bool TRobot::TimeNeededAhead()
{
    try {
        CalcTimeNeeded(*this);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TRobot::ReplayAhead(int64_t cycle)
{
    if (cycle < SyncedTo || (Period != 0 && cycle - SyncedTo >= Period)) {
        GoBackTo(AheadStart);
        SkipPeriods(cycle);
    }
    if (NextDue() > cycle || NextDue() >= AheadEnd)
        return;
    // The visits belong to cycles whose option set may have been changed since.
    const TPastOptions past(Sim->OptionSet, Sim->InForce, Sim->OptionSetChanged());
    uint32_t fetchedAhead = 0;
    for (int64_t due = NextDue(); due <= cycle && due < AheadEnd; due = NextDue())
        if (VisitAhead(due, fetchedAhead) != TAheadVisit::Made)
            throw std::logic_error("[replay ahead]: a robot's visits came out otherwise the second time");
}

void TRobot::SkipPeriods(int64_t cycle)
{
    if (Period == 0)
        return;
    const int64_t skipped = (cycle - SyncedTo) / Period * Period;
    const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(skipped));
    Age = WrapAdd(Age, wrapped);
    for (TRoboTask& task : Tasks)
        task.TaskAge = WrapAdd(task.TaskAge, wrapped);
    SyncedTo += skipped;
}

bool TRobot::SameAsStart() const
{
    // Positions first: they differ after almost every visit.
    for (size_t index = 0; index < Tasks.size(); ++index)
        if (Tasks[index].InstrPos != AheadStart.Tasks[index].InstrPos)
            return false;
    if (CurTask != AheadStart.CurTask || Changed != AheadStart.Changed || Vars != AheadStart.Vars)
        return false;
    for (size_t index = 0; index < Tasks.size(); ++index) {
        TRoboTask aged = AheadStart.Tasks[index];
        aged.TaskAge = Tasks[index].TaskAge;
        if (!(Tasks[index] == aged))
            return false;
    }
    return true;
}

void TRobot::CatchUpSharing(int64_t cycles)
{
    const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(cycles));
    for (TRoboTask& task : Tasks) {
        task.TaskAge = WrapAdd(task.TaskAge, wrapped);
        if (task.IsSleeping())
            task.Elapsed = WrapAdd(task.Elapsed, wrapped);
        task.DoneThisCycle = true;
    }
    // Every turn came round `rounds` times, the first `rest` once more.
    const int32_t count = TaskCount();
    const int64_t rounds = cycles / count;
    const int64_t rest = cycles - rounds * count;
    std::array<int32_t, MaxSharingTasks> workers{};
    WorkersByTurn(workers);
    for (int32_t turn = 0; turn < count; ++turn) {
        const int32_t worker = workers[static_cast<size_t>(turn)];
        if (worker < 0)
            break;
        TRoboTask& task = Tasks[static_cast<size_t>(worker)];
        const int64_t visits = rounds + (turn < rest ? 1 : 0);
        task.Elapsed = WrapAdd(task.Elapsed, static_cast<int32_t>(static_cast<uint32_t>(visits)));
    }
    CurTask = static_cast<int32_t>(CurTask + rest >= count ? CurTask + rest - count : CurTask + rest);
}

void TRobot::CatchUpTakingTurns(int64_t cycles)
{
    const auto wrapped = static_cast<int32_t>(static_cast<uint32_t>(cycles));
    if (Tasks.size() == 2) {
        // The usual number: the task at CurTask had every other visit from the next one on.
        const auto once = static_cast<int32_t>(static_cast<uint32_t>(cycles >> 1));
        const auto rest = static_cast<int32_t>(cycles & 1);
        TRoboTask& first = Tasks[static_cast<size_t>(CurTask)];
        TRoboTask& second = Tasks[static_cast<size_t>(CurTask ^ 1)];
        first.Elapsed = WrapAdd(first.Elapsed, WrapAdd(once, rest));
        second.Elapsed = WrapAdd(second.Elapsed, once);
        first.TaskAge = WrapAdd(first.TaskAge, wrapped);
        second.TaskAge = WrapAdd(second.TaskAge, wrapped);
        first.DoneThisCycle = second.DoneThisCycle = true;
        CurTask ^= rest;
        return;
    }
    const int32_t count = TaskCount();
    const int64_t rounds = cycles / count;
    const int64_t rest = cycles - rounds * count;
    const auto once = static_cast<int32_t>(static_cast<uint32_t>(rounds));
    for (int32_t index = 0; index < count; ++index) {
        TRoboTask& task = Tasks[static_cast<size_t>(index)];
        task.TaskAge = WrapAdd(task.TaskAge, wrapped);
        task.Elapsed = WrapAdd(task.Elapsed, TurnOf(index) < rest ? WrapAdd(once, 1) : once);
        task.DoneThisCycle = true;
    }
    CurTask = static_cast<int32_t>(CurTask + rest >= count ? CurTask + rest - count : CurTask + rest);
}

int64_t TRobot::CountingVisitsOfSeveral() const
{
    const int32_t count = TaskCount();
    int64_t counting = std::numeric_limits<int64_t>::max();
    if (!AnySleeping()) {
        // Task i works in the turns TurnOf(i), TurnOf(i) + count, ...
        for (int32_t index = 0; index < count; ++index)
            counting = std::min(counting, Owed(Tasks[static_cast<size_t>(index)]) * count + TurnOf(index));
        return counting;
    }
    std::array<int32_t, MaxSharingTasks> workers{};
    WorkersByTurn(workers);
    for (int32_t index = 0; index < count; ++index) {
        const TRoboTask& task = Tasks[static_cast<size_t>(index)];
        const int64_t owed = Owed(task);
        if (task.IsSleeping()) {
            counting = std::min(counting, owed);
            continue;
        }
        std::array<int32_t, MaxSharingTasks> turns{};
        int32_t turnCount = 0;
        for (int32_t turn = 0; turn < count; ++turn)
            if (workers[static_cast<size_t>(turn)] == index)
                turns[static_cast<size_t>(turnCount++)] = turn;
        // Its instruction falls due in the first turn after those that count Elapsed up to TimeNeeded.
        counting = std::min(counting, owed / turnCount * count + turns[static_cast<size_t>(owed % turnCount)]);
    }
    return counting;
}

void TRobot::WorkersByTurn(std::span<int32_t> workers) const
{
    const int32_t count = TaskCount();
    int32_t next = -1;
    // Backwards twice round: the turns before the first worker find it after the wrap.
    for (int32_t k = 2 * count - 1; k >= 0; --k) {
        const int32_t turn = k >= count ? k - count : k;
        const int32_t index = CurTask + turn >= count ? CurTask + turn - count : CurTask + turn;
        if (!Tasks[static_cast<size_t>(index)].IsSleeping())
            next = index;
        if (k < count)
            workers[static_cast<size_t>(turn)] = next;
    }
}

// Data hunger: the task dies quietly; the robot dies only with its last task.
void TRobot::StarveCurrentTask()
{
    NotifyChange();
    if (Tasks.size() == 1) {
        Kill();
        if (OnDataHunger)
            OnDataHunger(*this);
    }
    if (CurrentTask().Seized)
        for (TRoboTask& other : Tasks)
            other.Suspended = false;
    Tasks.erase(Tasks.begin() + CurTask);
}

} // namespace zandrel
