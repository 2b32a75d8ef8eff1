// Reads any bytes as a tournament journal. A journal that is believed must be written
// back by a resumed run to the same naming lines and outcomes.
#include "tournament/TourJournal.h"
#include "tests/fuzz/FuzzInputFile.h"

#include <cstdlib>
#include <stdexcept>

using namespace zandrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = fuzz::InputFile(data, size, "journal.txt");
    std::optional<TJournalContents> contents;
    try {
        contents = ReadJournal(input);
        CheckJournalFitsRun(input, *contents, 100);
    } catch (const std::runtime_error&) {
        return 0;
    }
    { TTourJournal resumed(input, contents->Header, contents->Outcomes); }
    const std::optional<TJournalContents> again = ReadJournal(input);
    if (!again || again->Header != contents->Header || again->Outcomes != contents->Outcomes ||
        again->Seed != contents->Seed)
        std::abort();
    return 0;
}
