/*
 * Test helpers for helpgen: a private temporary folder, whole-file reading and writing, and
 * running a program with its output captured. RunProgram builds its argument and environment
 * arrays, sends standard output and standard error into files of a private folder, waits for the
 * child, then reads and removes those files.
 */
#include "ProgramRun.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

namespace zandrel::helpgen::testing {

std::string MakeTemporaryFolder()
{
    // mkdtemp replaces the X's in place, so the pattern becomes the path of the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "zco2html-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Missing parent folders are created first so tests can write nested paths directly.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment)
{
    const std::string captureFolder = MakeTemporaryFolder();
    const std::string outPath = captureFolder + "/out";
    const std::string errPath = captureFolder + "/err";

    // Argument 0 is the program path; the char pointers point into these strings, which must
    // outlive the spawn.
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argvStrings)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A copy is needed because the pointers must be non-const; an empty list starts the child with
    // an empty environment.
    std::vector<std::string> environmentStrings = environment;
    std::vector<char*> envp;
    for (std::string& entry : environmentStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files instead of pipes, so output of any size is captured without reading
    // during the run.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so program must be a path to the file.
    const int spawnError = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0)
        throw std::runtime_error("cannot start " + program);
    int status = 0;
    ::waitpid(pid, &status, 0);

    TProgramRun run;
    // A child ended by a signal reports -1.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadFile(outPath);
    run.Err = ReadFile(errPath);
    // The capture folder is removed once both files have been read.
    std::filesystem::remove_all(captureFolder);
    return run;
}

} // namespace zandrel::helpgen::testing
