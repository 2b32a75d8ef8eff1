#pragma once
// The world of one simulation: option set, programs, robots on a wrapping board, the
// cycle counter, #Pub, and the notifications through which it reports to its owner.
#include "core/Program.h"
#include "core/SimContext.h"
#include "engine/Board.h"
#include "engine/Robot.h"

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
    TRobot& Robot(int32_t index) { return *Robots[Walk.Physical(static_cast<size_t>(index))]; }
    const TRobot& Robot(int32_t index) const { return *Robots[Walk.Physical(static_cast<size_t>(index))]; }
    TRobot* RobotAt(int32_t x, int32_t y) { return Board.At(x, y); }
    const TRobot* RobotAt(int32_t x, int32_t y) const { return Board.At(x, y); }
    int32_t RobotCounts(int32_t program) const { return Counts[static_cast<size_t>(program)]; }
    int32_t LastRobotCounts(int32_t program) const { return LastCounts[static_cast<size_t>(program)]; }
    // The board side in use: Fields kept within 1..128.
    int32_t FieldCount() const { return UsableFields(OptionSet.Fields); }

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
    void CloseWalk();
    // OnRobotRemoved, board field cleared, robot freed; the entry stays for the walk.
    void DropRobot(std::unique_ptr<TRobot>& entry);

    void RobotPass();
    void StepRobot(TRobot& robot);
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
    TBoard Board;
    TRobotWalk Walk;
};

} // namespace zandrel
