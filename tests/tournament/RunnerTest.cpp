/*
 * Tests how a tournament is played. TTourField loads each program once, reports those that fail
 * and drops them. PlayTourSimulation decides one simulation's outcome from how it ends. TTourRun
 * walks the schedule on the calling thread or on workers, calls hooks and obeys a stop flag and a
 * stop rule. Results must not depend on threads: the same plan gives the same pairing counts and
 * the same final state signature for each simulation. SimulationSeed derives each simulation's
 * seed from the run seed and its number.
 */
#include "core/CompiledFile.h"
#include "engine/RoboSim.h"
#include "tournament/SimulationSeed.h"
#include "engine/StateSignature.h"
#include "tournament/TourField.h"
#include "tournament/TourRunner.h"
#include "tournament/TourSimulation.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace zandrel {
namespace {

const std::string Fixtures = std::string(ZANDREL_TEST_FIXTURES) + "/tournament/";
const std::string Idler = Fixtures + "idler.zrb";
const std::string Quitter = Fixtures + "quitter.zrb";
const std::string Broken = Fixtures + "broken.zrb";

// Tests run in the program directory, beside the shipped samples.
std::string Sample(const std::string& name)
{
    // Relative path, resolved against the working directory.
    return "Programs/" + name + ".zrb";
}

// Any refused program fails the test that uses this report.
const TTourField::RefusalReport RefuseNothing = [](const std::string& path, const std::string& message) {
    ADD_FAILURE() << path << ": " << message;
};

// The same pairing records and the same final state of every simulation.
struct TRunRecord {
    std::vector<TTourPairing> Pairings;
    // Final state signature of each simulation, at index number - 1.
    std::vector<uint64_t> Signatures;
};

// jobs 0: one simulation at a time on this thread.
TRunRecord Record(const TTourField& field, const TTourPlan& plan, int jobs)
{
    TTourRun run(field, plan);
    // Sized to the run's total so each Ended call writes its own slot. Threads never share an
    // index.
    std::vector<uint64_t> signatures(static_cast<size_t>(run.Total()));
    TTourRunHooks hooks;
    hooks.Ended = [&](const TScheduledSimulation& at, const TRoboSim& sim, int32_t) {
        signatures[static_cast<size_t>(at.Number - 1)] = StateSignature(sim);
    };
    // jobs 0 plays on this thread; any other value uses that many workers, with no progress
    // callback.
    if (jobs == 0)
        run.RunHere(hooks);
    else
        run.RunOnThreads(jobs, hooks, nullptr);
    return {run.Pairings(), signatures};
}

TEST(SimulationSeed, DependsOnRunSeedAndNumberAndStaysAsDocumented)
{
    // A set counts the distinct seeds. SimulationSeed(42, 1) falls in both loops, so 1999 distinct
    // values out of 2000 calls means no other collision.
    std::set<uint32_t> seeds;
    for (int32_t number = 1; number <= 1000; ++number)
        seeds.insert(SimulationSeed(42, number));
    for (uint32_t run = 1; run <= 1000; ++run)
        seeds.insert(SimulationSeed(run, 1));
    EXPECT_EQ(seeds.size(), 1999u);
    // Runs are repeated from their printed seed: the mixing must never change.
    EXPECT_EQ(SimulationSeed(0, 1), 0x910A2DECu);
    EXPECT_EQ(SimulationSeed(20061212, 17), SimulationSeed(20061212, 17));
}

// A copy of a program built once must play exactly as the file loaded into the
// simulation would, for source and for compiled programs.
TEST(ProgramCopy, PlaysLikeLoadingTheFile)
{
    const std::filesystem::path compiled = test::ScratchFile("hydra.zbi");
    {
        const TTourField hydra(TOptionSet(), {Sample("hydra")}, RefuseNothing);
        SaveCompiled(hydra.Program(0), compiled.string());
    }
    const std::vector<std::string> files = {Sample("sniper"), compiled.string(), Sample("breeder")};
    const TTourField field(TOptionSet(), files, RefuseNothing);
    ASSERT_EQ(field.Count(), 3);
    for (const uint32_t seed : {1u, 77u, 123456789u}) {
        TRandom fromFileRandom;
        TRandom fromCopyRandom;
        TRoboSim fromFile(fromFileRandom);
        TRoboSim fromCopy(fromCopyRandom);
        // Both simulations start from the same seed, so only the way each program is loaded
        // differs.
        fromFileRandom.Seed = fromCopyRandom.Seed = seed;
        for (int32_t p = 0; p < 3; ++p) {
            // Programs are added in the same order, so index p names the same program in both.
            fromFile.LoadProgram(files[static_cast<size_t>(p)]);
            fromCopy.LoadProgramCopy(field.Program(p));
            EXPECT_EQ(fromCopy.Program(p).ID, fromFile.Program(p).ID);
            EXPECT_EQ(fromCopy.Program(p).Color, fromFile.Program(p).Color);
            EXPECT_EQ(fromCopy.Program(p).Name, fromFile.Program(p).Name);
        }
        EXPECT_EQ(fromCopy.BankSerial, fromFile.BankSerial);
        // HasFailure stops the stepping once a loading check has failed, and the ASSERT ends the
        // test at the first differing cycle.
        for (int cycle = 0; cycle < 3000 && !HasFailure(); ++cycle) {
            fromFile.Cycle();
            fromCopy.Cycle();
            ASSERT_EQ(StateSignature(fromCopy), StateSignature(fromFile)) << "seed " << seed << ", cycle " << cycle;
        }
        // Some steps must have run, so equal signatures are not just two idle states.
        EXPECT_GT(fromFile.Steps, 0);
    }
    std::filesystem::remove(compiled);
}

TEST(TourField, ProgramsThatDoNotLoadAreReportedAndLeftOut)
{
    const std::string missing = Fixtures + "no-such-program.zrb";
    std::map<std::string, std::string> refused;
    const TTourField field(TOptionSet(), {Idler, Broken, missing, Quitter},
                           [&](const std::string& path, const std::string& message) { refused[path] = message; });
    // Only the programs that loaded remain, in their given order, and names and files stay in
    // step.
    EXPECT_EQ(field.Names(), (std::vector<std::string>{"Idler", "Quitter"}));
    EXPECT_EQ(field.Files(), (std::vector<std::string>{Idler, Quitter}));
    ASSERT_EQ(refused.size(), 2u);
    // The message starts with the file, then the assembly error and its line; the check after it
    // asks for more text after that prefix.
    EXPECT_EQ(refused[Broken].rfind("The program\n" + Broken + "\n\ncould not be added due to an assembly error in line 7: \n", 0), 0u)
        << refused[Broken];
    EXPECT_GT(refused[Broken].size(), ("The program\n" + Broken + "\n\ncould not be added due to an assembly error in line 7: \n").size());
    // A missing file gets a message that names the file twice.
    EXPECT_EQ(refused[missing], "The program\n" + missing + "\n\ncould not be added: Cannot open file " + missing);
}

TEST(TourSimulation, EndNotificationsDecideTheOutcome)
{
    TOptionSet timeout;
    timeout.EnableTimeout = true;
    // The timeout option ends a simulation at cycle 100 as a tie.
    timeout.AutoTimeout = 100;
    struct TCase {
        std::string First, Second;
        bool Timeout;
        int32_t Result;
        int32_t Cycles; // -1: not checked
    };
    const std::vector<TCase> cases = {
        {Idler, Quitter, false, 0, -1},
        {Quitter, Idler, false, 1, -1},
        {Quitter, Quitter, false, TieOutcome, -1},
        {Idler, Idler, true, TieOutcome, 100},
        {Idler, Idler, false, NoOutcome, 200}, // the cycle limit counts nothing
    };
    for (const TCase& c : cases) {
        const TTourField field(c.Timeout ? timeout : TOptionSet(), {c.First, c.Second}, RefuseNothing);
        int32_t cycles = 0;
        TTourSimulationHooks hooks;
        hooks.Ended = [&](const TRoboSim& sim, int32_t) { cycles = sim.Time; };
        // The pairing is programs 0 and 1, with seed 5 and a limit of 200 cycles. When Quitter
        // quits, the other program wins; two Quitters tie.
        EXPECT_EQ(PlayTourSimulation(field, {0, 1}, 5, 200, hooks), c.Result) << c.First << " vs " << c.Second;
        if (c.Cycles >= 0) {
            EXPECT_EQ(cycles, c.Cycles);
        }
    }
}

TEST(TourRun, PlaysPassByPassAndCountsEveryPairing)
{
    const TTourField field(TOptionSet(), {Idler, Quitter, Idler}, RefuseNothing);
    // Three programs, each against all, two passes, seed 9, limit 120: the Starting order shows
    // pass 1's pairings 0, 1, 2 and then pass 2's.
    TTourRun run(field, {TTourSchedule::EachVsAll, 2, 9, 120});
    std::vector<int32_t> order;
    TTourRunHooks hooks;
    hooks.Starting = [&](const TScheduledSimulation& at) { order.push_back(at.Pairing); };
    run.RunHere(hooks);
    EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));
    // Idler beats Quitter as first and as second program; Idler against Idler reaches the limit
    // both times and counts nothing.
    const std::vector<TTourPairing> expected = {{0, 1, 2, 0, 0}, {0, 2, 0, 0, 0}, {1, 2, 0, 2, 0}};
    EXPECT_EQ(run.Pairings(), expected);
}

