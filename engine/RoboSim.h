#pragma once
// The world of one simulation: option set, programs, robots on a wrapping board, the
// cycle counter, #Pub, and the notifications through which it reports to its owner.
#include "core/Program.h"
#include "core/SimContext.h"
#include "engine/Board.h"
#include "engine/DueWheel.h"
#include "engine/Robot.h"
#include "engine/Timing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// How a cycle steps the robots. Both play the same games cycle for cycle; Reference
// visits every active robot in full every cycle and is kept to check Fast against.
enum class TEngineMode { Fast, Reference };

class TRoboSim : public TSimContext {
public:
    using WinNotification = std::function<void(TRoboSim& sim, int32_t program)>;
    using SimNotification = std::function<void(TRoboSim& sim)>;
    using RobotNotification = std::function<void(TRobot& robot)>;
    using FatalNotification = std::function<void(TRoboSim& sim, TRobot& robot, int32_t code)>;
    using RemovedNotification = std::function<void(TRoboSim& sim, TRobot& robot)>;

    // Draws from `random` (seeded from the clock now); by default the process-wide
    // generator the workbench's simulations share.
    explicit TRoboSim(TRandom& random = ProcessRandom());
    ~TRoboSim();
    TRoboSim(const TRoboSim&) = delete;
    TRoboSim& operator=(const TRoboSim&) = delete;

    // Loads a source file, or a compiled one for ".zbi", checks it and places its
    // first robot. Raises the assembler's, the reader's and the load errors; a failed
    // load leaves the simulation unchanged.
    void LoadProgram(const std::string& fileName);
    // The same with the file's bytes already in memory (a replay carries them);
    // fileName names the program and tells source from compiled.
    void LoadProgramBytes(const std::string& fileName, std::string_view bytes);
    // Loads a copy of a program built once for many simulations (a tournament's) as
    // LoadProgram loads its file: the same colour choice, the same serial and ID draws
    // in the same order, the same checks, the first robot placed. The copy has banks
    // of its own; the original is only read, so threads may share it.
    void LoadProgramCopy(const TProgram& original);
    // With an index outside the list it only clears Finished.
    void RemoveProgram(int32_t index);
    // Fresh first robots and IDs for every program, time 0.
    void Reset();
    // One time unit.
    void Cycle();

    void PlaceFirstRobot(int32_t programIndex);
    int32_t PickProgramColor();
    // The caller has made sure the field is empty.
    TRobot& AddRobot(int32_t x, int32_t y, int32_t program, int32_t instrSet, int32_t generation,
                     std::vector<BankRef> banks, bool mobile, uint8_t direction);
    // Reports, frees and deletes the robot; later entries move down.
    void RemoveRobot(int32_t position);
    // Takes the robot off its field / sets it down on an empty one (start positions).
    void LiftRobot(TRobot& robot);
    void SetDownRobot(TRobot& robot, int32_t x, int32_t y);
    // Moves the robot onto an empty field.
    void MoveRobot(TRobot& robot, int32_t x, int32_t y);

    // Robots alive in Robots that belong to the program, counted at the moment of the call.
    int32_t LiveRobotsOf(int32_t program) const;

