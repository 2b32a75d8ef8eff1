#include "tournament/ResultsFile.h"

#include "core/FileIo.h"

#include <stdexcept>
#include <string_view>

namespace zandrel {
namespace {

// One space and 78 full stops; its first k characters are a space and k - 1 stops.
constexpr std::string_view Dots = " ..............................................................................";
static_assert(Dots.size() == 79);

constexpr std::string_view LineEnd = "\r\n";

// 60 minus the name's length, at least 2: the second column starts at position 61
// after names shorter than 59 characters.
size_t PadOf(const std::string& name)
{
    return name.size() >= 58 ? 2 : 60 - name.size();
}

void AddLine(std::string& text, std::string_view line)
{
    text += line;
    text += LineEnd;
}

} // namespace

std::string ResultsFileText(const TTourGrids& grids)
{
    std::string text;
    AddLine(text, "Simulations");
    AddLine(text, "-----------");
    for (const TPairingRow& row : grids.Pairings) {
        const size_t pad = PadOf(row.Program);
        AddLine(text, row.Program + std::string(Dots.substr(0, pad - 1)) + " " + row.Opponent);
    }
    AddLine(text, "");
    AddLine(text, "Programs");
    AddLine(text, "--------");
    for (const TProgramRow& row : grids.Programs)
        AddLine(text, row.Program + std::string(Dots.substr(0, PadOf(row.Program))) + row.Result);
    return text;
}

void SaveResultsFile(const std::filesystem::path& fileName, const TTourGrids& grids)
{
    if (!WriteFileAtomically(fileName, ResultsFileText(grids)))
        throw std::runtime_error("Cannot create file " + fileName.string());
}

} // namespace zandrel
