#pragma once
// A long run's record of finished simulations, so that a run that was interrupted can
// be resumed where it stopped. The first lines name the run (seed, schedule, count,
// cycle limit, option set title and the program files); then one line per finished
// simulation, "sim NUMBER RESULT CYCLES", appended and flushed as each one ends. A journal is
// resumed only by a run whose naming lines are the same; a line cut short by the
// interruption is ignored.
#include "tournament/TourRunner.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// The naming lines of a run, each ending in a line feed.
std::string JournalHeader(const TTourPlan& plan, const std::string& optionSetTitle,
                          const std::vector<std::string>& programFiles);

struct TJournalContents {
    std::string Header;
    std::optional<uint32_t> Seed;       // from the first line
    std::map<int32_t, TSimOutcome> Outcomes; // by simulation number
};

// Nothing when the file does not exist; throws "Cannot open file <name>" when it
// exists but cannot be read, and refuses (std::runtime_error naming the file) a file
// that does not start as a journal or has a damaged whole line: one no run writes, or a
// second outcome of a simulation that differs from the first.
std::optional<TJournalContents> ReadJournal(const std::string& fileName);

// Refuses (std::runtime_error naming the file) a journal that records a simulation
// the run does not have: it was written for another run, or changed by hand.
void CheckJournalFitsRun(const std::string& fileName, const TJournalContents& contents, int32_t simulations);

class TTourJournal {
public:
    // Starts the file with the header and the outcomes carried over from the journal
    // being resumed (none for a new run). Throws "Cannot create file <name>".
    TTourJournal(const std::string& fileName, const std::string& header,
                 const std::map<int32_t, TSimOutcome>& carried);
    ~TTourJournal();
    TTourJournal(const TTourJournal&) = delete;
    TTourJournal& operator=(const TTourJournal&) = delete;

    // Safe to call from several worker threads; once per finished simulation.
    void Record(int32_t number, const TSimOutcome& outcome);

private:
    std::FILE* File = nullptr;
    std::mutex Writing;
};

} // namespace zandrel
