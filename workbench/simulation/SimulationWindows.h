#pragma once
// Registers the simulation window with the main window: its "New Simulation" button
// then creates, hosts and starts simulation windows.
#include <string>
#include <vector>

namespace zandrel::workbench {

class TMainForm;
class TSimForm;

void InstallSimulationWindows(TMainForm& main);

// Hosts a simulation window that loads `programs` in order instead of offering the
// program selection.
TSimForm* OpenSimulationWith(TMainForm& main, const std::vector<std::string>& programs);

} // namespace zandrel::workbench
