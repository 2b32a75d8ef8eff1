/*
 * Runs one simulation, cycle by cycle, over a list of robots sorted by serial. Cycle picks one of
 * three passes: the reference pass, a fast pass over every robot, or a due pass that visits only
 * the robots filed on a wheel for this cycle. After the pass comes the lifetime pass, then a
 * survivor scan that raises the notifications. Any removal during a pass goes through WalkRobots,
 * which compacts the survivors, or through EraseRobot. Parked robots skip cycles and catch up
 * through Unpark or Current when they are read, woken, or a field next to them changes. LiveCounts
 * is kept exact on every change, while Counts is rebuilt each cycle.
 */
#include "engine/RoboSim.h"

#include "core/Errors.h"
#include "core/ProgramColors.h"
#include "engine/AheadRules.h"
#include "engine/Arithmetic.h"
#include "engine/Timing.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace zandrel {

TRoboSim::TRoboSim(TRandom& random) : TSimContext(random)
{
    SeedFromClock(random);
}

TRoboSim::~TRoboSim() = default;

// Survivors are moved down over the entries of removed robots as the walk passes;
// robots appended during the walk are visited by it too. Whatever leaves the walk
// (an internal error of the engine included) closes the gap, so the list stays whole.
template <class Visit>
void TRoboSim::WalkRobots(Visit visit)
{
    // Read and Write start at zero, so Holes() is 0 and Physical maps each outside index onto
    // itself until the first robot is dropped.
    Walk = {};
    try {
        while (Walk.Read < Robots.size()) {
            if (visit(*Robots[Walk.Read]))
                KeepEntry();
            else {
                // The entry is left null and Read moves on without Write, which opens one hole;
                // KeepEntry or CloseWalk later moves a survivor over it.
                DropRobot(Robots[Walk.Read]);
                ++Walk.Read;
            }
        }
    } catch (...) {
        // Closing the walk before rethrowing leaves no null entries behind in Robots.
        CloseWalk();
        throw;
    }
    CloseWalk();
}

void TRoboSim::KeepEntry()
{
    // Entries need to move only once a hole exists; before the first drop, Read and Write are
    // equal.
    if (Walk.Write != Walk.Read)
        Robots[Walk.Write] = std::move(Robots[Walk.Read]);
    ++Walk.Write;
    ++Walk.Read;
}

void TRoboSim::CloseWalk()
{
    // Example: with seven entries, Read 5 and Write 3, entries 5 and 6 move to 3 and 4, and the
    // two moved-from tail entries are erased, which leaves five.
    if (Walk.Holes() > 0) {
        const auto gap = static_cast<std::ptrdiff_t>(Walk.Holes());
        const auto read = static_cast<std::ptrdiff_t>(Walk.Read);
        const auto write = static_cast<std::ptrdiff_t>(Walk.Write);
        std::move(Robots.begin() + read, Robots.end(), Robots.begin() + write);
        Robots.erase(Robots.end() - gap, Robots.end());
    }
    // Resetting the walk makes Physical the identity again for Robot(i) and RemoveRobot.
    Walk = {};
}

void TRoboSim::DropRobot(std::unique_ptr<TRobot>& entry)
{
    TRobot& robot = *entry;
    // Unfiling comes before the robot is freed, so neither the wheel nor DueNow keeps a pointer to
    // it.
    Unfile(robot);
    // Unparking keeps ParkedRobots and CountingRobots exact, and brings the robot's counters up to
    // date before OnRobotRemoved sees it.
    if (robot.Parked)
        Unpark(robot);
    if (OnRobotRemoved)
        OnRobotRemoved(*this, robot);
    // Only a robot still alive is taken off LiveCounts here.
    if (robot.Alive())
        RobotDied(robot);
    // The field is cleared only if it still holds this robot, and its neighbours are woken first.
    LiftRobot(robot);
    entry.reset();
}

