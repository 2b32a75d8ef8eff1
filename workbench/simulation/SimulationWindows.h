#pragma once
// Registers the simulation window with the main window: its "New Simulation" button
// then creates, hosts and starts simulation windows.
#include "engine/Replay.h"

#include <string>
#include <vector>

namespace zandrel::workbench {

class TMainForm;
class TSimForm;

void InstallSimulationWindows(TMainForm& main);

// Hosts a simulation window that loads `programs` in order instead of offering the
// program selection.
TSimForm* OpenSimulationWith(TMainForm& main, const std::vector<std::string>& programs);

// Hosts a simulation window playing the replay, captioned with the file's name; none,
// with `error` saying why naming the file, when its game cannot be set up or its cycle
// 0 already disagrees.
TSimForm* OpenReplayWindow(TMainForm& main, const TReplay& replay, const std::string& fileName, std::string& error);
// The same for a replay file; a damaged or unreadable one opens no window.
TSimForm* OpenReplayFile(TMainForm& main, const std::string& fileName, std::string& error);

} // namespace zandrel::workbench
