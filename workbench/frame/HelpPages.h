#pragma once
// Building the help pages: one "instr" and one "param" page per option set, made by
// the help generator, and the two index pages that link them all.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel::workbench {

constexpr const char* OptionSetLinksMarker = "<!-- OPTIONSET LINKS -->";

// Removes the first line that is exactly the marker and returns where it stood.
std::optional<size_t> TakeMarker(std::vector<std::string>& lines);

// <li><a href="instr0.html"><b>Title:</b> Subtitle</a>
std::string OptionSetLinkLine(std::string_view pageKind, size_t index, std::string_view title,
                              std::string_view subtitle);

// The generator's parameter string for page `pageKind` ("instr" or "param") of
// option set `index`, read from `iniPath`, written into `helpDir`; `helpDir` once more
// relative to the generator's own folder, where it looks for its page templates.
// Spaces become "+", and "&" and "+" in the paths are escaped so that they stay part
// of them.
std::string HelpGeneratorArguments(std::string_view pageKind, size_t index, std::string_view iniPath,
                                   const std::filesystem::path& helpDir, const std::filesystem::path& generatorDir);

// Runs the generator with a parameter string; returns its exit code, throws when it
// cannot be started.
using GeneratorRunner = std::function<int(const std::filesystem::path& program, const std::string& arguments)>;

constexpr const char* HelpGeneratorName = "zco2html";

// Reads the index templates Help/instrall.tmpl and Help/paramall.tmpl of the data
// folder, runs the generator of the program directory twice for every option set of
// `optionSetDir`, and writes Help/instrall.html and Help/paramall.html of the data
// folder. Throws std::runtime_error, before anything runs, when a template cannot be
// read or lacks the marker line.
void GenerateHelpPages(const std::filesystem::path& programDir, const std::filesystem::path& dataFolder,
                       const std::filesystem::path& optionSetDir, const GeneratorRunner& runGenerator);

// The page the help button opens.
std::filesystem::path HelpIndexPage(const std::filesystem::path& dataFolder);

} // namespace zandrel::workbench