void TRoboSim::Cycle()
{
    // Robots park only while no robot can change program within a cycle (the counts
    // follow from the live counts) and no lifetime ends (the lifetime pass reads every age).
    const bool parking = Engine == TEngineMode::Fast && !OptionSet.ColorChange && !OptionSet.EnableLifetime;
    // Leaving parking wakes every robot and empties the filing, so each pass that follows visits
    // every robot.
    if (!parking) {
        WakeAll();
        StopFiling();
    }
    // This check runs even while parking, because parked robots replay their visits under InForce
    // and its timing.
    if (OptionSetChanged()) {
        // Parked robots may count on a fixed duration, on static timing as it was, or have
        // run ahead under the option set as it was.
        WakeAll();
        Timing = TimingValues(OptionSet);
        InForce = OptionSet;
        PlainDurations = PlainDurationsOf(OptionSet);
        ForgetFixedTimes();
    }
    if (parking)
        StartFiling();
    // Time wraps through WrapAdd, while Clock keeps counting for the due wheel.
    Time = WrapAdd(Time, 1);
    ++Clock;
    // Each pass rebuilds Counts: the reference and every-robot passes count as they go, and the
    // due pass copies LiveCounts at its end.
    std::fill(Counts.begin(), Counts.end(), 0);
    if (Engine == TEngineMode::Reference)
        RobotPass();
    else if (parking)
        DueRobotPass();
    else
        EveryRobotPass();
    LifetimePass();
    ReportOutcome(SurvivorScan());
}

// The stepping the fast pass is checked against: every robot in full, every cycle.
void TRoboSim::RobotPass()
{
    WalkRobots([this](TRobot& robot) {
        // Inactive robots are not stepped, but CountRobot still ages them and counts them.
        if (robot.Active >= 1)
            StepRobot<false>(robot);
        return CountRobot(robot);
    });
}

void TRoboSim::EveryRobotPass()
{
    WalkRobots([this](TRobot& robot) {
        VisitRobot(robot);
        if (!robot.Alive())
            return false;
        ++Counts[static_cast<size_t>(robot.Program())];
        return true;
    });
}

void TRoboSim::DueRobotPass()
{
    // This credits now the step of each parked counting robot in this cycle; Unpark takes the
    // credit back if such a robot is woken before its step.
    Steps += CountingRobots;
    InRobotPass = true;
    // DueNow receives the robots filed for this Clock, in serial order, which is also their order
    // in Robots.
    Dues.Take(Clock, DueNow);
    try {
        for (NowAt = 0; NowAt < DueNow.size(); ++NowAt) {
            TRobot& robot = *DueNow[NowAt].Item;
            // The robot is off the filing while it is visited; File below, or FileAwake during the
            // visit, files it again.
            robot.Due = -1;
            // CursorSerial tells FileAwake and VisitedCycle which robots this pass has already
            // visited and which are still to come.
            CursorSerial = robot.Serial;
            if (robot.Parked)
                Unpark(robot);
            VisitRobot(robot);
            if (!robot.Alive()) {
                EraseRobot(robot);
                continue;
            }
            const int64_t due = NextVisit(robot);
            // A due of 0 means visit every cycle. A due of the int64 maximum leaves the robot
            // parked and unfiled until something wakes it.
            File(robot, due == 0 ? Clock + 1 : due);
        }
    } catch (...) {
        AbandonPass();
        InRobotPass = false;
        throw;
    }
    DueNow.clear();
    InRobotPass = false;
    // Robots cannot change program while parking, so the live counts at the end of the pass are
    // this cycle's counts.
    std::copy(LiveCounts.begin(), LiveCounts.end(), Counts.begin());
}

void TRoboSim::EraseRobot(TRobot& robot)
{
    // Robots stay sorted by serial, so the binary search in EntryOf finds the robot.
    const size_t entry = EntryOf(robot);
    DropRobot(Robots[entry]);
    Robots.erase(Robots.begin() + static_cast<std::ptrdiff_t>(entry));
}

