// The fast engine against the reference stepping: generated programs under generated
// option sets must leave both in the same state after every cycle, with the same
// notifications in the same order.
#include "engine/RoboSim.h"
#include "engine/RunReport.h"
#include "engine/SimSnapshot.h"
#include "engine/StateSignature.h"
#include "tournament/TourField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zandrel::test {
namespace {

// Codes the engine carries out (every code but None, Error and BCopy).
constexpr TOp PlayableOps[] = {
    TOp::Die,    TOp::Trans,  TOp::Move,  TOp::Turn, TOp::Jump,   TOp::Set,     TOp::Add,   TOp::Sub,
    TOp::BJump,  TOp::Comp,   TOp::Create, TOp::Scan, TOp::NComp, TOp::LComp,  TOp::GComp, TOp::Random,
    TOp::Min,    TOp::Max,    TOp::RTrans, TOp::AJump, TOp::Sleep, TOp::Init,   TOp::Seize, TOp::Resume,
    TOp::Break,  TOp::Quit,   TOp::Mul,   TOp::Div,  TOp::Mod,    TOp::FarScan,
};

// Variables a remote operand may name: those of the robot in front, and a few that name nothing.
constexpr uint16_t RemoteVars[] = {var::Banks, var::Mobile, var::InstrSet, var::Active, var::Generation, var::Age, 1};

class TGenerator {
public:
    explicit TGenerator(uint32_t seed) : Engine(seed) {}

    int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(Engine); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    // Mostly small literals and the first own variables, so that programs loop, copy
    // banks and create robots rather than only fail.
    void Operand(TInstruction& instr, int k)
    {
        const int32_t kind = Between(1, 100);
        if (kind <= 45)
            instr.SetLiteral(k, static_cast<int16_t>(Chance(85) ? Between(-1, 6) : Between(-60, 60)));
        else if (kind <= 78)
            instr.SetVariable(k, static_cast<uint16_t>(Chance(85) ? Between(1, 4) : Between(1, 20)), false);
        else if (kind <= 88)
            instr.SetVariable(k, Chance(30) ? var::RandNum : static_cast<uint16_t>(Between(var::Banks, var::Age)), false);
        else if (kind <= 93)
            instr.SetVariable(k, static_cast<uint16_t>(Between(var::FirstIndirect, var::FirstIndirect + 4)), false);
        else
            instr.SetVariable(k, RemoteVars[Between(0, std::size(RemoteVars) - 1)], true);
    }

    TInstruction RandomInstruction()
    {
        TInstruction instr;
        const TOp op = PlayableOps[Between(0, std::size(PlayableOps) - 1)];
        // Deaths by choice are rarer than the rest.
        instr.SetCode((op == TOp::Die || op == TOp::Quit) && Chance(60) ? TOp::Add : op);
        for (int k = 1; k <= 3; ++k)
            Operand(instr, k);
        // Results mostly go to own variables, so that programs live on.
        if (Chance(85) && instr.Operation() != TOp::Trans && instr.Operation() != TOp::RTrans)
            instr.SetVariable(1, static_cast<uint16_t>(Between(1, 4)), false);
        return instr;
    }

    static TInstruction Make(TOp op, std::initializer_list<int16_t> literals)
    {
        TInstruction instr;
        instr.SetCode(op);
        int k = 1;
        for (const int16_t value : literals)
            instr.SetLiteral(k++, value);
        return instr;
    }

    // A robot that builds a child in front, gives it its banks and switches it on.
    std::vector<TInstruction> Breeding()
    {
        TInstruction activate = Make(TOp::Set, {0, 1});
        activate.SetVariable(1, var::Active, true);
        return {Make(TOp::Create, {static_cast<int16_t>(Between(1, 2)), static_cast<int16_t>(Between(1, 3)),
                                  static_cast<int16_t>(Between(0, 1))}),
                Make(TOp::Trans, {1, 1}), Make(TOp::Trans, {2, 2}), activate,
                Make(TOp::Turn, {static_cast<int16_t>(Between(0, 1))})};
    }

