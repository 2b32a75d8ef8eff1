#pragma once
// The zandrel command line is a set of subcommands, each in its own file. A file
// registers its subcommand with a static TCommandRegistration; main builds the CLI11
// app from every registration, in the order of their Rank.
#include <CLI/CLI.hpp>

#include <functional>

namespace zandrel::cli {

// Exit codes of the contract: 0 success, 1 input refused, 2 usage error.
constexpr int ExitOk = 0;
constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;

// Adds the subcommand to the app; the callback it installs returns the exit code
// through the int it is given.
using CommandSetup = std::function<void(CLI::App& app, int& exitCode)>;

struct TCommandRegistration {
    TCommandRegistration(int rank, CommandSetup setup);
};

} // namespace zandrel::cli
