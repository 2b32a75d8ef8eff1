/*
 * Collects command setups registered with a rank, installs them on one parser in rank order,
 * parses the arguments and returns the exit code the chosen command stored, or ExitUsage when
 * parsing fails.
 */
#include "cli/Command.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace zandrel::cli {
namespace {

struct TEntry {
    int Rank;
    CommandSetup Setup;
};

std::vector<TEntry>& Registry()
{
    // Built on first use, so registrations running during other files' static initialization find
    // it ready.
    static std::vector<TEntry> entries;
    return entries;
}

} // namespace

TCommandRegistration::TCommandRegistration(int rank, CommandSetup setup)
{
    Registry().push_back({rank, std::move(setup)});
}

} // namespace zandrel::cli

int main(int argc, char** argv)
{
    using namespace zandrel::cli;
    CLI::App app{"zandrel: assemble, inspect, convert and play Zandrel robot programs", "zandrel"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "zandrel 3.00");
    int exitCode = ExitOk;
    auto& entries = Registry();
    // Stable: equal ranks keep their registration order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.Rank < b.Rank; });
    for (const auto& entry : entries)
        entry.Setup(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return ExitUsage;
    }
    return exitCode;
}