TEST(TourRun, SameResultsOnTheCallingThreadAndOnAnyNumberOfWorkers)
{
    const TTourField field(TOptionSet(), {Sample("sniper"), Sample("hydra"), Sample("wanderer"), Sample("vampire")},
                           RefuseNothing);
    // Four programs give six pairings; with two passes that is 12 simulations.
    const TTourPlan plan{TTourSchedule::EachVsAll, 2, 4711, 4000};
    const TRunRecord here = Record(field, plan, 0);
    ASSERT_EQ(here.Signatures.size(), 12u);
    int32_t counted = 0;
    for (const TTourPairing& pairing : here.Pairings)
        counted += pairing.FirstWins + pairing.SecondWins + pairing.Ties;
    EXPECT_GT(counted, 0) << "the samples should finish some simulations within the limit";
    for (const int jobs : {1, 2, 3}) {
        const TRunRecord threaded = Record(field, plan, jobs);
        EXPECT_EQ(threaded.Pairings, here.Pairings) << jobs << " jobs";
        EXPECT_EQ(threaded.Signatures, here.Signatures) << jobs << " jobs";
    }
    // Changing the seed by one must change at least one final state.
    EXPECT_NE(Record(field, {TTourSchedule::EachVsAll, 2, 4712, 4000}, 2).Signatures, here.Signatures);
}

