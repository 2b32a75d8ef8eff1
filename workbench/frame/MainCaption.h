#pragma once
// The main window's caption, which names the active hosted window.
#include <cstdint>
#include <string>

namespace zandrel::workbench {

enum class THostedKind { Editor, Simulation, Tournament, Other };

// What the caption needs to know about the active hosted window.
struct THostedCaptionInfo {
    THostedKind Kind = THostedKind::Other;
    std::string Caption;       // "Sim 3"
    std::string ProgramFile;   // an editor's program file, with or without its folder
    int32_t SimulationTime = 0; // a simulation's cycle counter
};

constexpr const char* ProductCaption = "Zandrel Workshop";

// The caption with no window active.
std::string MainCaption();
std::string MainCaption(const THostedCaptionInfo& active);

// The caption prefix of each kind of window: "Edit ", "Sim ", "Tour ".
std::string CaptionPrefix(THostedKind kind);

} // namespace zandrel::workbench