void TRoboSim::StartFiling()
{
    if (Filing)
        return;
    Filing = true;
    Dues.Clear();
    // Every robot is filed for the next cycle, so the first due pass visits all of them and
    // NextVisit parks those it can.
    for (const auto& robot : Robots)
        File(*robot, Clock + 1);
}

void TRoboSim::StopFiling()
{
    if (!Filing)
        return;
    Filing = false;
    Dues.Clear();
    DueNow.clear();
    for (const auto& robot : Robots)
        robot->Due = -1;
}

void TRoboSim::File(TRobot& robot, int64_t due)
{
    Unfile(robot);
    // A due of the int64 maximum marks a robot parked for good, which is never filed.
    if (!Filing || due == std::numeric_limits<int64_t>::max())
        return;
    robot.Due = due;
    // A later cycle goes on the wheel. A due of Clock or earlier goes into this cycle's DueNow,
    // after NowAt and in serial order, so the running pass still reaches it. Example: with serials
    // 10 and 14 after NowAt, serial 12 goes between them.
    if (due > Clock)
        return Dues.Add({robot.Serial, &robot}, due);
    const auto later =
        std::upper_bound(DueNow.begin() + static_cast<std::ptrdiff_t>(NowAt + 1), DueNow.end(), robot.Serial,
                         [](int64_t serial, const TDueWheel<TRobot>::TEntry& entry) { return serial < entry.Order; });
    DueNow.insert(later, {robot.Serial, &robot});
}

void TRoboSim::Unfile(TRobot& robot)
{
    if (robot.Due < 0)
        return;
    // Entries up to NowAt have already been taken by the pass, so only the rest of DueNow is
    // searched.
    if (robot.Due > Clock)
        Dues.Remove(&robot, robot.Due);
    else if (const auto at = std::find_if(DueNow.begin() + static_cast<std::ptrdiff_t>(NowAt + 1), DueNow.end(),
                                          [&robot](const auto& entry) { return entry.Item == &robot; });
             at != DueNow.end())
        DueNow.erase(at);
    robot.Due = -1;
}

void TRoboSim::VisitRobot(TRobot& robot)
{
    if (robot.Active >= 1) {
        // A visit that only counts a task down still counts as a robot step.
        if (robot.CountDown())
            ++Steps;
        else
            StepRobot<true>(robot);
    }
    robot.Age = WrapAdd(robot.Age, 1);
}

int64_t TRoboSim::NextVisit(TRobot& robot)
{
    // A watched robot is visited every cycle and never parks.
    if (robot.Observed())
        return 0;
    // SyncedTo records the cycle that the parked robot's counters stand at.
    robot.SyncedTo = Clock;
    int64_t due = std::numeric_limits<int64_t>::max();
    // An inactive robot keeps the int64 maximum and parks for good, with Counting false.
    if (robot.Active >= 1) {
        due = CountsUntil(robot);
        if (due == 0)
            return 0;
        ++CountingRobots;
    }
    robot.Counting = robot.Active >= 1;
    robot.Parked = true;
    ++ParkedRobots;
    return due;
}

int64_t TRoboSim::CountsUntil(TRobot& robot) const
{
    if (!robot.MayRunAheadWithTasks())
        return robot.Tasks.size() == 1 ? 0 : HoldingCountsUntil(robot);
    const int64_t limit = Clock + robot.Horizon;
    const int64_t due = robot.RunAhead(limit);
    // When RunAhead got past the window, the horizon doubles for the next time, capped at
    // MostHorizon; Awake resets it to LeastHorizon. Example: a horizon of 8 becomes 16.
    if (due > limit && due != std::numeric_limits<int64_t>::max())
        robot.Horizon = std::min(robot.Horizon * 2, TRobot::MostHorizon);
    // A due of Clock + 1 is the next visit anyway, so the robot stays awake.
    return due == Clock + 1 ? 0 : due;
}