    // A task that holds a second one while it works on something long: the held task
    // waits on a Sleep or a FarScan whose duration reads $RandNum or a variable.
    std::vector<TInstruction> Holding()
    {
        TInstruction sleep = Make(TOp::Sleep, {});
        sleep.SetVariable(1, Chance(50) ? var::RandNum : uint16_t{3}, false);
        TInstruction farScan = Make(TOp::FarScan, {0, 0});
        farScan.SetVariable(1, 1, false);
        farScan.SetVariable(2, 2, false);
        farScan.SetVariable(3, Chance(50) ? var::RandNum : uint16_t{3}, false);
        TInstruction random = Make(TOp::Random, {0, 1, 30});
        random.SetVariable(1, 3, false);
        return {Make(TOp::Init, {2, 1}), random, Make(TOp::Seize, {}),
                Make(TOp::Sleep, {static_cast<int16_t>(Between(20, 300))}), Make(TOp::Resume, {}),
                Chance(50) ? sleep : farScan};
    }

    // Tasks that work side by side: one or two more started at once, the second bank
    // opening with a Sleep (literal or read from a variable) so that sleeping and working
    // tasks mix.
    std::vector<TInstruction> Sharing(std::vector<TInstruction>& second)
    {
        TInstruction sleep = Make(TOp::Sleep, {static_cast<int16_t>(Between(1, 40))});
        if (Chance(40))
            sleep.SetVariable(1, static_cast<uint16_t>(Between(1, 4)), false);
        second.insert(second.begin(), sleep);
        std::vector<TInstruction> start{Make(TOp::Init, {2, 1})};
        if (Chance(50))
            start.push_back(Make(TOp::Init, {2, static_cast<int16_t>(Between(1, 3))}));
        return start;
    }

    TOptionSet RandomOptionSet()
    {
        TOptionSet o;
        o.Fields = Between(3, 14);
        o.FirstRobotMobile = Chance(70);
        o.ExpoCreateX100 = Chance(50) ? 0 : Between(0, 300);
        o.EnableLifetime = Chance(25);
        o.MaxLifetime = Between(40, 3000);
        o.MaxInstrDur = Chance(80) ? 2000 : Between(5, 60);
        o.MaxCreateDur = Between(5, 200);
        o.MaxSleepDur = Between(1, 40);
        o.MaxGeneration = Between(1, 8);
        o.MaxTasks = Between(1, 5);
        o.MaxMyBots = Between(2, 40);
        o.ColorChange = Chance(50);
        o.EnableElim = Chance(50);
        o.ElimTrigger = Between(-30, 60);
        o.EnableTimeout = Chance(30);
        o.AutoTimeout = Between(50, 3000);
        o.StaticTiming = Chance(60);
        o.NutCracker = Chance(60);
        for (int32_t TOptionSet::* duration :
             {&TOptionSet::durDie, &TOptionSet::durMove, &TOptionSet::durTurn, &TOptionSet::durJump, &TOptionSet::durSet,
              &TOptionSet::durAdd, &TOptionSet::durSub, &TOptionSet::durMul, &TOptionSet::durDiv, &TOptionSet::durMod,
              &TOptionSet::durBJump, &TOptionSet::durScan, &TOptionSet::durFarScan, &TOptionSet::durComp,
              &TOptionSet::durTrans1, &TOptionSet::durNComp, &TOptionSet::durLComp, &TOptionSet::durGComp,
              &TOptionSet::durRandom, &TOptionSet::durMin, &TOptionSet::durMax, &TOptionSet::durRTrans1,
              &TOptionSet::durAJump, &TOptionSet::durInit, &TOptionSet::durSeize, &TOptionSet::durResume,
              &TOptionSet::durBreak, &TOptionSet::durQuit})
            o.*duration = Between(Chance(10) ? -2 : 1, 9);
        o.durTrans2 = Between(0, 3);
        o.durRTrans2 = Between(0, 3);
        o.durFarScanPerField = Between(0, 2);
        o.durCreate1 = Between(2, 40);
        o.durCreate2 = Between(0, 5);
        o.durCreate3 = Between(1, 2);
        o.durCreate3a = Between(0, 5);
        o.durCreate4 = Between(0, 20);
        o.durCreate5 = Between(0, 30);
        o.durRemoteAcc = Between(0, 10);
        return o;
    }

