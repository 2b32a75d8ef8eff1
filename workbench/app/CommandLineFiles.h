#pragma once
// What the workbench opens for the files named on its command line, as a desktop
// passes them when a file is opened with the workbench: a source program in an
// editor, a compiled one in a simulation, an option set in the option set editor.
#include <string>
#include <vector>

namespace zandrel {

// The usage text of the workbench's command line.
extern const char* const WorkbenchUsage;

struct TCommandLineFiles {
    // Each in an editor window of its own, in the order given.
    std::vector<std::string> EditorFiles;
    // A simulation window opens when set (even with no program), loading these in order.
    bool OpenSimulation = false;
    std::vector<std::string> SimulationPrograms;
    // Each in a simulation window of its own, played back read-only.
    std::vector<std::string> ReplayFiles;
    // The option set editor opens on each, one after the other.
    std::vector<std::string> OptionSetFiles;
    // One message per argument that was refused; the other arguments are still opened.
    std::vector<std::string> Errors;
    // --help: show WorkbenchUsage and open nothing.
    bool ShowUsage = false;
};

// Sorts the arguments (without the program's own name) by their extension, in any
// case: ".zrb" to an editor, or to the simulation when --simulate is given anywhere;
// ".zbi" to the simulation (it cannot be edited); ".zco" to the option set editor;
// ".zrp" to a replay window.
// After "--" every argument is a file name.
TCommandLineFiles ClassifyCommandLineFiles(const std::vector<std::string>& args);

} // namespace zandrel