int64_t TRoboSim::HoldingCountsUntil(const TRobot& robot) const
{
    if (!robot.Holding())
        return SharingCountsUntil(robot);
    int64_t due = std::numeric_limits<int64_t>::max();
    int workers = 0;
    for (const TRoboTask& task : robot.Tasks) {
        if (!task.Suspended) {
            // A second working task, or a working task that has already finished its time, ends
            // parking.
            if (++workers > 1 || task.Elapsed >= task.TimeNeeded)
                return 0;
            due = std::min(due, DueAt(task));
        } else if (OptionSet.StaticTiming && task.TimeNeeded != -1 && !task.TimeFixed) {
            // Static timing computes a held task's duration again at every visit once it is due.
            if (task.Elapsed >= task.TimeNeeded)
                return 0;
            if (task.IsSleeping())
                due = std::min(due, DueAt(task));
        }
    }
    // With no working task at all the robot is not parked either.
    return workers == 1 ? due : 0;
}

int64_t TRoboSim::SharingCountsUntil(const TRobot& robot) const
{
    if (robot.TaskCount() > TRobot::MaxSharingTasks)
        return 0;
    const int64_t counting = robot.CountingVisits();
    // Example: at Clock 100 with 3 counting visits, the robot is due at 104. With no counting
    // visits it stays awake.
    return counting == 0 ? 0 : Clock + 1 + counting;
}

void TRoboSim::Unpark(TRobot& robot)
{
    // Within the due pass, a robot the pass has yet to reach has had only the previous cycle's
    // visit.
    const int64_t visited = VisitedCycle(robot);
    robot.CatchUp(visited);
    if (robot.Counting) {
        --CountingRobots;
        // Its step in this cycle was counted at the start of the pass, but it is still to come.
        if (visited != Clock)
            --Steps;
    }
    robot.LeaveParking();
    --ParkedRobots;
}

const TRobot& TRoboSim::Current(const TRobot& robot) const
{
    if (robot.Parked)
        const_cast<TRobot&>(robot).CatchUp(VisitedCycle(robot));
    return robot;
}

TRobot& TRoboSim::Awake(TRobot& robot)
{
    if (robot.Parked) {
        Unpark(robot);
        FileAwake(robot);
    }
    // The horizon restarts small, since the robot may have been changed from outside.
    robot.Horizon = TRobot::LeastHorizon;
    return robot;
}

void TRoboSim::ForgetFixedTimes()
{
    for (const auto& robot : Robots)
        for (TRoboTask& task : robot->Tasks)
            task.TimeFixed = false;
}

void TRoboSim::WakeAll()
{
    if (ParkedRobots == 0)
        return;
    for (const auto& robot : Robots)
        if (robot && robot->Parked) {
            Unpark(*robot);
            FileAwake(*robot);
        }
}

bool TRoboSim::OptionSetChanged() const
{
    return TimingValues(OptionSet) != Timing || !SameAheadRules(OptionSet, InForce);
}

void TRoboSim::WakeNeighbours(int32_t x, int32_t y)
{
    if (ParkedRobots == 0)
        return;
    // On a board whose size changed since the last cycle a robot may have scanned this field
    // from a field that is no neighbour now.
    if (OptionSet.Fields != InForce.Fields)
        return WakeAll();
    // The four fields at distance 1 are found through FieldAhead on the wrapping board; only a
    // robot that is Watching and stands on one of them is woken.
    for (int direction = 0; direction < 4; ++direction) {
        const TFieldPos next = FieldAhead(x, y, direction, 1, FieldCount());
        if (TRobot* robot = Board.At(next.X, next.Y); robot && robot->Watching)
            Awake(*robot);
    }
}

void TRoboSim::AbandonPass()
{
    const size_t cursor = EntryOf(CursorSerial);
    // From the cursor on, robots lose this cycle's visit and are filed for the next cycle. Counts
    // are rebuilt from the robots before the cursor.
    for (size_t i = cursor; i < Robots.size(); ++i) {
        TRobot& robot = *Robots[i];
        if (robot.Parked)
            Unpark(robot);
        File(robot, Clock + 1);
    }
    DueNow.clear();
    std::fill(Counts.begin(), Counts.end(), 0);
    for (size_t i = 0; i < cursor; ++i)
        ++Counts[static_cast<size_t>(Robots[i]->Program())];
}

