#pragma once
// Runs a program as a child process and collects what it says.
#include <string>
#include <vector>

namespace zandrel::helpgen::testing {

struct TProgramRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Starts program with the given arguments after argument 0 (the program path
// itself) and an environment of exactly the given "NAME=value" entries.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment = {});

// A fresh, empty folder of its own below the system's temporary folder.
std::string MakeTemporaryFolder();

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

} // namespace zandrel::helpgen::testing