    int32_t ProgramCount() const { return static_cast<int32_t>(Programs.size()); }
    TProgram& Program(int32_t index) { return *Programs[static_cast<size_t>(index)]; }
    const TProgram& Program(int32_t index) const { return *Programs[static_cast<size_t>(index)]; }
    // The number of robots in the simulation; robots removed earlier in a running
    // pass no longer count.
    int32_t RobotCount() const { return static_cast<int32_t>(Robots.size() - Walk.Holes()); }
    // Robots reached from outside the engine show their state as it stands now; the
    // non-const forms also wake the robot, since the caller may change it. A robot held
    // by reference across cycles may show its counters as of its last visit, and its
    // variables, bank positions and directions as of visits it ran ahead of the cycle (see
    // TRobot::RunAhead), unless it is watched (OnChange, OnBankChange or OnInstrFetched
    // set), which keeps it visited every cycle. Reading brings a robot up to date, so one
    // simulation is read from one thread at a time.
    TRobot& Robot(int32_t index) { return Awake(*Robots[Walk.Physical(static_cast<size_t>(index))]); }
    const TRobot& Robot(int32_t index) const { return Current(*Robots[Walk.Physical(static_cast<size_t>(index))]); }
    TRobot* RobotAt(int32_t x, int32_t y)
    {
        TRobot* robot = Board.At(x, y);
        return robot ? &Awake(*robot) : nullptr;
    }
    const TRobot* RobotAt(int32_t x, int32_t y) const
    {
        const TRobot* robot = Board.At(x, y);
        return robot ? &Current(*robot) : nullptr;
    }
    // The robot on the field as it is stored, its counters possibly behind: for the
    // engine's own look at a field, which reads no counters.
    TRobot* Occupant(int32_t x, int32_t y) const { return Board.At(x, y); }
    int32_t RobotCounts(int32_t program) const;
    int32_t LastRobotCounts(int32_t program) const { return LastCounts[static_cast<size_t>(program)]; }
    // The board side in use: Fields kept within 1..128.
    int32_t FieldCount() const { return UsableFields(OptionSet.Fields); }

    // Brings a parked robot's counters up to the present without waking it.
    const TRobot& Current(const TRobot& robot) const;
    // Brings a parked robot up to the present and has it visited every cycle again, until
    // its next visit parks it anew: for anything that changes a robot from outside.
    TRobot& Awake(TRobot& robot);

    int32_t Time = 0;
    int32_t Pub = 0;
    // Robot steps carried out since creation: the work a benchmark measures.
    int64_t Steps = 0;
    bool Finished = false;
    TEngineMode Engine = TEngineMode::Fast;

    WinNotification OnWin;
    SimNotification OnNoProgramLeft;
    SimNotification OnTimeout;
    RobotNotification OnDataHunger;
    RobotNotification OnElim;
    FatalNotification OnFatalError;
    RemovedNotification OnRobotRemoved;

private:
    friend class TRobot;
    friend class TSimSnapshot;

    // A walk over Robots that removes robots as it goes without moving the rest one by
    // one: survivors are compacted down behind the walk, so indices seen from outside
    // (Robot(i), RobotCount) stay those of a list whose removed entries are gone.
    struct TRobotWalk {
        size_t Read = 0;
        size_t Write = 0;
        size_t Holes() const { return Read - Write; }
        size_t Physical(size_t index) const { return index < Write ? index : index + Holes(); }
    };
    // visit(robot) returns false to have the robot removed at once.
    template <class Visit>
    void WalkRobots(Visit visit);
    // The survivor at Walk.Read moves down to Walk.Write.
    void KeepEntry();
    void CloseWalk();
    // OnRobotRemoved, board field cleared, robot freed; the entry stays for the walk.
    void DropRobot(std::unique_ptr<TRobot>& entry);