size_t TRoboSim::EntryOf(int64_t serial) const
{
    // Serials rise along Robots; a running walk has moved the robots before its cursor
    // down to [0, Write), the rest stand from Read on.
    const auto bySerial = [](const std::unique_ptr<TRobot>& entry, int64_t serial) { return entry->Serial < serial; };
    const auto before = Robots.begin() + static_cast<std::ptrdiff_t>(Walk.Write);
    const auto from = Robots.begin() + static_cast<std::ptrdiff_t>(Walk.Read);
    // Example: with Write 3 and front serials 2, 5 and 9, serial 7 is searched in the front and
    // found at entry 2.
    const bool inFront = Walk.Write > 0 && (*(before - 1))->Serial >= serial;
    const auto found = inFront ? std::lower_bound(Robots.begin(), before, serial, bySerial)
                               : std::lower_bound(from, Robots.end(), serial, bySerial);
    return static_cast<size_t>(found - Robots.begin());
}

int32_t TRoboSim::RobotCounts(int32_t program) const
{
    // The due pass runs only while no robot can change program: its counts follow from the
    // live counts at its end.
    if (!InRobotPass)
        return Counts[static_cast<size_t>(program)];
    // Within the pass the robots counted so far are those it has kept.
    return static_cast<int32_t>(std::count_if(Robots.begin(), Robots.begin() + static_cast<std::ptrdiff_t>(EntryOf(CursorSerial)),
                                              [program](const auto& robot) { return robot->Program() == program; }));
}

template <bool Fast>
void TRoboSim::StepRobot(TRobot& robot)
{
    // A step counts even when it raises.
    ++Steps;
    try {
        if constexpr (Fast)
            robot.FastStep();
        else
            robot.Step();
    } catch (const EFatalErr& error) {
        // An error with code 0 is swallowed without killing the robot. Exceptions of any other
        // type reach the pass's handler.
        if (error.Code != 0) {
            robot.Kill();
            if (OnFatalError)
                OnFatalError(*this, robot, error.Code);
        }
    }
}

// The end of every robot's visit, stepped or not: it ages, and counts for its program
// unless it died.
bool TRoboSim::CountRobot(TRobot& robot)
{
    robot.Age = WrapAdd(robot.Age, 1);
    if (!robot.Alive())
        return false;
    ++Counts[static_cast<size_t>(robot.Program())];
    return true;
}

void TRoboSim::LifetimePass()
{
    if (!OptionSet.EnableLifetime)
        return;
    WalkRobots([this](TRobot& robot) {
        // A robot whose age equals MaxLifetime survives; only a greater age kills it.
        if (robot.Age <= OptionSet.MaxLifetime)
            return true;
        robot.Kill();
        if (OnFatalError)
            OnFatalError(*this, robot, CodeNumber(TFatalCode::MaximumLifetimeExceeded));
        // The robot was counted earlier in this cycle's pass, so its count is taken back.
        --Counts[static_cast<size_t>(robot.Program())];
        return false;
    });
}

// -2: two or more programs have robots; -1: none has; else the one that has.
int32_t TRoboSim::SurvivorScan()
{
    int32_t survivor = -1;
    for (size_t p = 0; p < Counts.size(); ++p) {
        LastCounts[p] = Counts[p];
        if (Counts[p] > 0) {
            // Once two programs are seen, survivor stays at -2. Example: counts {0, 3, 0} give 1,
            // and {2, 3} give -2.
            if (survivor >= 0)
                survivor = -2;
            else if (survivor == -1)
                survivor = static_cast<int32_t>(p);
        }
    }
    return survivor;
}

