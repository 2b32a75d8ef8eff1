/*
 * Builds the help pages for the option sets. Both index templates are read first and their marker
 * lines removed. The option sets are then loaded. For each set, a link goes into both pages at the
 * marker's position, offset by the set's number, and the external generator runs once per page
 * kind. The two index pages are written only after all of that. A template error throws before any
 * generator runs.
 */
#include "workbench/frame/HelpPages.h"

#include "core/FileIo.h"
#include "workbench/frame/OptionSetCatalog.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace zandrel::workbench {
namespace {

// The order here matches the pages array, so slot 0 is the "instr" page and slot 1 the "param"
// page.
constexpr std::array<const char*, 2> PageKinds{"instr", "param"};

// One index page: its template's lines and where the option set links go.
struct TIndexPage {
    std::filesystem::path Output;
    std::vector<std::string> Lines;
    // Position of the removed marker line; the link of set k goes at InsertAt + k.
    size_t InsertAt = 0;
};

TIndexPage ReadIndexTemplate(const std::filesystem::path& helpDir, std::string_view pageKind)
{
    // "instr" gives instrall.tmpl as the template and instrall.html as the output, both in the
    // help folder.
    const std::string name = std::string(pageKind) + "all";
    const std::filesystem::path templatePath = helpDir / (name + ".tmpl");
    TIndexPage page{helpDir / (name + ".html"), ReadFileLines(templatePath, TFileKind::Text), 0};
    const auto marker = TakeMarker(page.Lines);
    if (!marker)
        throw std::runtime_error("Help template " + templatePath.string() + " has no line " + OptionSetLinksMarker);
    page.InsertAt = *marker;
    return page;
}

void WriteIndexPage(const TIndexPage& page)
{
    std::string bytes;
    // Every line, the last one included, ends in CR LF.
    for (const std::string& line : page.Lines)
        bytes += line + "\r\n";
    if (!WriteFileAtomically(page.Output, bytes))
        throw std::runtime_error("Unable to write to " + page.Output.string());
}

// Only "&" and "+" are percent-encoded; everything else, spaces included, passes through for the
// caller to turn into "+".
std::string EscapedPath(std::string_view path)
{
    std::string escaped;
    for (const char c : path) {
        if (c == '&')
            escaped += "%26";
        else if (c == '+')
            escaped += "%2B";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

std::optional<size_t> TakeMarker(std::vector<std::string>& lines)
{
    // Only a whole line equal to the marker counts, so a marker with other text on its line is not
    // found.
    const auto found = std::find(lines.begin(), lines.end(), OptionSetLinksMarker);
    if (found == lines.end())
        return std::nullopt;
    const size_t index = static_cast<size_t>(found - lines.begin());
    lines.erase(found);
    return index;
}

std::string OptionSetLinkLine(std::string_view pageKind, size_t index, std::string_view title,
                              std::string_view subtitle)
{
    return "<li><a href=\"" + std::string(pageKind) + std::to_string(index) + ".html\"><b>" + std::string(title) +
           ":</b> " + std::string(subtitle) + "</a>";
}

std::string HelpGeneratorArguments(std::string_view pageKind, size_t index, std::string_view iniPath,
                                   const std::filesystem::path& helpDir, const std::filesystem::path& generatorDir)
{
    const std::string page = std::string(pageKind) + std::to_string(index) + ".html";
    std::string arguments = "dir=" + EscapedPath(std::filesystem::relative(helpDir, generatorDir).string()) +
                            "&eintrag=Zandrel,Timing,Template&form=" + std::string(pageKind) +
                            "&out=" + EscapedPath((helpDir / page).string()) + "&ini=" + EscapedPath(iniPath);
    // This runs after escaping, so each "+" left stands for a space: "a b+c" became "a b%2Bc" and
    // then "a+b%2Bc".
    std::replace(arguments.begin(), arguments.end(), ' ', '+');
    return arguments;
}

void GenerateHelpPages(const std::filesystem::path& programDir, const std::filesystem::path& dataFolder,
                       const std::filesystem::path& optionSetDir, const GeneratorRunner& runGenerator)
{
    // Made absolute because the generator gets this folder both relative to its own folder and
    // inside full output paths.
    const std::filesystem::path helpDir = std::filesystem::absolute(dataFolder / "Help");
    std::array<TIndexPage, 2> pages{ReadIndexTemplate(helpDir, PageKinds[0]), ReadIndexTemplate(helpDir, PageKinds[1])};
    const std::vector<TOptionSetFile> sets = LoadOptionSetFolder(optionSetDir);
    const std::filesystem::path generator = programDir / HelpGeneratorName;
    for (size_t k = 0; k < sets.size(); ++k) {
        const TOptionSetFile& set = sets[k];
        for (size_t kind = 0; kind < PageKinds.size(); ++kind) {
            TIndexPage& page = pages[kind];
            const std::string line =
                OptionSetLinkLine(PageKinds[kind], k, set.Options.OptSetTitle, set.Options.OptSetSubTitle);
            page.Lines.insert(page.Lines.begin() + static_cast<std::ptrdiff_t>(page.InsertAt + k), line);
        }
        for (const char* kind : PageKinds)
            runGenerator(generator, HelpGeneratorArguments(kind, k, std::filesystem::absolute(set.Path).string(), helpDir,
                                                                std::filesystem::absolute(programDir)));
    }
    // Written after all runs, so a runner that throws leaves both index pages as they were.
    for (const TIndexPage& page : pages)
        WriteIndexPage(page);
}

std::filesystem::path HelpIndexPage(const std::filesystem::path& dataFolder)
{
    return dataFolder / "Help" / "index.html";
}

} // namespace zandrel::workbench