    void RobotPass();
    // The fast stepping of every robot, when none may park.
    void EveryRobotPass();
    // The fast stepping of the robots due in this cycle, in list order; a parked robot's
    // visits show in its counters when they are read.
    void DueRobotPass();
    void VisitRobot(TRobot& robot);
    // Filing robots by the cycle of their next visit, while robots park: every robot not
    // parked for good is filed, at `due` (> Clock), or in DueNow while the pass has yet to
    // reach it in this cycle.
    void StartFiling();
    void StopFiling();
    void File(TRobot& robot, int64_t due);
    void Unfile(TRobot& robot);
    // An awake robot's next visit: in this pass if it has yet to come, else in the next.
    void FileAwake(TRobot& robot) { File(robot, InRobotPass && robot.Serial > CursorSerial ? Clock : Clock + 1); }
    // The robot the due pass visited, dead, leaves the list.
    void EraseRobot(TRobot& robot);
    // The cycle of the robot's next visit after this one: now + 1 while it must be
    // visited every cycle, later when it only counts or stands inactive (it is parked).
    int64_t NextVisit(TRobot& robot);
    // For an active robot: the cycle of the first visit that does more than count (or
    // than what it runs ahead), or 0 when it may be the next (see TRobot::CatchUp for what
    // counting is).
    int64_t CountsUntil(TRobot& robot) const;
    int64_t HoldingCountsUntil(const TRobot& robot) const;
    // A robot whose tasks all work, none held, parks while it has few (see TRobot::CountingVisits).
    int64_t SharingCountsUntil(const TRobot& robot) const;
    // The visit in which a counting task's Elapsed has reached TimeNeeded is the first
    // that does more than count.
    int64_t DueAt(const TRoboTask& task) const { return Clock + 1 + (int64_t{task.TimeNeeded} - task.Elapsed); }
    // The last cycle whose visit a parked robot has had: this one once the pass is past it.
    int64_t VisitedCycle(const TRobot& robot) const
    {
        return InRobotPass && robot.Serial >= CursorSerial ? Clock - 1 : Clock;
    }
    // A parked robot caught up and visited every cycle from now on; its due cycle is the
    // caller's to set.
    void Unpark(TRobot& robot);
    void WakeAll();
    // Robots that ran a Scan ahead on the fields next to one that is about to change.
    void WakeNeighbours(int32_t x, int32_t y);
    // After an internal error in the robot pass: the robots from the one that raised on
    // lose this cycle's visit, as a pass that stops there leaves them.
    void AbandonPass();
    // The walk's position of a robot in Robots, found by its serial.
    size_t EntryOf(const TRobot& robot) const { return EntryOf(robot.Serial); }
    // The position of the first robot whose serial is `serial` or later.
    size_t EntryOf(int64_t serial) const;
    template <bool Fast>
    void StepRobot(TRobot& robot);
    // Whether the option set differs from the one in force in what parked robots count on
    // or read while they run ahead.
    bool OptionSetChanged() const;
    // Fixed durations are kept only under the timing they were computed with.
    void ForgetFixedTimes();
    bool CountRobot(TRobot& robot);
    void LifetimePass();
    int32_t SurvivorScan();
    void ReportOutcome(int32_t survivor);
    void RecountLiveRobots();
    void CheckLoadable(const TProgram& program, const std::string& fileName) const;
    // The steps of loading around making the program, which gets the index and colour.
    void LoadMadeProgram(const std::string& fileName,
                         const std::function<ProgramPtr(int32_t index, int32_t color)>& make);

    // Called by robots: keeps the live counts behind LiveRobotsOf exact.
    void RobotDied(const TRobot& robot);
    void RobotChangedProgram(const TRobot& robot, int32_t newProgram);

    std::vector<ProgramPtr> Programs;
    std::vector<int32_t> Counts;
    std::vector<int32_t> LastCounts;
    std::vector<int32_t> LiveCounts;
    std::vector<std::unique_ptr<TRobot>> Robots;
    TDueWheel<TRobot> Dues;
    // This cycle's due robots in list order, as the due pass visits them; NowAt is the one
    // it visits.
    std::vector<TDueWheel<TRobot>::TEntry> DueNow;
    size_t NowAt = 0;
    bool Filing = false;
    TBoard Board;
    TRobotWalk Walk;
    // Cycles run since creation, never reset: the clock of parked robots.
    int64_t Clock = 0;
    int64_t NextSerial = 0;
    int64_t ParkedRobots = 0;
    // Parked active robots: each makes one robot step per cycle.
    int64_t CountingRobots = 0;
    // The due pass is visiting robots; CursorSerial is the one it visits.
    bool InRobotPass = false;
    TTimingValues Timing{};
    // The option set of the cycles run so far, as robots replaying their visits read it:
    // the live one as it stood when its timing values or ahead rules last changed.
    TOptionSet InForce;
    // The option set's plain durations as the fast stepping reads them, made anew
    // whenever the timing changes.
    TPlainDurations PlainDurations;
    // The serial of the robot the robot pass is visiting.
    int64_t CursorSerial = 0;
};

} // namespace zandrel
