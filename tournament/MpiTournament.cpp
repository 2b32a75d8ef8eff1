/*
 * Spreads a tournament over MPI processes. Process 0 broadcasts the run as one CBOR message
 * through TMpiWorld::ShareRun; it holds the plan and the bytes of the option set and programs.
 * Each other process unpacks those bytes into a temporary folder, loads the same field, and then
 * asks process 0 for simulation numbers, sending its finished outcomes with each request. Process
 * 0's TDealer hands out pending numbers in order to its own TRankPool and to whoever asks. It
 * passes every outcome to TDistributedReports and keeps playing until every other process has sent
 * its last message.
 */
#include "tournament/MpiTournament.h"

#include "core/FileIo.h"
#include "tournament/RankPool.h"

#include <mpi.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zandrel {
namespace {

constexpr int TagAsk = 1;     // outcomes played so far, and a request for more numbers
constexpr int TagLast = 2;    // the last outcomes of a process that has nothing more to play
constexpr int TagNumbers = 3; // simulation numbers to play; none: nothing is left

using Json = nlohmann::json;

// mpirun (Open MPI, or a PMI launcher) tells its processes how many they are.
int LaunchedProcesses()
{
    // The first variable that is set wins. A value that is not a number gives 0, and so no MPI
    // world.
    for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE"})
        if (const char* value = std::getenv(name))
            return std::atoi(value);
    return 0;
}

Json FileJson(const TRunFile& file)
{
    // Stored as CBOR binary, so the file bytes travel unchanged, whatever they hold.
    return {{"path", file.Path}, {"bytes", Json::binary(std::vector<uint8_t>(file.Bytes.begin(), file.Bytes.end()))}};
}

TRunFile FileFromJson(const Json& json)
{
    const auto& bytes = json.at("bytes").get_binary();
    return {json.at("path").get<std::string>(), std::string(bytes.begin(), bytes.end())};
}

std::string RunMessage(const TTourPlan& plan, const TRunContents& contents)
{
    // The schedule is sent as an int, and PlanOf casts it back. A missing option set is sent as
    // null, which TUnpackedRun checks.
    Json run{{"schedule", static_cast<int>(plan.Schedule)},
             {"count", plan.Count},
             {"seed", plan.Seed},
             {"max_cycles", plan.MaxCycles},
             {"options", contents.OptionSet ? FileJson(*contents.OptionSet) : Json()},
             {"programs", Json::array()}};
    for (const TRunFile& program : contents.Programs)
        run["programs"].push_back(FileJson(program));
    const std::vector<uint8_t> bytes = Json::to_cbor(run);
    return std::string(bytes.begin(), bytes.end());
}

std::string ReportMessage(const std::vector<TPlayedSimulation>& played, int jobs)
{
    Json report{{"jobs", jobs}, {"played", Json::array()}};
    for (const TPlayedSimulation& simulation : played)
        report["played"].push_back({simulation.Number, simulation.Outcome.Result,
                                    simulation.Outcome.Cycles ? Json(*simulation.Outcome.Cycles) : Json(),
                                    simulation.Failure});
    const std::vector<uint8_t> bytes = Json::to_cbor(report);
    return std::string(bytes.begin(), bytes.end());
}

void Send(const std::string& bytes, int to, int tag)
{
    MPI_Send(bytes.data(), static_cast<int>(bytes.size()), MPI_BYTE, to, tag, MPI_COMM_WORLD);
}

std::string ReceiveBytes(const MPI_Status& probed)
{
    int size = 0;
    // The size comes from the probed message, so the buffer fits it exactly. Receiving with the
    // probed source and tag takes that same message.
    MPI_Get_count(&probed, MPI_BYTE, &size);
    std::string bytes(static_cast<size_t>(size), '\0');
    MPI_Recv(bytes.data(), size, MPI_BYTE, probed.MPI_SOURCE, probed.MPI_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    return bytes;
}

// The programs and option set as files of their own, only while the field loads them;
// kept under their own names, so that they load as they did in process 0.
class TUnpackedRun {
public:
    explicit TUnpackedRun(const Json& run)
    {
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern names the folder it created.
        std::string pattern = (std::filesystem::temp_directory_path() / "zandrel-rank-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("Cannot create a folder in " + std::filesystem::temp_directory_path().string());
        Folder = pattern;
        if (!run.at("options").is_null())
            OptionSetFile = Unpack(FileFromJson(run.at("options")), "options");
        for (const Json& program : run.at("programs"))
            ProgramFiles.push_back(Unpack(FileFromJson(program), std::to_string(ProgramFiles.size())));
    }
    ~TUnpackedRun()
    {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing when the removal fails.
        std::filesystem::remove_all(Folder, ignored);
    }
    TUnpackedRun(const TUnpackedRun&) = delete;
    TUnpackedRun& operator=(const TUnpackedRun&) = delete;

    std::string OptionSetFile; // empty: the default values
    std::vector<std::string> ProgramFiles;

private:
    std::string Unpack(const TRunFile& file, const std::string& subFolder) const
    {
        const std::filesystem::path place = Folder / subFolder;
        std::filesystem::create_directories(place);
        // Only the file name of process 0's path is kept; its folders are dropped.
        const std::string path = (place / std::filesystem::path(file.Path).filename()).string();
        if (!WriteFileAtomically(path, file.Bytes))
            throw std::runtime_error("Cannot create file " + path);
        return path;
    }

    std::filesystem::path Folder;
};

// The field as process 0 loaded it; every program must load here too.
std::unique_ptr<TTourField> FieldOf(const TUnpackedRun& unpacked)
{
    TOptionSet options;
    if (!unpacked.OptionSetFile.empty())
        options.LoadFromFile(unpacked.OptionSetFile);
    std::string refusal;
    auto field = std::make_unique<TTourField>(options, unpacked.ProgramFiles,
                                              [&](const std::string&, const std::string& message) { refusal = message; });
    if (!refusal.empty())
        throw std::runtime_error(refusal);
    return field;
}

TTourPlan PlanOf(const Json& run)
{
    return {static_cast<TTourSchedule>(run.at("schedule").get<int>()), run.at("count").get<int32_t>(),
            run.at("seed").get<uint32_t>(), run.at("max_cycles").get<int64_t>()};
}

// Process 0's side of the messages: numbers from `pending`, in order, to whoever asks.
class TDealer {
public:
    TDealer(const std::vector<int32_t>& pending, int otherProcesses, const TDistributedReports& reports)
        : Pending(pending), ProcessesPlaying(otherProcesses), Reports(reports)
    {
    }

    // Nothing once the run has enough outcomes.
    std::vector<int32_t> Deal(int count)
    {
        // Once Enough is true, every request gets an empty list, which makes the asking pool
        // close.
        if (Reports.Enough && Reports.Enough())
            return {};
        // At least one number is dealt, and never more than remain. For example, with Next at 10,
        // a count of 4 and 12 pending, numbers 10 and 11 are handed out.
        const size_t end = std::min(Pending.size(), Next + static_cast<size_t>(std::max(count, 1)));
        std::vector<int32_t> numbers(Pending.begin() + static_cast<std::ptrdiff_t>(Next),
                                     Pending.begin() + static_cast<std::ptrdiff_t>(end));
        Next = end;
        return numbers;
    }

    void Report(const TPlayedSimulation& simulation)
    {
        // An empty failure text means the simulation finished.
        if (simulation.Failure.empty())
            Reports.Finished(simulation.Number, simulation.Outcome);
        else
            Reports.Failed(simulation.Number, simulation.Failure);
        ++Played;
    }

    // Every message that has arrived; false once no other process is playing.
    bool AnswerMessages()
    {
        for (;;) {
            int arrived = 0;
            MPI_Status status;
            // Iprobe does not block, so the loop takes only the messages that have already arrived
            // and then stops.
            MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &arrived, &status);
            if (arrived == 0)
                break;
            const Json report = Json::from_cbor(ReceiveBytes(status));
            for (const Json& simulation : report.at("played"))
                Report({simulation.at(0).get<int32_t>(),
                        {simulation.at(1).get<int32_t>(),
                         simulation.at(2).is_null() ? std::nullopt
                                                    : std::optional<int64_t>(simulation.at(2).get<int64_t>())},
                        simulation.at(3).get<std::string>()});
            // A last message gets no reply, since its sender has stopped asking.
            if (status.MPI_TAG == TagLast) {
                --ProcessesPlaying;
                continue;
            }
            const std::vector<int32_t> numbers = Deal(report.at("jobs").get<int>());
            // An empty send tells the asker that no numbers are left; it then receives a count of
            // 0.
            MPI_Send(numbers.data(), static_cast<int>(numbers.size()), MPI_INT32_T, status.MPI_SOURCE, TagNumbers,
                     MPI_COMM_WORLD);
        }
        // Progress is given the running total, which includes the outcomes of process 0's own
        // pool.
        Reports.Progress(Played);
        return ProcessesPlaying > 0;
    }

private:
    const std::vector<int32_t>& Pending;
    size_t Next = 0;
    int ProcessesPlaying;
    int32_t Played = 0;
    const TDistributedReports& Reports;
};

// Another process's side: outcomes to process 0 with each request for more numbers.
std::vector<int32_t> AskForNumbers(const std::vector<TPlayedSimulation>& played, int jobs)
{
    Send(ReportMessage(played, jobs), 0, TagAsk);
    MPI_Status status;
    // Probe waits for the reply so that its size is known before receiving.
    MPI_Probe(0, TagNumbers, MPI_COMM_WORLD, &status);
    int count = 0;
    MPI_Get_count(&status, MPI_INT32_T, &count);
    std::vector<int32_t> numbers(static_cast<size_t>(count));
    MPI_Recv(numbers.data(), count, MPI_INT32_T, 0, TagNumbers, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    return numbers;
}

void Append(std::vector<TPlayedSimulation>& to, std::vector<TPlayedSimulation> played)
{
    to.insert(to.end(), std::make_move_iterator(played.begin()), std::make_move_iterator(played.end()));
}

} // namespace

std::unique_ptr<TMpiWorld> TMpiWorld::JoinIfLaunched()
{
    // With fewer than two processes there is nobody to exchange messages with.
    if (LaunchedProcesses() < 2)
        return nullptr;
    return std::unique_ptr<TMpiWorld>(new TMpiWorld());
}

// Only the calling thread of each process sends and receives.
TMpiWorld::TMpiWorld()
{
    int provided = 0;
    // FUNNELED matches the rule that only the calling thread makes MPI calls.
    MPI_Init_thread(nullptr, nullptr, MPI_THREAD_FUNNELED, &provided);
    MPI_Comm_rank(MPI_COMM_WORLD, &OwnRank);
    MPI_Comm_size(MPI_COMM_WORLD, &WorldSize);
}

TMpiWorld::~TMpiWorld()
{
    // If process 0 never shared a run, it broadcasts an empty one so the others return from
    // ServeAcrossRanks. If the run was shared but EndRun was never called, it aborts instead,
    // because the others could otherwise wait on it forever.
    if (OwnRank == 0 && !RunSent)
        ShareRun({});
    else if (OwnRank == 0 && !RunOver)
        MPI_Abort(MPI_COMM_WORLD, 1);
    MPI_Finalize();
}

std::string TMpiWorld::ShareRun(std::string run)
{
    RunSent = true;
    // The size goes out first, so the other processes can size their buffer before the bytes
    // arrive. On process 0 the resize changes nothing.
    auto size = static_cast<int64_t>(run.size());
    MPI_Bcast(&size, 1, MPI_INT64_T, 0, MPI_COMM_WORLD);
    run.resize(static_cast<size_t>(size));
    MPI_Bcast(run.data(), static_cast<int>(size), MPI_BYTE, 0, MPI_COMM_WORLD);
    return run;
}

void TMpiWorld::Abort(int exitCode)
{
    MPI_Abort(MPI_COMM_WORLD, exitCode);
    // _Exit follows in case MPI_Abort returns, which keeps the function noreturn.
    std::_Exit(exitCode);
}

// The calling thread deals numbers to this process's threads as to the other
// processes, and answers those between two looks at its own threads.
void PlayAcrossRanks(TMpiWorld& world, const TTourField& field, const TTourPlan& plan, const TRunContents& contents,
                     const std::vector<int32_t>& pending, int jobs, const TDistributedReports& reports)
{
    // Goes first, because the other processes are blocked in ShareRun until it arrives.
    world.ShareRun(RunMessage(plan, contents));
    TDealer dealer(pending, world.Size() - 1, reports);
    TRankPool pool(field, plan, jobs);
    // Keeps going until the other processes are done and the own pool has finished.
    for (bool othersPlaying = true; othersPlaying || !pool.Finished();) {
        if (pool.WantsMore()) {
            const std::vector<int32_t> numbers = dealer.Deal(pool.Jobs());
            // An empty deal closes the pool; adding the empty list afterwards adds nothing.
            if (numbers.empty())
                pool.Close();
            pool.Add(numbers);
        }
        for (const TPlayedSimulation& simulation : pool.TakePlayed())
            dealer.Report(simulation);
        othersPlaying = dealer.AnswerMessages();
        // A short wait, so that messages from the other processes are answered promptly.
        pool.WaitForChange(std::chrono::milliseconds(1));
    }
    world.EndRun();
}

void ServeAcrossRanks(TMpiWorld& world, int jobs)
{
    const std::string message = world.ShareRun({});
    // An empty message means process 0 has no run to share.
    if (message.empty())
        return;
    const Json run = Json::from_cbor(message);
    // The temporary TUnpackedRun lasts only until this statement ends, so its folder is removed
    // once the field is built.
    const std::unique_ptr<TTourField> field = FieldOf(TUnpackedRun(run));
    TRankPool pool(*field, PlanOf(run), jobs);
    std::vector<TPlayedSimulation> unsent;
    for (;;) {
        Append(unsent, pool.TakePlayed());
        if (pool.WantsMore()) {
            // exchange empties unsent, so each outcome is sent exactly once.
            const std::vector<int32_t> numbers = AskForNumbers(std::exchange(unsent, {}), pool.Jobs());
            if (numbers.empty())
                pool.Close();
            pool.Add(numbers);
        } else if (pool.Finished()) {
            // The final outcomes go with TagLast, which makes process 0 count this process as done
            // and send no reply.
            Send(ReportMessage(unsent, pool.Jobs()), 0, TagLast);
            return;
        }
        pool.WaitForChange(std::chrono::milliseconds(100));
    }
}

} // namespace zandrel