void TRoboSim::ReportOutcome(int32_t survivor)
{
    if (survivor == -2) {
        // Equality: the timeout is reported once, in the cycle that reaches it.
        if (OptionSet.EnableTimeout && Time == OptionSet.AutoTimeout && OnTimeout)
            OnTimeout(*this);
    } else if (survivor == -1) {
        if (OnNoProgramLeft)
            OnNoProgramLeft(*this);
    } else {
        // A program alone in the simulation never wins.
        if (ProgramCount() == 1)
            Finished = true;
        // Finished keeps OnWin to a single call, until Reset or RemoveProgram clears the flag.
        if (!Finished && OnWin) {
            OnWin(*this, survivor);
            Finished = true;
        }
    }
}

void TRoboSim::Reset()
{
    // Filing stops first, because the robots it points to are about to be freed.
    StopFiling();
    Robots.clear();
    ParkedRobots = 0;
    CountingRobots = 0;
    Board.Clear();
    Time = 0;
    Finished = false;
    std::fill(LiveCounts.begin(), LiveCounts.end(), 0);
    for (int32_t p = 0; p < ProgramCount(); ++p) {
        Program(p).DrawID();
        PlaceFirstRobot(p);
        Counts[static_cast<size_t>(p)] = 1;
        LastCounts[static_cast<size_t>(p)] = 1;
    }
    Pub = 0;
}

void TRoboSim::PlaceFirstRobot(int32_t programIndex)
{
    const int32_t fields = FieldCount();
    // On a full board the search loop below would never end, so no robot is placed.
    if (RobotCount() > fields * fields - 1)
        return;
    // The robot's bank list is a copy of the program's list of references.
    std::vector<BankRef> banks = Program(programIndex).Banks;
    int32_t x = 0;
    int32_t y = 0;
    do {
        x = Random().Draw(fields);
        y = Random().Draw(fields);
    } while (Board.At(x, y));
    const auto direction = static_cast<uint8_t>(Random().Draw(4));
    TRobot& robot = AddRobot(x, y, programIndex, 2, 0, std::move(banks), OptionSet.FirstRobotMobile, direction);
    robot.SetActive(1);
}

int32_t TRoboSim::PickProgramColor()
{
    for (int i = 0; i < static_cast<int>(ProgramColors.size()); ++i) {
        const int32_t color = ProgramColor(i);
        if (std::none_of(Programs.begin(), Programs.end(), [color](const ProgramPtr& p) { return p->Color == color; }))
            return color;
    }
    // Once every palette colour is in use, a colour is drawn at random and may repeat.
    return ProgramColor(Random().Draw(static_cast<int32_t>(ProgramColors.size())));
}

TRobot& TRoboSim::AddRobot(int32_t x, int32_t y, int32_t program, int32_t instrSet, int32_t generation,
                           std::vector<BankRef> banks, bool mobile, uint8_t direction)
{
    // The at() call raises on a bad program index before any robot is made.
    ++LiveCounts.at(static_cast<size_t>(program));
    auto robot = std::make_unique<TRobot>(*this, x, y, program, instrSet, generation, std::move(banks), mobile,
                                          direction);
    // These handlers forward to the simulation's members, so later changes to OnDataHunger and
    // OnElim still reach existing robots.
    robot->OnDataHunger = [this](TRobot& starved) {
        if (OnDataHunger)
            OnDataHunger(starved);
    };
    robot->OnElim = [this](TRobot& eliminated) {
        if (OnElim)
            OnElim(eliminated);
    };
    // Rising serials keep Robots sorted, which EntryOf's binary search relies on.
    robot->Serial = NextSerial++;
    WakeNeighbours(x, y);
    Board.Put(x, y, robot.get());
    Robots.push_back(std::move(robot));
    // The new robot has the highest serial, so during a due pass it is filed for this cycle and
    // visited later in the same pass.
    FileAwake(*Robots.back());
    return *Robots.back();
}

