// The real zandrel program, killed part-way and resumed, and started under mpirun.
#include "../support/CommandRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

namespace zandrel {
namespace {

using test::ReadWholeFile;
using test::RunCommand;
using test::ScratchFile;
using test::ShellQuote;

// The path of the built zandrel, used both directly and as mpirun's program.
const std::string Zandrel = test::BuiltProgram("zandrel");
// Tests run in the program directory, beside the shipped samples.
const std::string Samples = "Programs/sniper.zrb Programs/hydra.zrb Programs/wanderer.zrb";
// Lets mpirun run as root and start more processes than there are cores.
const std::string MpirunOptions = "--allow-run-as-root --oversubscribe";

// Returns false in any build without ZANDREL_MPI, even where mpirun is installed.
bool MpirunAvailable()
{
#ifdef ZANDREL_MPI
    return std::system("command -v mpirun >/dev/null 2>&1") == 0;
#else
    return false;
#endif
}

// Starts `zandrel arguments...` without waiting for it; its output is thrown away.
pid_t StartZandrel(const std::vector<std::string>& arguments)
{
    // The child replaces itself with zandrel. The parent returns at once, so the test can watch
    // the journal and kill the run.
    const pid_t child = ::fork();
    if (child == 0) {
        // execv takes char* arrays. The strings belong to the caller's vector, which the child's
        // copy of memory keeps alive until the exec.
        std::vector<char*> argv{const_cast<char*>(Zandrel.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // Silences the child so its output does not mix with the test runner's.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execv(Zandrel.c_str(), argv.data());
        ::_exit(127);
    }
    // The parent gets the child's pid, or -1 if fork failed, which the caller checks with
    // ASSERT_GT.
    return child;
}

// Counts the lines starting with "sim " after a newline, so a match on the very first line is not
// counted. A missing journal reads as "" and gives 0, which is why polling can begin before the
// file exists.
size_t OutcomeLines(const std::string& journal)
{
    const std::string text = ReadWholeFile(journal);
    size_t count = 0;
    // Searching again from at + 1 moves past the current match, so each "\nsim " is counted once.
    for (size_t at = text.find("\nsim "); at != std::string::npos; at = text.find("\nsim ", at + 1))
        ++count;
    return count;
}

TEST(DistributedTournament, SameJsonInOneProcessAndOverSeveral)
{
    if (!MpirunAvailable())
        GTEST_SKIP() << "mpirun is not available, or zandrel was built without MPI";
    // All runs share the same seed, count and cycle limit, so only the spread over processes
    // differs.
    const std::string args = "tournament " + Samples + " --each-vs-all --count 3 --seed 41 --max-cycles 4000 --json";
    const auto alone = RunCommand(Zandrel, args + " --jobs 1");
    ASSERT_EQ(alone.ExitCode, 0) << alone.Err;
    // One spread uses two processes with one job each, the other three processes with two jobs
    // each. Each must print byte for byte what one process printed.
    for (const std::string& spread : {"-np 2 " + ShellQuote(Zandrel) + " " + args + " --jobs 1",
                                      "-np 3 " + ShellQuote(Zandrel) + " " + args + " --jobs 2"}) {
        const auto result = RunCommand("mpirun", MpirunOptions + " " + spread);
        ASSERT_EQ(result.ExitCode, 0) << spread << "\n" << result.Err;
        EXPECT_EQ(result.Out, alone.Out) << spread;
        // Only "seed: 41" may reach stderr, and only once, across all processes.
        EXPECT_EQ(result.Err, "seed: 41\n") << spread;
    }
}

// The sequential test stops in simulation number order, whichever process finished
// what first: the report and the decision are those of a run in one process.
TEST(DistributedTournament, SprtDecidesAsInOneProcess)
{
    if (!MpirunAvailable())
        GTEST_SKIP() << "mpirun is not available, or zandrel was built without MPI";
    // The same program on both sides, taken from the test fixtures.
    const std::string coin = ShellQuote(std::string(ZANDREL_TEST_FIXTURES) + "/tournament/coin.zrb");
    const std::string args = "tournament " + coin + " " + coin + " --sprt -20,20 --count 5000 --seed 12";
    const auto alone = RunCommand(Zandrel, args + " --jobs 1");
    ASSERT_EQ(alone.ExitCode, 0) << alone.Err;
    // Requires the single run to reach a decision, so the comparison covers the point where the
    // test stops.
    ASSERT_NE(alone.Out.find("SPRT: H0 accepted"), std::string::npos) << alone.Out;
    const auto spread = RunCommand("mpirun", MpirunOptions + " -np 2 " + ShellQuote(Zandrel) + " " + args + " --jobs 1");
    ASSERT_EQ(spread.ExitCode, 0) << spread.Err;
    EXPECT_EQ(spread.Out, alone.Out);
}

// The other processes only play; the first alone refuses arguments and reports, and
// the whole job ends with its exit code.
TEST(DistributedTournament, RefusalEndsEveryProcess)
{
    if (!MpirunAvailable())
        GTEST_SKIP() << "mpirun is not available, or zandrel was built without MPI";
    // Only one program is given, which the run refuses.
    const auto result = RunCommand("mpirun", MpirunOptions + " -np 2 " + ShellQuote(Zandrel) +
                                                 " tournament Programs/sniper.zrb --count 1");
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_NE(result.Err.find("at least two programs"), std::string::npos) << result.Err;
    // The refusal goes to stderr only, and no process prints a result.
    EXPECT_EQ(result.Out, "");
}

// Killed without warning once a few outcomes are journalled, the run is resumed (in
// one process, and where mpirun is available over two) and ends as if never stopped.
TEST(DistributedTournament, KilledRunResumesToTheUninterruptedResult)
{
    // The name is unique to this process. The removal clears any journal left from an earlier run.
    const std::string journal = ScratchFile("killed.journal");
    std::filesystem::remove(journal);
    const std::vector<std::string> args = {"tournament", "Programs/sniper.zrb", "Programs/hydra.zrb",
                                           "Programs/wanderer.zrb", "--each-vs-all", "--count", "12", "--seed",
                                           "77", "--max-cycles", "6000", "--json"};
    std::string argText;
    for (const std::string& argument : args)
        argText += argument + " ";
    // The uninterrupted reference run keeps no journal.
    const auto whole = RunCommand(Zandrel, argText + "--jobs 2");
    ASSERT_EQ(whole.ExitCode, 0) << whole.Err;

    // Each entry is a program and arguments used to resume. The mpirun variant is added only where
    // it is available.
    std::vector<std::pair<std::string, std::string>> resumes = {{Zandrel, argText + "--jobs 2"}};
    if (MpirunAvailable())
        resumes.emplace_back("mpirun", MpirunOptions + " -np 2 " + ShellQuote(Zandrel) + " " + argText + "--jobs 1");
    for (const auto& [program, resume] : resumes) {
        std::vector<std::string> killed = args;
        // The run to be killed writes the journal, using one job.
        killed.insert(killed.end(), {"--jobs", "1", "--journal", journal});
        const pid_t child = StartZandrel(killed);
        ASSERT_GT(child, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Polls every 5 ms until four outcomes are journalled, or until 60 s have passed.
        while (OutcomeLines(journal) < 4 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // If the run finished before SIGKILL, it was not killed by a signal, and the test stops
        // here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it could be killed";
        const size_t recorded = OutcomeLines(journal);
        // 36 is the count the finished run journals (see the check after resuming), so fewer means
        // the kill came part-way through.
        ASSERT_LT(recorded, 36u);

        // The same arguments plus the journal and --resume. The run must finish the remaining
        // outcomes and print the reference result.
        const auto resumed = RunCommand(program, resume + " --journal " + ShellQuote(journal) + " --resume");
        ASSERT_EQ(resumed.ExitCode, 0) << resume << "\n" << resumed.Err;
        EXPECT_EQ(resumed.Out, whole.Out) << resume;
        EXPECT_EQ(OutcomeLines(journal), 36u) << resume;
        // Removed so the next variant starts from an empty journal.
        std::filesystem::remove(journal);
    }
}

// A journal names the bytes of the programs, not only their paths: a program edited
// between the interruption and the resume makes the journal another run's.
TEST(DistributedTournament, JournalOfEditedProgramIsRefused)
{
    const std::string program = ScratchFile("edited.zrb");
    const std::string journal = ScratchFile("edited.journal");
    // The sample is copied to a scratch file so it can be edited without touching the shipped one.
    std::filesystem::copy_file("Programs/wanderer.zrb", program, std::filesystem::copy_options::overwrite_existing);
    const std::string args = "tournament Programs/sniper.zrb " + ShellQuote(program) +
                             " --count 1 --seed 5 --max-cycles 2000 --journal " + ShellQuote(journal);
    std::filesystem::remove(journal);
    // A complete first run writes the journal against the unedited program.
    ASSERT_EQ(RunCommand(Zandrel, args).ExitCode, 0);
    // Appends a comment line, so the file's bytes change while its path stays the same.
    std::ofstream(program, std::ios::app) << "\n; edited\n";
    const auto resumed = RunCommand(Zandrel, args + " --resume");
    EXPECT_EQ(resumed.ExitCode, 1);
    EXPECT_NE(resumed.Err.find("belongs to another run"), std::string::npos) << resumed.Err;
    EXPECT_EQ(resumed.Out, "");

    // Replaces the journal with an INI text of another kind, to check the message for a file that
    // is not a journal at all.
    std::ofstream(journal, std::ios::trunc) << "[Robots]\nTitle=not a journal\n";
    const auto foreign = RunCommand(Zandrel, args + " --resume");
    EXPECT_EQ(foreign.ExitCode, 1);
    // The message names the journal's path.
    EXPECT_NE(foreign.Err.find("The file " + journal + " is not a tournament journal"), std::string::npos)
        << foreign.Err;
    std::filesystem::remove(program);
    std::filesystem::remove(journal);
}

} // namespace
} // namespace zandrel
