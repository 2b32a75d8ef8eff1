#pragma once
// Registers the simulation window with the main window: its "New Simulation" button
// then creates, hosts and starts simulation windows.
namespace zandrel::workbench {

class TMainForm;

void InstallSimulationWindows(TMainForm& main);

} // namespace zandrel::workbench