TEST(TourRun, StopEndsTheRunningSimulationAfterItsCycleAndStartsNoOther)
{
    const TTourField field(TOptionSet(), {Idler, Idler, Idler}, RefuseNothing);
    TTourRun run(field, {TTourSchedule::FirstVsAll, 3, 1, 0});
    std::atomic<bool> stop{false};
    int32_t started = 0;
    int32_t endedAt = -1;
    TTourRunHooks hooks;
    hooks.Stop = &stop;
    hooks.Starting = [&](const TScheduledSimulation&) { ++started; };
    // Setting the flag at cycle 100 lets that cycle finish, so the simulation ends at 101 and no
    // other starts.
    hooks.EveryFiftyCycles = [&](const TScheduledSimulation&, const TRoboSim& sim) {
        if (sim.Time == 100)
            stop = true;
    };
    hooks.Ended = [&](const TScheduledSimulation&, const TRoboSim& sim, int32_t) { endedAt = sim.Time; };
    run.RunHere(hooks);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(endedAt, 101);
    // The stopped simulation adds nothing, so both pairings keep zero counts.
    EXPECT_EQ(run.Pairings(), (std::vector<TTourPairing>{{0, 1}, {0, 2}}));
}

TEST(TourRun, AStoppedThreadedRunReportsEverySimulationAsDone)
{
    const TTourField field(TOptionSet(), {Idler, Quitter}, RefuseNothing);
    TTourRun run(field, {TTourSchedule::FirstVsAll, 5, 1, 100});
    // The flag is already set before the run, so no simulation may start.
    std::atomic<bool> stop{true};
    TTourRunHooks hooks;
    hooks.Stop = &stop;
    hooks.Starting = [](const TScheduledSimulation&) { ADD_FAILURE() << "a simulation started"; };
    int32_t lastDone = 0;
    run.RunOnThreads(2, hooks, [&](int32_t done) { lastDone = done; });
    // Even so, the progress callback ends at 5, the whole run of 1 pairing times 5 passes.
    EXPECT_EQ(lastDone, 5);
    EXPECT_EQ(run.Pairings(), (std::vector<TTourPairing>{{0, 1}}));
}

