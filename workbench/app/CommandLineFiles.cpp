/*
 * Sorts command-line arguments into options and files by extension. The result holds separate
 * lists for editors, the new simulation, option sets and replays, plus errors.
 */
#include "workbench/app/CommandLineFiles.h"

#include "core/Text.h"

#include <algorithm>
#include <filesystem>

namespace zandrel {

const char* const WorkbenchUsage =
    "Usage: zandrel-workshop [--simulate] [FILE...]\n"
    "Opens the Zandrel Workshop with the files given:\n"
    "  FILE.zrb     a program source, in an editor\n"
    "  FILE.zbi     a compiled program, in a new simulation\n"
    "  FILE.zco     an option set, in the option set editor\n"
    "  FILE.zrp     a replay, in a simulation window of its own\n"
    "  --simulate   load the .zrb files into the new simulation as well, instead of editors\n"
    "  --help       show this text\n";

namespace {

constexpr const char* SimulateOption = "--simulate";
constexpr const char* HelpOption = "--help";
constexpr const char* EndOfOptions = "--";

bool LooksLikeOption(const std::string& arg)
{
    // A lone "-" is not an option and is treated as a file name.
    return arg.size() > 1 && arg[0] == '-';
}

void AddOption(TCommandLineFiles& files, const std::string& option)
{
    if (option == HelpOption)
        files.ShowUsage = true;
    else if (option != SimulateOption)
        files.Errors.push_back("Unknown option: " + option);
}

void AddFile(TCommandLineFiles& files, const std::string& fileName, bool simulate)
{
    // The extension is lowercased, so "A.ZRB" is treated like "a.zrb".
    const std::string extension = LowerCase(std::filesystem::path(fileName).extension().string());
    if (extension == ".zrb" && !simulate)
        files.EditorFiles.push_back(fileName);
    else if (extension == ".zrb" || extension == ".zbi")
        files.SimulationPrograms.push_back(fileName);
    else if (extension == ".zco")
        files.OptionSetFiles.push_back(fileName);
    else if (extension == ".zrp")
        files.ReplayFiles.push_back(fileName);
    else
        files.Errors.push_back("Not a Zandrel program, OptionSet or replay (.zrb, .zbi, .zco, .zrp): " + fileName);
}

} // namespace

TCommandLineFiles ClassifyCommandLineFiles(const std::vector<std::string>& args)
{
    // Arguments after the first "--" are all files, even those starting with "-".
    const auto endOfOptions = std::find(args.begin(), args.end(), EndOfOptions);
    // --simulate before "--" applies to every file, including those listed before it.
    const bool simulate = std::find(args.begin(), endOfOptions, SimulateOption) != endOfOptions;
    TCommandLineFiles files;
    for (auto arg = args.begin(); arg != args.end(); ++arg) {
        // Only the first "--" is skipped; a later one goes to AddFile and, having no extension, is
        // reported as an error.
        if (arg == endOfOptions)
            continue;
        if (arg < endOfOptions && LooksLikeOption(*arg))
            AddOption(files, *arg);
        else
            AddFile(files, *arg, simulate);
    }
    // A simulation opens when asked for or when any program was sent to it.
    files.OpenSimulation = simulate || !files.SimulationPrograms.empty();
    return files;
}

} // namespace zandrel
