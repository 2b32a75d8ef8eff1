#pragma once
// Registers the tournament window with the main window: its "New Tournament" button
// then creates and hosts tournament windows.
namespace zandrel::workbench {

class TMainForm;

void InstallTournamentWindows(TMainForm& main);

} // namespace zandrel::workbench