    ProgramPtr RandomProgram(TSimContext& maker, int32_t index)
    {
        auto program = std::make_unique<TProgram>(maker, index, 0, "generated" + std::to_string(index) + ".zrb");
        program->Name = "Generated " + std::to_string(index);
        const int32_t banks = Between(1, 4);
        for (int32_t b = 0; b < banks; ++b) {
            auto bank = std::make_shared<TBank>();
            const int32_t count = Between(b == 0 ? 2 : 0, 12);
            for (int32_t i = 0; i < count; ++i)
                bank->Instrs.push_back(RandomInstruction());
            if (b == 0 && Chance(60)) {
                const std::vector<TInstruction> breeding = Breeding();
                bank->Instrs.insert(bank->Instrs.begin() + Between(0, count), breeding.begin(), breeding.end());
            }
            program->Banks.push_back(std::move(bank));
        }
        return program;
    }

private:
    std::mt19937 Engine;
};

// A robot set on the board before the first cycle, carrying its program's banks.
struct TExtraRobot {
    int32_t X;
    int32_t Y;
    int32_t Program;
    uint8_t Direction;
    int32_t Active;
};

// A simulation in one engine mode whose notifications, and those of a debugger watching
// its first robot, are written to a log.
class TLoggedSim {
public:
    TLoggedSim(TEngineMode mode, const TOptionSet& options, uint32_t seed, const std::vector<const TProgram*>& programs,
               const std::vector<TExtraRobot>& extras)
        : Sim(Random)
    {
        Sim.Engine = mode;
        Sim.OptionSet = options;
        Sim.SkipLoadChecks = true;
        Random.Seed = seed;
        Sim.OnWin = [this](TRoboSim&, int32_t program) { Note("win", program); };
        Sim.OnNoProgramLeft = [this](TRoboSim&) { Note("none_left", -1); };
        Sim.OnTimeout = [this](TRoboSim&) { Note("timeout", -1); };
        Sim.OnDataHunger = [this](TRobot& robot) { Note("data_hunger", robot); };
        Sim.OnElim = [this](TRobot& robot) { Note("elim", robot); };
        Sim.OnFatalError = [this](TRoboSim&, TRobot& robot, int32_t code) { Note("fatal " + std::to_string(code), robot); };
        Sim.OnRobotRemoved = [this](TRoboSim&, TRobot& robot) {
            if (&robot == Watched)
                Watched = nullptr;
            Note("removed", robot);
            if (ReadsBoard)
                Note("board" + Board(), -1);
        };
        for (const TProgram* program : programs)
            Sim.LoadProgramCopy(*program);
        for (const TExtraRobot& extra : extras)
            if (!Sim.RobotAt(extra.X, extra.Y))
                Sim.AddRobot(extra.X, extra.Y, extra.Program, 2, 0, Sim.Program(extra.Program).Banks, true,
                             extra.Direction)
                    .SetActive(extra.Active);
        Watch(0);
    }

    // Moves the debugger to robot `index`, as a player picks a robot on the board.
    void Watch(int32_t index)
    {
        if (Watched) {
            Watched->OnChange = nullptr;
            Watched->OnBankChange = nullptr;
            Watched->OnInstrFetched = nullptr;
        }
        Watched = &Sim.Robot(index);
        Watched->OnChange = [this](TRobot& robot) { Note("change", robot); };
        Watched->OnBankChange = [this](TRobot& robot, int32_t slot) { Note("bank " + std::to_string(slot), robot); };
        Watched->OnInstrFetched = [this](TRobot& robot) { Note("fetched", robot); };
    }

    // What the board shows of every robot, read in the middle of a cycle as a window
    // handling a notification would.
    std::string Board() const
    {
        const TRoboSim& sim = Sim;
        std::string text;
        for (int32_t i = 0; i < sim.RobotCount(); ++i) {
            const TRobot& robot = sim.Robot(i);
            text += " " + std::to_string(robot.Age);
            for (const TRoboTask& task : robot.Tasks)
                text += "/" + std::to_string(task.Elapsed) + "," + std::to_string(task.TaskAge);
        }
        for (int32_t p = 0; p < sim.ProgramCount(); ++p)
            text += " n" + std::to_string(sim.RobotCounts(p));
        return text;
    }

