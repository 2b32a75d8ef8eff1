/*
 * Builds the main window's caption from the active hosted window's details. It falls back to the
 * bare product caption when no window or an unknown kind is active. It also gives the prefix used
 * to number new windows.
 */
#include "workbench/frame/MainCaption.h"

namespace zandrel::workbench {
namespace {

constexpr const char* Separator = "  -  ";

// Editor files come from the settings and may use either separator.
std::string FileNameOnly(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    // "C:\progs\a.zrb" and "progs/a.zrb" both give "a.zrb"; a name without a folder is returned
    // whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string MainCaption()
{
    return ProductCaption;
}

std::string MainCaption(const THostedCaptionInfo& active)
{
    const std::string prefix = std::string(ProductCaption) + Separator;
    switch (active.Kind) {
    case THostedKind::Editor:
        return prefix + FileNameOnly(active.ProgramFile);
    case THostedKind::Simulation:
        // The cycle counter follows the caption, as in "Sim 3   (Time: 120)".
        return prefix + active.Caption + "   (Time: " + std::to_string(active.SimulationTime) + ")";
    case THostedKind::Tournament:
        return prefix + active.Caption;
    case THostedKind::Other:
        break;
    }
    return MainCaption();
}

std::string CaptionPrefix(THostedKind kind)
{
    switch (kind) {
    case THostedKind::Editor:
        return "Edit ";
    case THostedKind::Simulation:
        return "Sim ";
    case THostedKind::Tournament:
        return "Tour ";
    case THostedKind::Other:
        break;
    }
    return "Window ";
}

} // namespace zandrel::workbench
