#pragma once
// Runs a program of the build the way a user would and captures what it prints.
#include "TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zandrel::test {

struct TCommandResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

inline std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `arguments` is already shell-quoted where needed; `environment` is prefixed as is.
inline TCommandResult RunCommand(const std::string& program, const std::string& arguments,
                                const std::string& environment = "")
{
    static int counter = 0;
    const auto base = std::filesystem::temp_directory_path() /
                      ("zandrel-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    const std::string out = base.string() + ".out";
    const std::string err = base.string() + ".err";
    const std::string line = environment + " " + ShellQuote(program) + " " + arguments + " >" + ShellQuote(out) +
                             " 2>" + ShellQuote(err) + " </dev/null";
    const int status = std::system(line.c_str());
    TCommandResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

// A program built beside the data (zandrel, zco2html, ...).
inline std::string BuiltProgram(const std::string& name)
{
    return std::string(ZANDREL_BIN_DIR) + "/" + name;
}

} // namespace zandrel::test
