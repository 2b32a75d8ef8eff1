// zandrel bench [--jobs N]: a fixed workload of simulations between the shipped
// sample programs; its signature changes only when the engine's behaviour does.
#include "cli/Command.h"
#include "tournament/BenchWorkload.h"
#include "tournament/TourField.h"

#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <thread>

namespace zandrel::cli {
namespace {

// The samples ship in Programs/ beside the program, wherever it is started from.
std::filesystem::path SampleFolder()
{
    // The error_code overload does not throw. If /proc/self/exe cannot be read, error is set and
    // the current directory is used instead.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::current_path() : self.parent_path()) / "Programs";
}

int RunBenchCommand(int jobs)
{
    const std::filesystem::path folder = SampleFolder();
    bool refused = false;
    // The load callback reports each refusal to stderr and sets refused, which the check below
    // reads.
    const TTourField field(TOptionSet(), BenchPrograms(folder), [&](const std::string&, const std::string& message) {
        std::cerr << message << "\n";
        refused = true;
    });
    // Any refused program, or fewer than two programs, ends the command before a single simulation
    // is run.
    if (refused || field.Count() < 2) {
        std::cerr << "The bench needs the sample programs in " << folder.string() << ", and all of them must load\n";
        return ExitRefused;
    }
    const TBenchFigures figures = RunBench(field, jobs);
    // The timing line goes to stderr, while cycles, steps and the signature go to stdout.
    std::cerr << fmt::format("simulations: {}  jobs: {}  seconds: {:.3f}  simulations/s: {:.1f}\n",
                             figures.Simulations, jobs, figures.Seconds, figures.Simulations / figures.Seconds);
    // The signature is printed as 16 zero-padded hex digits.
    std::cout << fmt::format("cycles: {}\nrobot steps: {}\nsignature: {:016x}\nrobot steps/s: {:.0f}\n", figures.Cycles,
                             figures.RobotSteps, figures.Signature, figures.RobotSteps / figures.Seconds);
    return ExitOk;
}

const TCommandRegistration Registration(90, [](CLI::App& app, int& exitCode) {
    auto* command = app.add_subcommand("bench", "Play a fixed workload of sample simulations; print figures and a signature");
    // hardware_concurrency may return 0, so the default is raised to at least 1. A given value
    // must lie between 1 and 1024.
    auto jobs = std::make_shared<int>(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    command->add_option("--jobs", *jobs, "worker threads (default: all cores)")->check(CLI::Range(1, 1024));
    command->callback([&exitCode, jobs] { exitCode = RunBenchCommand(*jobs); });
});

} // namespace
} // namespace zandrel::cli
