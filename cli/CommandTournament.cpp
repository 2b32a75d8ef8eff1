// zandrel tournament PROGRAM... [--options SET.zco] [--each-vs-all | --first-vs-all]
//                    [--count N] [--jobs N] [--seed N] [--max-cycles N]
//                    [--results FILE.txt] [--json] [--journal FILE [--resume]]
//                    [--sprt ELO0,ELO1[,ALPHA,BETA]] [--record-sim K FILE.zrp]
// The tournament window's run without the window, on worker threads, reported with a
// cross table and Elo differences; for two programs, optionally a sequential test.
#include "cli/Command.h"
#include "cli/OptionSetFile.h"
#include "engine/Replay.h"
#include "tournament/EloEstimate.h"
#include "tournament/ProgressText.h"
#include "tournament/ResultsFile.h"
#include "tournament/RunContents.h"
#include "tournament/Scoring.h"
#include "tournament/SimulationReplay.h"
#include "tournament/SimulationSeed.h"
#include "tournament/Sprt.h"
#include "tournament/TourField.h"
#include "tournament/TourGrids.h"
#include "tournament/TourJournal.h"
#include "tournament/TourReport.h"
#include "tournament/TourRunner.h"
#ifdef ZANDREL_MPI
#include "tournament/MpiTournament.h"
#endif

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <unistd.h>

namespace zandrel::cli {
namespace {

// Holds the parsed command line of one tournament; every option writes straight into a field.
struct TTournamentRequest {
    std::vector<std::string> Programs;
    std::string OptionsFile;
    bool EachVsAll = false;
    bool FirstVsAll = false; // the default; named for scripts that want to say so
    int32_t Count = 10;
    // hardware_concurrency may report 0, so std::max keeps the default at one worker thread or
    // more.
    int Jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::optional<int64_t> Seed;
    int64_t MaxCycles = 1'000'000;
    std::string ResultsFile;
    bool Json = false;
    std::string JournalFile;
    bool Resume = false;
    std::string SprtText; // empty: no sequential test
    // Simulation number and replay file: only that simulation is played and recorded.
    std::optional<std::pair<int32_t, std::string>> RecordSim;
};

// The sequential test of a run, fed in simulation number order by the run's stop rule
// on whichever thread completes that order; the progress line reads the LLR.
struct TSprtWatch {
    // Wraps the sequential test so that the progress line, on another thread, reads only the
    // atomic Llr and never the test's own state.
    explicit TSprtWatch(const TSprtPlan& plan) : Test(plan) {}

    // Returns whether the test has decided. The LLR is copied out after every result, so the value
    // shown trails the test by at most the result being added.
    bool Add(int32_t result)
    {
        const bool decided = Test.Add(result);
        Llr = Test.Llr();
        return decided;
    }

    std::string ProgressNote() const { return SprtProgressText(Llr.load(), Test.Plan()); }

