#include "workbench/frame/MainCaption.h"

namespace zandrel::workbench {
namespace {

constexpr const char* Separator = "  -  ";

// Editor files come from the settings and may use either separator.
std::string FileNameOnly(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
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
    case HostedKind::Editor:
        return prefix + FileNameOnly(active.ProgramFile);
    case HostedKind::Simulation:
        return prefix + active.Caption + "   (Time: " + std::to_string(active.SimulationTime) + ")";
    case HostedKind::Tournament:
        return prefix + active.Caption;
    case HostedKind::Other:
        break;
    }
    return MainCaption();
}

std::string CaptionPrefix(HostedKind kind)
{
    switch (kind) {
    case HostedKind::Editor:
        return "Edit ";
    case HostedKind::Simulation:
        return "Sim ";
    case HostedKind::Tournament:
        return "Tour ";
    case HostedKind::Other:
        break;
    }
    return "Window ";
}

} // namespace zandrel::workbench