void TRoboSim::RemoveRobot(int32_t position)
{
    // Physical turns the outside index into an entry of Robots, past any holes of a running walk.
    const auto index = static_cast<std::ptrdiff_t>(Walk.Physical(static_cast<size_t>(position)));
    DropRobot(Robots[static_cast<size_t>(index)]);
    Robots.erase(Robots.begin() + index);
}

void TRoboSim::LiftRobot(TRobot& robot)
{
    if (Board.At(robot.X, robot.Y) == &robot) {
        WakeNeighbours(robot.X, robot.Y);
        Board.Put(robot.X, robot.Y, nullptr);
    }
}

void TRoboSim::SetDownRobot(TRobot& robot, int32_t x, int32_t y)
{
    robot.X = x;
    robot.Y = y;
    WakeNeighbours(x, y);
    Board.Put(x, y, &robot);
    robot.Changed = true;
}

void TRoboSim::MoveRobot(TRobot& robot, int32_t x, int32_t y)
{
    LiftRobot(robot);
    SetDownRobot(robot, x, y);
}

int32_t TRoboSim::LiveRobotsOf(int32_t program) const
{
    return (program >= 0 && program < ProgramCount()) ? LiveCounts[static_cast<size_t>(program)] : 0;
}

void TRoboSim::RobotDied(const TRobot& robot)
{
    --LiveCounts[static_cast<size_t>(robot.Program())];
}

void TRoboSim::RobotChangedProgram(const TRobot& robot, int32_t newProgram)
{
    // A dead robot is already out of LiveCounts, so only a live one moves.
    if (robot.Alive()) {
        --LiveCounts[static_cast<size_t>(robot.Program())];
        ++LiveCounts[static_cast<size_t>(newProgram)];
    }
}

void TRoboSim::RecountLiveRobots()
{
    LiveCounts.assign(Programs.size(), 0);
    for (const auto& robot : Robots)
        if (robot->Alive())
            ++LiveCounts[static_cast<size_t>(robot->Program())];
}

// The robots of the removed program go; every other robot keeps its banks, which are
// handed to their new owners. A bank shared by several robots is renumbered once, by
// the first robot that holds it (renumbering it once per slot would shift it twice).
void TRoboSim::RemoveProgram(int32_t index)
{
    // Finished is cleared even when the index is out of range.
    Finished = false;
    if (index < 0 || index >= ProgramCount())
        return;
    const BankRef removedEmpty = Program(index).EmptyBank;
    std::unordered_set<const TBank*> renumbered;
    WalkRobots([&](TRobot& robot) {
        const int32_t own = robot.Program();
        if (own == index)
            return false;
        const int32_t ownAfter = own > index ? own - 1 : own;
        for (BankRef& slot : robot.Banks) {
            // The empty bank of the removed program is replaced by the empty bank of the robot's
            // own program; the index own is still valid, because the program list has not been
            // erased yet.
            if (slot == removedEmpty)
                slot = Program(own).EmptyBank;
            else if (slot && renumbered.insert(slot.get()).second) {
                // Example: when index 1 is removed, owner 1 becomes the robot's own new index,
                // owner 2 becomes 1, and owner 0 stays 0.
                if (slot->Owner == index)
                    slot->Owner = ownAfter;
                else if (slot->Owner > index)
                    --slot->Owner;
            }
        }
        robot.ProgramIndex = ownAfter;
        return true;
    });
    const auto at = [index](auto& list) { list.erase(list.begin() + index); };
    at(Programs);
    at(Counts);
    at(LastCounts);
    // Each remaining program takes back ownership of its own banks and its empty bank under its
    // new index.
    for (int32_t p = 0; p < ProgramCount(); ++p) {
        for (const BankRef& bank : Program(p).Banks)
            bank->Owner = p;
        Program(p).EmptyBank->Owner = p;
    }
    // Robots were dropped and program indices shifted, so LiveCounts is rebuilt from scratch.
    RecountLiveRobots();
}

} // namespace zandrel