    // False once the engine raised an internal error (logged).
    bool Cycle()
    {
        try {
            Sim.Cycle();
            return true;
        } catch (const std::exception& error) {
            Note(std::string("internal ") + error.what(), -1);
            return false;
        }
    }

    uint64_t Signature() const { return StateSignature(Sim) ^ (uint64_t{Random.Seed} << 7); }
    std::string Dump() const { return RunReportJson(Sim, {}, {false, true}).dump(1); }

    TRandom Random;
    TRoboSim Sim;
    std::vector<std::string> Log;
    // Every removal also logs what the whole board shows at that moment.
    bool ReadsBoard = false;
    TRobot* Watched = nullptr;

private:
    void Note(const std::string& what, int32_t program)
    {
        Log.push_back(std::to_string(Sim.Time) + " " + what + " " + std::to_string(program));
    }
    // What a robot shows when it reports, as a debugger would read it.
    void Note(const std::string& what, const TRobot& robot)
    {
        std::string text = what + " p" + std::to_string(robot.Program()) + " at " + std::to_string(robot.X) + "," +
                           std::to_string(robot.Y) + " age " + std::to_string(robot.Age);
        for (const TRoboTask& task : robot.Tasks)
            text += " [" + std::to_string(task.Elapsed) + "/" + std::to_string(task.TimeNeeded) + " " +
                    std::to_string(task.TaskAge) + "]";
        Note(text, robot.Program());
    }
};

struct TModeCase {
    uint32_t Seed;
    int Cycles;
    // A small board with many robots of several programs from the start, so that order
    // within a cycle, transfers between neighbours and remote writes to %Active matter.
    bool Crowded = false;
    // Things done to the game from outside while robots wait: the option set replaced,
    // the debugger moved to another robot, the board read in the middle of a cycle, the
    // game set back to a snapshot, and an instruction the engine cannot carry out.
    bool Disturbed = false;
    // Every program starts with a task that holds another (see Holding), under static timing.
    bool Holding = false;
    // Every program starts further tasks that work beside the first (see Sharing).
    bool Sharing = false;
    // The states are compared every this many cycles (the notifications after each):
    // reading every robot every cycle would keep robots from running ahead unread.
    int CompareEvery = 1;
};

// What happens to a disturbed game between two cycles; the same for both modes.
struct TDisturbance {
    int SwitchAt;
    TOptionSet Switched;
    int WatchEvery;
    int SnapshotAt;
    int RestoreAt;
    // Right after the switch, robot MovedRobot is moved by hand to MovedTo (an empty field).
    int MovedRobot = -1;
    TFieldPos MovedTo{};
};

void Disturb(TLoggedSim& game, const TDisturbance& plan, int cycle, std::optional<TSimSnapshot>& snapshot,
             TGenerator& choice)
{
    if (cycle == plan.SwitchAt) {
        game.Sim.OptionSet = plan.Switched;
        if (plan.MovedRobot >= 0)
            game.Sim.MoveRobot(game.Sim.Robot(plan.MovedRobot), plan.MovedTo.X, plan.MovedTo.Y);
    }
    if (cycle % plan.WatchEvery == 0 && game.Sim.RobotCount() > 0)
        game.Watch(choice.Between(0, game.Sim.RobotCount() - 1));
    if (cycle == plan.SnapshotAt)
        snapshot.emplace(game.Sim);
    if (cycle == plan.RestoreAt && snapshot) {
        // The robots are copies now, watched by nobody.
        snapshot->Restore(game.Sim);
        game.Watched = nullptr;
    }
}

void PlayInBothModes(TLoggedSim& fast, TLoggedSim& reference, const TModeCase& game, const TDisturbance& plan);

// Plays one generated line-up in both modes.
void ExpectSameGame(const TModeCase& game)
{
    TGenerator generator(game.Seed);
    TOptionSet options = generator.RandomOptionSet();
    int32_t count = generator.Between(1, 3);
    if (game.Crowded) {
        options.Fields = 6;
        options.MaxMyBots = 60;
        options.MaxGeneration = 20;
        count = 4;
    }
    TRandom makerRandom(1);
    TRoboSim maker(makerRandom);
    std::vector<ProgramPtr> programs;
    for (int32_t p = 0; p < count; ++p)
        programs.push_back(generator.RandomProgram(maker, p));
    if (game.Holding) {
        options.StaticTiming = true;
        options.MaxTasks = std::max(options.MaxTasks, 2);
        options.MaxSleepDur = 400;
        options.ColorChange = options.EnableLifetime = false;
        for (const ProgramPtr& program : programs) {
            const std::vector<TInstruction> holding = generator.Holding();
            auto& first = program->Banks.front()->Instrs;
            first.insert(first.begin(), holding.begin(), holding.end() - 1);
            if (program->Banks.size() < 2)
                program->Banks.push_back(std::make_shared<TBank>());
            auto& second = program->Banks[1]->Instrs;
            second.insert(second.begin(), holding.back());
        }
    }
    if (game.Sharing) {
        options.MaxTasks = generator.Between(2, 5);
        options.ColorChange = options.EnableLifetime = false;
        for (const ProgramPtr& program : programs) {
            if (program->Banks.size() < 2)
                program->Banks.push_back(std::make_shared<TBank>());
            const std::vector<TInstruction> start = generator.Sharing(program->Banks[1]->Instrs);
            auto& first = program->Banks.front()->Instrs;
            first.insert(first.begin(), start.begin(), start.end());
        }
    }
    std::vector<TExtraRobot> extras;
    for (int32_t n = game.Crowded ? 20 : 0; n > 0; --n)
        extras.push_back({generator.Between(0, options.Fields - 1), generator.Between(0, options.Fields - 1),
                          generator.Between(0, count - 1), static_cast<uint8_t>(generator.Between(0, 3)),
                          generator.Between(-1, 2)});

    TDisturbance plan{};
    if (game.Disturbed) {
        // An instruction no assembler writes, somewhere in a bank: the cycle that meets it
        // stops with an internal error, robots before and after it in the middle of waiting.
        TBank& bank = *programs[static_cast<size_t>(generator.Between(0, count - 1))]->Banks.back();
        if (bank.Count() > 0 && generator.Chance(30))
            bank.Instrs[static_cast<size_t>(generator.Between(0, bank.Count() - 1))].SetCode(TOp::BCopy);
        TOptionSet switched = generator.RandomOptionSet();
        switched.Fields = options.Fields;
        const int snapshotAt = generator.Between(1, 200);
        plan = {generator.Between(1, game.Cycles), switched, generator.Between(20, 200), snapshotAt,
                snapshotAt + generator.Between(1, 300)};
    }

    std::vector<const TProgram*> lineUp;
    for (const ProgramPtr& program : programs)
        lineUp.push_back(program.get());
    TLoggedSim fast(TEngineMode::Fast, options, game.Seed, lineUp, extras);
    TLoggedSim reference(TEngineMode::Reference, options, game.Seed, lineUp, extras);
    PlayInBothModes(fast, reference, game, plan);
}

// Plays both to the end of the case; on the first difference, reports the cycle and both dumps.
void PlayInBothModes(TLoggedSim& fast, TLoggedSim& reference, const TModeCase& game, const TDisturbance& plan)
{
    fast.ReadsBoard = reference.ReadsBoard = game.Disturbed;
    std::optional<TSimSnapshot> fastSnapshot;
    std::optional<TSimSnapshot> referenceSnapshot;
    TGenerator fastChoice(game.Seed);
    TGenerator referenceChoice(game.Seed);
    for (int c = 1; c <= game.Cycles; ++c) {
        if (game.Disturbed) {
            Disturb(fast, plan, c, fastSnapshot, fastChoice);
            Disturb(reference, plan, c, referenceSnapshot, referenceChoice);
        }
        const bool fastGoesOn = fast.Cycle();
        const bool referenceGoesOn = reference.Cycle();
        const bool ends = !fastGoesOn || !referenceGoesOn || fast.Sim.RobotCount() == 0 || c == game.Cycles;
        const bool compared = ends || c % game.CompareEvery == 0;
        if ((compared && fast.Signature() != reference.Signature()) || fast.Log != reference.Log) {
            ADD_FAILURE() << "seed " << game.Seed << ": the engines part in cycle " << c << "\nfast:\n"
                          << fast.Dump() << "\nreference:\n"
                          << reference.Dump() << "\nlast notifications: "
                          << (fast.Log.empty() ? "" : fast.Log.back()) << " | "
                          << (reference.Log.empty() ? "" : reference.Log.back());
            return;
        }
        if (ends)
            return;
    }
}

// Two shipped sample programs on a small board under the usual rules: robots that scan,
// turn and count on their own most of the time, next to neighbours that breed, move and
// die.
void ExpectSameSampleGame(const std::string& first, const std::string& second, uint32_t seed)
{
    TOptionSet options;
    options.Fields = 12;
    const TTourField field(options, {"Programs/" + first + ".zrb", "Programs/" + second + ".zrb"},
                           [](const std::string& path, const std::string& message) { FAIL() << path << ": " << message; });
    const std::vector<const TProgram*> lineUp{&field.Program(0), &field.Program(1)};
    TLoggedSim fast(TEngineMode::Fast, options, seed, lineUp, {});
    TLoggedSim reference(TEngineMode::Reference, options, seed, lineUp, {});
    PlayInBothModes(fast, reference, {seed, 3000, false, false, false, false, 97 + static_cast<int>(seed % 50)}, {});
}

TEST(EngineModesTest, GeneratedGamesPlayTheSameInBothModes)
{
    for (uint32_t seed = 1; seed <= 250; ++seed)
        ExpectSameGame({seed, 2500});
}

TEST(EngineModesTest, CrowdedBoardsPlayTheSameInBothModes)
{
    for (uint32_t seed = 1001; seed <= 1060; ++seed)
        ExpectSameGame({seed, 1500, true});
}

TEST(EngineModesTest, TasksHeldWhileAnotherWorksPlayTheSameInBothModes)
{
    for (uint32_t seed = 3001; seed <= 3060; ++seed)
        ExpectSameGame({seed, 1500, seed % 2 == 0, false, true});
}

TEST(EngineModesTest, TasksWorkingSideBySidePlayTheSameInBothModes)
{
    for (uint32_t seed = 4001; seed <= 4080; ++seed)
        ExpectSameGame({seed, 2000, seed % 2 == 0, seed % 3 == 0, false, true});
}

// Read seldom, robots whose tasks take turns or sleep side by side stay parked for many
// rounds of turns before their counters are caught up.
TEST(EngineModesTest, TasksWorkingSideBySideReadSeldomPlayTheSameInBothModes)
{
    for (uint32_t seed = 7001; seed <= 7060; ++seed)
        ExpectSameGame({seed, 2000, seed % 2 == 0, false, false, true, 15 + static_cast<int>(seed % 5) * 37});
}

TEST(EngineModesTest, GamesReadSeldomPlayTheSameInBothModes)
{
    for (uint32_t seed = 5001; seed <= 5080; ++seed)
        ExpectSameGame({seed, 2000, seed % 2 == 0, seed % 3 == 0, false, false, 20 + static_cast<int>(seed % 7) * 40});
}

TEST(EngineModesTest, SampleGamesPlayTheSameInBothModes)
{
    const std::vector<std::string> samples{"assassin", "breeder", "hydra", "macro", "sentinel", "sniper", "vampire", "wanderer"};
    uint32_t seed = 6000;
    for (size_t a = 0; a < samples.size(); ++a)
        for (size_t b = a + 1; b < samples.size(); ++b)
            ExpectSameSampleGame(samples[a], samples[b], ++seed);
}

// A robot runs ahead on its own; then the rules its visits read are changed between two
// cycles. The visits it ran ahead belong to the cycles before the change.
struct TRulesChangeCase {
    const char* Name;
    std::vector<TInstruction> Loop; // the robot's bank; the last instruction jumps back
    void (*Change)(TOptionSet& options);
};

TInstruction OnVariable1(TInstruction instr)
{
    instr.SetVariable(1, 1, false);
    return instr;
}

TEST(EngineModesTest, RulesChangedWhileARobotRunsAheadApplyFromTheNextCycle)
{
    const TRulesChangeCase cases[] = {
        // Adds past the elimination trigger while elimination is off; then it is switched on.
        {"elimination", {OnVariable1(TGenerator::Make(TOp::Add, {0, 30})), TGenerator::Make(TOp::Jump, {-1})},
         [](TOptionSet& options) { options.EnableElim = true; }},
        // Sleeps as long as a variable says, cut to the longest sleep; then that is shortened.
        {"longest sleep",
         {OnVariable1(TGenerator::Make(TOp::Set, {0, 30})), OnVariable1(TGenerator::Make(TOp::Sleep, {})),
          TGenerator::Make(TOp::Jump, {-1})},
         [](TOptionSet& options) { options.MaxSleepDur = 3; }},
    };
    for (const TRulesChangeCase& change : cases) {
        SCOPED_TRACE(change.Name);
        TOptionSet options;
        options.Fields = 8;
        options.EnableElim = false;
        options.ElimTrigger = 50;
        options.StaticTiming = false;
        options.MaxSleepDur = 20;
        TRandom makerRandom(1);
        TRoboSim maker(makerRandom);
        TProgram program(maker, 0, 0, "loop.zrb");
        auto bank = std::make_shared<TBank>();
        bank->Instrs = change.Loop;
        program.Banks.push_back(bank);
        // The first robot is watched by the debugger and never runs ahead; the second does.
        const std::vector<TExtraRobot> second{{5, 5, 0, 0, 1}};
        TLoggedSim fast(TEngineMode::Fast, options, 1, {&program}, second);
        TLoggedSim reference(TEngineMode::Reference, options, 1, {&program}, second);
        TOptionSet changed = options;
        change.Change(changed);
        PlayInBothModes(fast, reference, {1, 120, false, true, false, false, 1000}, {40, changed, 100000, -1, -1});
    }
}

// A robot scans the field across the board's edge ahead of its cycles; between two cycles
// the board is made larger, and a robot is set down by hand on the field it scanned, which
// under the new size lies elsewhere. Its scans before belong to the board as it was.
TEST(EngineModesTest, BoardResizedAndChangedByHandBetweenCycles)
{
    TOptionSet options;
    options.Fields = 8;
    TRandom makerRandom(1);
    TRoboSim maker(makerRandom);
    TProgram program(maker, 0, 0, "scanner.zrb");
    auto bank = std::make_shared<TBank>();
    bank->Instrs = {OnVariable1(TGenerator::Make(TOp::Scan, {0})), TGenerator::Make(TOp::Jump, {-1})};
    program.Banks.push_back(bank);
    // Facing right from the right edge, the scanner looks at (0, 3); the sleeper is moved there.
    const std::vector<TExtraRobot> extras{{7, 3, 0, 1, 1}, {4, 5, 0, 0, 0}};
    TLoggedSim fast(TEngineMode::Fast, options, 1, {&program}, extras);
    TLoggedSim reference(TEngineMode::Reference, options, 1, {&program}, extras);
    ASSERT_EQ(fast.Sim.RobotCount(), 3);
    ASSERT_EQ(fast.Sim.RobotAt(0, 3), nullptr);
    TOptionSet larger = options;
    larger.Fields = 12;
    // Its scans end in cycles 7, 15, ..., 63; compared in the cycle of the change, before the next.
    PlayInBothModes(fast, reference, {1, 120, false, true, false, false, 64}, {64, larger, 100000, -1, -1, 2, {0, 3}});
}

TEST(EngineModesTest, GamesChangedFromOutsidePlayTheSameInBothModes)
{
    for (uint32_t seed = 2001; seed <= 2080; ++seed)
        ExpectSameGame({seed, 2000, seed % 2 == 0, true, false, false, seed % 4 < 2 ? 1 : 150});
}

} // namespace
} // namespace zandrel::test
