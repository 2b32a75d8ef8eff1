#include "engine/RoboSim.h"

#include "core/Errors.h"
#include "core/ProgramColors.h"
#include "engine/Arithmetic.h"

#include <algorithm>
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
    Walk = {};
    try {
        while (Walk.Read < Robots.size()) {
            const bool keep = visit(*Robots[Walk.Read]);
            if (keep) {
                if (Walk.Write != Walk.Read)
                    Robots[Walk.Write] = std::move(Robots[Walk.Read]);
                ++Walk.Write;
            } else
                DropRobot(Robots[Walk.Read]);
            ++Walk.Read;
        }
    } catch (...) {
        CloseWalk();
        throw;
    }
    CloseWalk();
}

void TRoboSim::CloseWalk()
{
    if (Walk.Holes() > 0) {
        const auto gap = static_cast<std::ptrdiff_t>(Walk.Holes());
        std::move(Robots.begin() + static_cast<std::ptrdiff_t>(Walk.Read), Robots.end(),
                  Robots.begin() + static_cast<std::ptrdiff_t>(Walk.Write));
        Robots.erase(Robots.end() - gap, Robots.end());
    }
    Walk = {};
}

void TRoboSim::DropRobot(std::unique_ptr<TRobot>& entry)
{
    TRobot& robot = *entry;
    if (OnRobotRemoved)
        OnRobotRemoved(*this, robot);
    if (robot.Alive())
        RobotDied(robot);
    LiftRobot(robot);
    entry.reset();
}

void TRoboSim::Cycle()
{
    Time = WrapAdd(Time, 1);
    std::fill(Counts.begin(), Counts.end(), 0);
    RobotPass();
    LifetimePass();
    ReportOutcome(SurvivorScan());
}

void TRoboSim::RobotPass()
{
    if (Engine == TEngineMode::Reference)
        WalkRobots([this](TRobot& robot) {
            if (robot.Active >= 1)
                StepRobot(robot);
            return CountRobot(robot);
        });
    else
        WalkRobots([this](TRobot& robot) {
            if (robot.Active >= 1) {
                if (robot.CountDown())
                    ++Steps;
                else
                    StepRobot(robot);
            }
            return CountRobot(robot);
        });
}

void TRoboSim::StepRobot(TRobot& robot)
{
    ++Steps;
    try {
        robot.Step();
    } catch (const EFatalErr& error) {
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
        if (robot.Age <= OptionSet.MaxLifetime)
            return true;
        robot.Kill();
        if (OnFatalError)
            OnFatalError(*this, robot, CodeNumber(TFatalCode::MaximumLifetimeExceeded));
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
        if (!Finished && OnWin) {
            OnWin(*this, survivor);
            Finished = true;
        }
    }
}

void TRoboSim::Reset()
{
    Robots.clear();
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
    if (RobotCount() > fields * fields - 1)
        return;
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
    return ProgramColor(Random().Draw(static_cast<int32_t>(ProgramColors.size())));
}

TRobot& TRoboSim::AddRobot(int32_t x, int32_t y, int32_t program, int32_t instrSet, int32_t generation,
                           std::vector<BankRef> banks, bool mobile, uint8_t direction)
{
    ++LiveCounts.at(static_cast<size_t>(program));
    auto robot = std::make_unique<TRobot>(*this, x, y, program, instrSet, generation, std::move(banks), mobile,
                                          direction);
    robot->OnDataHunger = [this](TRobot& starved) {
        if (OnDataHunger)
            OnDataHunger(starved);
    };
    robot->OnElim = [this](TRobot& eliminated) {
        if (OnElim)
            OnElim(eliminated);
    };
    Board.Put(x, y, robot.get());
    Robots.push_back(std::move(robot));
    return *Robots.back();
}

void TRoboSim::RemoveRobot(int32_t position)
{
    const auto entry = Robots.begin() + static_cast<std::ptrdiff_t>(Walk.Physical(static_cast<size_t>(position)));
    DropRobot(*entry);
    Robots.erase(entry);
}

void TRoboSim::LiftRobot(TRobot& robot)
{
    if (Board.At(robot.X, robot.Y) == &robot)
        Board.Put(robot.X, robot.Y, nullptr);
}

void TRoboSim::SetDownRobot(TRobot& robot, int32_t x, int32_t y)
{
    robot.X = x;
    robot.Y = y;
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
            if (slot == removedEmpty)
                slot = Program(own).EmptyBank;
            else if (slot && renumbered.insert(slot.get()).second) {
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
    for (int32_t p = 0; p < ProgramCount(); ++p) {
        for (const BankRef& bank : Program(p).Banks)
            bank->Owner = p;
        Program(p).EmptyBank->Owner = p;
    }
    RecountLiveRobots();
}

} // namespace zandrel