    TSprt Test;
    std::atomic<double> Llr{0};
};

// Rewritten in place on a terminal at most five times a second; nothing otherwise.
class TProgressLine {
public:
    // Printing is only turned on when standard error is a terminal; piped or redirected output
    // gets no progress text at all.
    TProgressLine(int32_t total, const TSprtWatch* sprt)
        : Total(total), Sprt(sprt), Shown(isatty(STDERR_FILENO) == 1)
    {
    }
    // Erases the last progress text (carriage return, then ANSI erase to end of line), so the
    // report and error messages that follow start on a clean line.
    ~TProgressLine()
    {
        if (Shown && Printed)
            std::cerr << "\r\033[K" << std::flush;
    }
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    // After the first print, calls within 200 ms of the last one are dropped unless done has
    // reached Total, so the final count is always shown. For example, calls at 0, 50, 150 and 250
    // ms print at 0 and 250.
    void Show(int32_t done)
    {
        const auto now = std::chrono::steady_clock::now();
        if (!Shown || (Printed && now - LastShown < std::chrono::milliseconds(200) && done < Total))
            return;
        // Elapsed time is measured from construction of the line, not from the first call.
        const std::chrono::duration<double> elapsed = now - Start;
        std::cerr << "\r\033[K" << ProgressText(done, Total, elapsed.count());
        if (Sprt != nullptr)
            std::cerr << "  " << Sprt->ProgressNote();
        std::cerr << std::flush;
        // Only a print moves LastShown, so dropped calls do not push the next print further away.
        LastShown = now;
        Printed = true;
    }

private:
    int32_t Total;
    const TSprtWatch* Sprt;
    bool Shown;
    bool Printed = false;
    std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point LastShown;
};

using TJson = nlohmann::ordered_json;

// null for what is not a finite number: JSON has no infinity.
TJson FiniteOrNull(double value)
{
    // std::isfinite is false for infinities and NaN; these become a default TJson, which dumps as
    // null.
    return std::isfinite(value) ? TJson(value) : TJson();
}

// The k-th counted outcome belongs to simulation number k+1, and SimulationAt maps that number and
// the pairing count to the pairing it was played for. Cycles is null when the outcome has none.
TJson SimulationsJson(const TTourRun& run)
{
    TJson simulations = TJson::array();
    const auto pairingCount = static_cast<int32_t>(run.Pairings().size());
    for (size_t k = 0; k < run.Counted().size(); ++k) {
        const TSimOutcome& outcome = run.Counted()[k];
        const TTourPairing& pairing =
            run.Pairings()[static_cast<size_t>(SimulationAt(static_cast<int32_t>(k + 1), pairingCount).Pairing)];
        simulations.push_back({{"number", k + 1},
                               {"first", pairing.FirstIndex},
                               {"second", pairing.SecondIndex},
                               {"result", TourOutcomeName(outcome.Result)},
                               {"cycles", outcome.Cycles ? TJson(*outcome.Cycles) : TJson()}});
    }
    return simulations;
}

TJson SprtJson(const TSprt& sprt)
{
    // The decision's numeric value indexes this table: 0 gives "none", 1 "H0" and 2 "H1".
    const char* const results[] = {"none", "H0", "H1"};
    return {{"result", results[static_cast<int>(sprt.Decision())]},
            {"llr", sprt.Llr()},
            {"lower", sprt.Plan().LowerBound()},
            {"upper", sprt.Plan().UpperBound()},
            {"simulations", sprt.Simulations()}};
}

TJson TournamentJson(const TTourField& field, const TTourRun& run, const TSprt* sprt)
{
    // An ordered_json keeps keys in insertion order, so pairings, programs and simulations are
    // printed in that order and sprt, when present, comes last.
    TJson json{{"pairings", TJson::array()}, {"programs", TJson::array()}, {"simulations", SimulationsJson(run)}};
    for (const TTourPairing& pairing : run.Pairings())
        json["pairings"].push_back({{"first", pairing.FirstIndex},
                                    {"second", pairing.SecondIndex},
                                    {"first_wins", pairing.FirstWins},
                                    {"second_wins", pairing.SecondWins},
                                    {"ties", pairing.Ties}});
    const std::vector<std::string> names = field.Names();
    const std::vector<std::string> files = field.Files();
    // Programs are reported in field order, indexed like the FirstIndex and SecondIndex of the
    // pairings. Elo fields are null when EstimateElo gives nothing or a value that is not finite.
    for (int32_t p = 0; p < field.Count(); ++p) {
        const TProgramTotals totals = TotalsOf(run.Pairings(), p);
        const std::optional<TEloEstimate> elo = EstimateElo(totals);
        json["programs"].push_back({{"name", names[static_cast<size_t>(p)]},
                                    {"file", files[static_cast<size_t>(p)]},
                                    {"wins", totals.Wins},
                                    {"losses", totals.Losses},
                                    {"ties", totals.Ties},
                                    {"score", totals.Score()},
                                    {"elo", elo ? FiniteOrNull(elo->Elo) : TJson()},
                                    {"elo_error", elo ? FiniteOrNull(elo->Error) : TJson()}});
    }
    if (sprt != nullptr)
        json["sprt"] = SprtJson(*sprt);
    return json;
}

TTourGrids ResultGrids(const TTourField& field, const TTourPlan& plan, const TTourRun& run)
{
    // The grid starts from the schedule and the names, and each pairing's result is then written
    // into it by its index.
    TTourGrids grids = FilledGrids(plan.Schedule, field.Names());
    for (size_t k = 0; k < run.Pairings().size(); ++k)
        ShowPairingResult(grids, run.Pairings(), k);
    return grids;
}

// Internal errors of the engine end their simulation, which then counts nothing; they
// are reported after the run, in simulation order, whatever thread met them.
// A simulation that failed is not journalled, so that resuming plays it (and reports
// its error) again.
std::vector<std::string> PlayRun(TTourRun& run, int jobs, TTourJournal* journal, const TSprtWatch* sprt)
{
    // Holds one slot per simulation number (number 1 at index 0); an empty string means that
    // simulation did not fail. Each number writes only its own slot, whichever thread plays it.
    std::vector<std::string> failures(static_cast<size_t>(run.Total()));
    TTourRunHooks hooks;
    // The Ended hook is set only with a journal. Failed simulations reach only Failed, so they are
    // not recorded and a resumed run plays them again.
    if (journal != nullptr)
        hooks.Ended = [journal](const TScheduledSimulation& at, const TRoboSim& sim, int32_t result) {
            journal->Record(at.Number, {result, sim.Time});
        };
    hooks.Failed = [&](const TScheduledSimulation& at, const std::string& message) {
        failures[static_cast<size_t>(at.Number - 1)] = message;
    };
    // Created before the threads start and destroyed on return, so its line is erased before
    // ReportFailures writes to standard error.
    TProgressLine progress(run.Total(), sprt);
    run.RunOnThreads(jobs, hooks, [&](int32_t done) { progress.Show(done); });
    return failures;
}

#ifdef ZANDREL_MPI
// Under mpirun the simulations missing from the journal are spread over the processes;
// their outcomes are then counted in number order, as a run in one process counts them.
std::vector<std::string> PlayRunAcrossRanks(TMpiWorld& world, const TTourField& field, const TTourPlan& plan,
                                            const TRunContents& contents, TTourRun& run,
                                            const std::map<int32_t, TSimOutcome>& carried, int jobs,
                                            TTourJournal* journal, const TSprtWatch* sprt)
{
    // Only the numbers missing from the carried journal outcomes are handed out; for example,
    // Total 100 with 30 carried leaves 70 pending.
    std::vector<std::string> failures(static_cast<size_t>(run.Total()));
    std::vector<int32_t> pending;
    for (int32_t number = 1; number <= run.Total(); ++number)
        if (!carried.contains(number))
            pending.push_back(number);
    TProgressLine progress(run.Total(), sprt);
    TDistributedReports reports;
    reports.Finished = [&](int32_t number, const TSimOutcome& outcome) {
        // Outcomes are handed to the run by number, and the run counts them in number order as in
        // a single process; each one is then journalled.
        run.TakeOutcome(number, outcome);
        if (journal != nullptr)
            journal->Record(number, outcome);
    };
    reports.Failed = [&](int32_t number, const std::string& message) {
        failures[static_cast<size_t>(number - 1)] = message;
        // A failed simulation still gives the run an empty outcome, so counting can go on past its
        // number.
        run.TakeOutcome(number, {});
    };
    reports.Progress = [&](int32_t played) {
        // The progress count adds the carried simulations to those played here: with 30 carried
        // and 5 played, it shows 35 of 100.
        progress.Show(run.Total() - static_cast<int32_t>(pending.size()) + played);
    };
    // Lets the distribution stop handing out work once the run's stop rule has stopped it.
    reports.Enough = [&run] { return run.RuleStopped(); };
    PlayAcrossRanks(world, field, plan, contents, pending, jobs, reports);
    return failures;
}

// The processes other than the first only play what they are handed; a failure there
// ends the whole run, which a journal lets resume.
int ServeRank(TMpiWorld& world, int jobs)
{
    try {
        // Serves only what the first process hands out. An exception prints the process rank and
        // its message, then Abort ends every process with ExitRefused.
        ServeAcrossRanks(world, jobs);
    } catch (const std::exception& error) {
        std::cerr << "process " << world.Rank() << ": " << error.what() << "\n";
        world.Abort(ExitRefused);
    }
    return ExitOk;
}
#endif

// Only the simulations that count: those after a sequential test's decision may or
// may not have been played, depending on the threads and processes.
bool ReportFailures(const std::vector<std::string>& failures, size_t counted)
{
    bool any = false;
    // Only the first `counted` slots are looked at: with 40 counted out of 100, failures in
    // simulations 41 to 100 are ignored. Numbers are printed 1-based.
    for (size_t k = 0; k < std::min(counted, failures.size()); ++k)
        if (!failures[k].empty()) {
            std::cerr << "Error in Tournament (simulation " << k + 1 << "): " << failures[k] << "\n";
            any = true;
        }
    return any;
}

// Resuming takes the seed from the journal unless one is given, and only a journal of
// the same run: outcomes recorded there count without being played again.
std::unique_ptr<TTourJournal> OpenJournal(const TTournamentRequest& request,
                                          const std::optional<TJournalContents>& resumed, const std::string& header,
                                          TTourRun& run)
{
    std::map<int32_t, TSimOutcome> carried;
    if (resumed) {
        // Headers are compared as exact strings; any difference in what JournalHeader and
        // ContentsLine write refuses the journal.
        if (resumed->Header != header)
            throw std::runtime_error("The journal " + request.JournalFile +
                                     " belongs to another run: its seed, schedule, count, cycle limit, option set or "
                                     "programs differ");
        // The journal's content is also checked against the run's total before anything is taken
        // from it.
        CheckJournalFitsRun(request.JournalFile, *resumed, run.Total());
        carried = resumed->Outcomes;
        // Carried outcomes are given to the run before any simulation is played, and the same map
        // goes to the new journal.
        for (const auto& [number, outcome] : carried)
            run.TakeOutcome(number, outcome);
    }
    return std::make_unique<TTourJournal>(request.JournalFile, header, carried);
}

// The seed is chosen in this order: --seed, then the resumed journal's seed, then the clock.
// Converting to uint32_t wraps modulo 2^32, so -1 gives 4294967295 and 4294967297 gives 1.
uint32_t RunSeed(const TTournamentRequest& request, const std::optional<TJournalContents>& resumed)
{
    if (request.Seed)
        return static_cast<uint32_t>(*request.Seed);
    if (resumed && resumed->Seed)
        return *resumed->Seed;
    return ClockRunSeed();
}

// Plays simulation K of the run alone, as the run would play it, writes its replay and
// prints how it ended.
int RecordSimulation(const TTournamentRequest& request, const TTourField& field, const TTourPlan& plan,
                     const std::optional<TGameFile>& optionSet)
{
    // Only the one simulation is played; its number and replay file come from --record-sim.
    const auto& [number, file] = *request.RecordSim;
    const TGameSetup game = TourSimulationGame(field, plan, number, optionSet);
    const TRecordedRun run = RecordedSimulation(game, file);
    SaveReplay(run.Replay, file);
    const char* result = TourOutcomeName(TourOutcomeOf(run.Result));
    // The cycle count reported is that of the replay's last checkpoint.
    const int64_t cycles = run.Replay.Checkpoints.back().Cycle;
    // The JSON is dumped without indentation, so it is one line; the names are those of the game's
    // first two programs.
    if (request.Json)
        std::cout << nlohmann::ordered_json{{"number", number},
                                            {"first", game.Programs[0].Name},
                                            {"second", game.Programs[1].Name},
                                            {"result", result},
                                            {"cycles", cycles}}
                         .dump()
                  << "\n";
    else
        std::cout << fmt::format("simulation {}: {} vs {}\nresult: {}\ncycles: {}\n", number,
                                 game.Programs[0].Name, game.Programs[1].Name, result, cycles);
    return ExitOk;
}

// A program that cannot be loaded is reported and left out, and the run goes on with
// the others; the exit code then still tells that not every program took part.
int RunTournament(const TTournamentRequest& request)
{
#ifdef ZANDREL_MPI
    // A single recorded simulation is played by every process alike, without the others.
    const std::unique_ptr<TMpiWorld> world = request.RecordSim ? nullptr : TMpiWorld::JoinIfLaunched();
    // Every process but rank 0 only serves simulations and never reads options, programs or
    // journal itself.
    if (world && world->Rank() != 0)
        return ServeRank(*world, request.Jobs);
#endif
    try {
        // options keeps the defaults unless a file is given. optionSet keeps the file's name and
        // contents for the recorded simulation and, through TourSimulationGame, for its replay.
        TOptionSet options;
        std::optional<TGameFile> optionSet;
        if (!request.OptionsFile.empty())
            optionSet = TGameFile{request.OptionsFile, LoadOptionSetFile(options, request.OptionsFile)};
        bool refused = false;
        // Each program that fails to load is reported through this callback and left out; refused
        // remembers it for the exit code.
        const TTourField field(options, request.Programs, [&](const std::string&, const std::string& message) {
            std::cerr << message << "\n";
            refused = true;
        });
        if (field.Count() < 2) {
            std::cerr << "A tournament needs at least two programs that load; "
                      << (field.Count() == 1 ? "only one did" : "none did") << "\n";
            return ExitRefused;
        }
        // The journal is read only with --resume; without it, a journal file is started fresh by
        // OpenJournal.
        const std::optional<TJournalContents> resumed =
            request.Resume ? ReadJournal(request.JournalFile) : std::nullopt;
        const TTourPlan plan{request.EachVsAll ? TTourSchedule::EachVsAll : TTourSchedule::FirstVsAll, request.Count,
                            RunSeed(request, resumed), request.MaxCycles};
        // The seed is printed on standard error even when it comes from the clock, so the run can
        // be repeated, or one of its simulations recorded, since --record-sim needs --seed.
        std::cerr << "seed: " << plan.Seed << "\n";
        // std::max of the two codes returns the larger one, so a program left out still shows in
        // the exit code after a successful recording.
        if (request.RecordSim)
            return std::max(RecordSimulation(request, field, plan, optionSet), refused ? ExitRefused : ExitOk);
        TTourRun run(field, plan);
        std::unique_ptr<TSprtWatch> sprt;
        if (!request.SprtText.empty()) {
            // The stop rule holds a raw pointer to the watch; sprt stays alive until RunTournament
            // returns, after the run has finished.
            sprt = std::make_unique<TSprtWatch>(ReadSprtPlan(request.SprtText));
            run.SetStopRule([watch = sprt.get()](int32_t result) { return watch->Add(result); });
        }
        const TRunContents contents = ReadRunContents(request.OptionsFile, field.Files());
        // The journal header joins the plan, the option set title, the program files and the run
        // contents line; a resumed journal must match all of it exactly.
        const std::unique_ptr<TTourJournal> journal =
            request.JournalFile.empty()
                ? nullptr
                : OpenJournal(request, resumed,
                              JournalHeader(plan, options.OptSetTitle, field.Files()) + ContentsLine(contents), run);
#ifdef ZANDREL_MPI
        // Under MPI the outcomes carried from a resumed journal are passed to PlayRunAcrossRanks
        // so they are not handed out again; without --resume the map is empty.
        const std::vector<std::string> failures =
            world ? PlayRunAcrossRanks(*world, field, plan, contents, run,
                                       resumed ? resumed->Outcomes : std::map<int32_t, TSimOutcome>{}, request.Jobs,
                                       journal.get(), sprt.get())
                  : PlayRun(run, request.Jobs, journal.get(), sprt.get());
#else
        const std::vector<std::string> failures = PlayRun(run, request.Jobs, journal.get(), sprt.get());
#endif
        // Only simulations the run counted are reported; after an SPRT decision, later failures do
        // not affect the exit code.
        const bool failed = ReportFailures(failures, run.Counted().size());
        if (!request.ResultsFile.empty())
            SaveResultsFile(request.ResultsFile, ResultGrids(field, plan, run));
        const TSprt* test = sprt ? &sprt->Test : nullptr;
        if (request.Json)
            std::cout << TournamentJson(field, run, test).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                      << "\n";
        else
            std::cout << TourReportText(field.Names(), run.Pairings(), test) << std::flush;
        // The exit code is ExitRefused if any program was left out or any counted simulation
        // failed, even though the report was printed.
        return (refused || failed) ? ExitRefused : ExitOk;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return ExitRefused;
    }
}

const TCommandRegistration Registration(50, [](CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("tournament", "Play series of simulations between pairs of programs and score them");
    auto request = std::make_shared<TTournamentRequest>();
    // The parser requires at least one PROGRAM; fewer than two that load is refused later in
    // RunTournament.
    command->add_option("PROGRAM", request->Programs, "program files (.zrb or .zbi); the first is program 0")
        ->required();
    command->add_option("--options", request->OptionsFile, "option set file (.zco); defaults without it");
    auto* each = command->add_flag("--each-vs-all", request->EachVsAll, "every program against every other");
    command->add_flag("--first-vs-all", request->FirstVsAll, "the first program against each other one (the default)")
        ->excludes(each);
    command->add_option("--count", request->Count, "simulations per pairing (default 10)")
        ->check(CLI::Range(1, 1'000'000));
    command->add_option("--jobs", request->Jobs, "worker threads (default: all cores)")->check(CLI::Range(1, 1024));
    auto* seed = command->add_option("--seed", request->Seed, "run seed (taken modulo 2^32); from the clock without it");
    // The upper bound is the largest int32_t, so the cycle limit stays within a 32-bit count.
    command->add_option("--max-cycles", request->MaxCycles,
                        "end a simulation without outcome after N cycles (default 1000000)")
        ->check(CLI::Range(int64_t{1}, int64_t{std::numeric_limits<int32_t>::max()}));
    command->add_option("--results", request->ResultsFile, "also write the results file (.txt)");
    command->add_flag("--json", request->Json, "print one JSON object instead of the results text");
    auto* journal = command->add_option("--journal", request->JournalFile,
                                        "record every finished simulation in FILE, to resume an interrupted run");
    // --resume is refused by the parser unless --journal is also given.
    command->add_flag("--resume", request->Resume,
                      "continue the run recorded in the journal: only the simulations missing there are played")
        ->needs(journal);
    command->add_option("--sprt", request->SprtText,
                        "two programs: stop once the first is clearly ELO1 or ELO0 stronger (ALPHA, BETA default 0.05)")
        ->check(CLI::Validator(
            [](std::string& text) {
                try {
                    ReadSprtPlan(text);
                    return std::string();
                } catch (const std::invalid_argument& error) {
                    return std::string(error.what());
                }
            },
            "ELO0,ELO1[,ALPHA,BETA]"));
    // --record-sim needs --seed and cannot be used with --journal.
    command
        ->add_option("--record-sim", request->RecordSim,
                     "play only simulation K (numbered as in the journal) and write its replay to FILE (.zrp)")
        ->type_name("K FILE")
        ->needs(seed)
        ->excludes(journal);
    command->callback([&exitCode, request] {
        // The program count is checked here, after parsing, since the positional list is only
        // complete then; the error is thrown as a CLI validation error.
        if (!request->SprtText.empty() && request->Programs.size() != 2)
            throw CLI::ValidationError("--sprt", "the sequential test needs exactly two programs");
        exitCode = RunTournament(*request);
    });
});

} // namespace
} // namespace zandrel::cli