// The rule sees the outcomes in number order however the threads finish them, and
// the simulation it stops at is the last that counts.
TEST(TourRun, StopRuleEndsTheRunAtTheSameSimulationOnAnyNumberOfWorkers)
{
    const std::string coin = Fixtures + "coin.zrb";
    const TTourField field(TOptionSet(), {coin, coin, coin}, RefuseNothing);
    // Three coin programs each against all for 40 passes: 120 simulations, seed 17.
    const TTourPlan plan{TTourSchedule::EachVsAll, 40, 17, 1000};
    struct TEnded {
        std::vector<int32_t> Seen;
        std::vector<TSimOutcome> Counted;
        std::vector<TTourPairing> Pairings;
        bool operator==(const TEnded&) const = default;
    };
    const auto play = [&](int jobs) {
        TTourRun run(field, plan);
        std::vector<int32_t> seen;
        int32_t firstWins = 0;
        // The rule gets each counted result in number order and stops the run at the seventh first
        // win.
        run.SetStopRule([&](int32_t result) {
            seen.push_back(result);
            return (firstWins += result == 0) == 7;
        });
        if (jobs == 0)
            run.RunHere({});
        else
            run.RunOnThreads(jobs, {}, nullptr);
        EXPECT_TRUE(run.RuleStopped());
        return TEnded{seen, run.Counted(), run.Pairings()};
    };
    const TEnded here = play(0);
    // The rule must stop the run before all 120 simulations.
    ASSERT_LT(here.Counted.size(), 120u);
    ASSERT_EQ(here.Seen.size(), here.Counted.size());
    // The rule saw exactly the outcomes in Counted, entry by entry.
    for (size_t k = 0; k < here.Seen.size(); ++k)
        EXPECT_EQ(here.Seen[k], here.Counted[k].Result);
    int32_t counted = 0;
    for (const TTourPairing& pairing : here.Pairings)
        counted += pairing.FirstWins + pairing.SecondWins + pairing.Ties;
    // Pairings can count fewer than Counted, since outcomes like NoOutcome add to no pairing.
    EXPECT_LE(counted, static_cast<int32_t>(here.Counted.size()));
    for (const int jobs : {1, 2, 3})
        EXPECT_EQ(play(jobs), here) << jobs << " jobs";
}

TEST(TourRun, RunsTooLargeToNumberAreRefused)
{
    const TTourField field(TOptionSet(), {Idler, Quitter, Idler}, RefuseNothing);
    // Three pairings times 1,000,000,000 passes cannot be numbered in 32 bits. A count of 0 is
    // refused as well.
    EXPECT_THROW(TTourRun(field, {TTourSchedule::EachVsAll, 1'000'000'000, 1, 100}), std::invalid_argument);
    EXPECT_THROW(TTourRun(field, {TTourSchedule::EachVsAll, 0, 1, 100}), std::invalid_argument);
}

} // namespace
} // namespace zandrel
