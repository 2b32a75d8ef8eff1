#include "tournament/TourJournal.h"

#include "core/FileIo.h"
#include "core/Text.h"

#include <filesystem>
#include <fmt/format.h>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace zandrel {
namespace {

constexpr const char* SeedPrefix = "zandrel tournament journal, seed ";

// The whole text as a number within min..max, written as the journal writes numbers:
// no sign but "-", no blanks, no leading zeros.
std::optional<int64_t> NumberIn(const std::string& text, int64_t min, int64_t max)
{
    try {
        const long long value = std::stoll(text);
        if (std::to_string(value) != text || value < min || value > max)
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string OutcomeLine(int32_t number, const TSimOutcome& outcome)
{
    if (!outcome.Cycles)
        return fmt::format("sim {} {}\n", number, outcome.Result);
    return fmt::format("sim {} {} {}\n", number, outcome.Result, *outcome.Cycles);
}

constexpr const char* OutcomePrefix = "sim ";

// "sim NUMBER RESULT CYCLES", or without the cycles when they are unknown (journals
// written before they were kept). False for a malformed line, and for a second line of
// the same simulation that says something else: a run records each simulation once.
bool ReadOutcome(const std::string& line, std::map<int32_t, TSimOutcome>& outcomes)
{
    const size_t start = std::string_view(OutcomePrefix).size();
    const size_t space = line.find(' ', start);
    if (space == std::string::npos)
        return false;
    const size_t cyclesAt = line.find(' ', space + 1);
    const auto number = NumberIn(line.substr(start, space - start), 1, INT32_MAX);
    const auto result = NumberIn(line.substr(space + 1, cyclesAt - (space + 1)), NoOutcome, 1);
    const auto cycles = cyclesAt == std::string::npos ? std::optional<int64_t>()
                                                      : NumberIn(line.substr(cyclesAt + 1), 0, INT64_MAX);
    if (!number || !result || (cyclesAt != std::string::npos && !cycles))
        return false;
    const TSimOutcome outcome{static_cast<int32_t>(*result), cycles};
    const auto [at, added] = outcomes.emplace(static_cast<int32_t>(*number), outcome);
    return added || at->second == outcome;
}

std::string Damaged(const std::string& fileName, size_t lineIndex)
{
    return fmt::format("The journal {} is damaged in line {}", fileName, lineIndex + 1);
}

} // namespace

std::string JournalHeader(const TTourPlan& plan, const std::string& optionSetTitle,
                          const std::vector<std::string>& programFiles)
{
    std::string header = fmt::format("{}{}\n", SeedPrefix, plan.Seed);
    header += fmt::format("schedule {}, count {}, max cycles {}\n",
                          plan.Schedule == TTourSchedule::EachVsAll ? "each-vs-all" : "first-vs-all", plan.Count,
                          plan.MaxCycles);
    header += "options " + optionSetTitle + "\n";
    for (const std::string& file : programFiles)
        header += "program " + file + "\n";
    return header;
}

std::optional<TJournalContents> ReadJournal(const std::string& fileName)
{
    std::error_code error;
    if (!std::filesystem::exists(fileName, error))
        return std::nullopt;
    const std::string bytes = ReadFileBytes(fileName, TFileKind::Journal);
    TJournalContents contents;
    // Only whole lines count: the last one may have been cut short.
    const size_t end = bytes.rfind('\n');
    const std::vector<std::string> lines = SplitLines(end == std::string::npos ? "" : bytes.substr(0, end + 1));
    if (lines.empty() || lines.front().rfind(SeedPrefix, 0) != 0)
        throw std::runtime_error("The file " + fileName + " is not a tournament journal");
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        // Naming lines come first; a whole line after them that is no outcome, or an
        // outcome no run writes, means the file was changed by something else than a
        // run, and none of it is trusted.
        if (line.rfind(OutcomePrefix, 0) == 0) {
            if (!ReadOutcome(line, contents.Outcomes))
                throw std::runtime_error(Damaged(fileName, k));
            continue;
        }
        if (!contents.Outcomes.empty())
            throw std::runtime_error(Damaged(fileName, k));
        contents.Header += line + "\n";
        if (line.rfind(SeedPrefix, 0) == 0)
            if (const auto seed = NumberIn(line.substr(std::string(SeedPrefix).size()), 0, UINT32_MAX))
                contents.Seed = static_cast<uint32_t>(*seed);
    }
    return contents;
}

void CheckJournalFitsRun(const std::string& fileName, const TJournalContents& contents, int32_t simulations)
{
    if (!contents.Outcomes.empty() && contents.Outcomes.rbegin()->first > simulations)
        throw std::runtime_error(fmt::format("The journal {} is damaged: it records simulation {} of a run of {}",
                                             fileName, contents.Outcomes.rbegin()->first, simulations));
}

// The file is first replaced whole, so that a line cut short by an interruption does
// not stay between the outcomes; the new outcomes are then appended.
TTourJournal::TTourJournal(const std::string& fileName, const std::string& header,
                           const std::map<int32_t, TSimOutcome>& carried)
{
    std::string text = header;
    for (const auto& [number, outcome] : carried)
        text += OutcomeLine(number, outcome);
    if (!WriteFileAtomically(fileName, text) || (File = std::fopen(fileName.c_str(), "ab")) == nullptr)
        throw std::runtime_error("Cannot create file " + fileName);
}

TTourJournal::~TTourJournal()
{
    std::fclose(File);
}

void TTourJournal::Record(int32_t number, const TSimOutcome& outcome)
{
    const std::lock_guard lock(Writing);
    std::fputs(OutcomeLine(number, outcome).c_str(), File);
    std::fflush(File);
}

} // namespace zandrel
