/*
 * Tests the tournament journal: the header text that names a run, recording outcomes and reading
 * them back, and handing journal outcomes to a run so they count without being played. Record
 * appends "sim NUMBER RESULT CYCLES" lines after the header. ReadJournal turns them into a map
 * keyed by simulation number, drops a final line that lacks its newline, and returns an empty
 * value once the file is gone. Building a TTourJournal from read outcomes rewrites the file before
 * any new Record, so the file it leaves holds only whole lines.
 */
#include "core/FileIo.h"
#include "tournament/TourJournal.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace zandrel {
namespace {

// The fixture folder comes from a macro set at build time, so the tests find the programs wherever
// they are built.
const std::string Fixtures = std::string(ZANDREL_TEST_FIXTURES) + "/tournament/";
const std::string Idler = Fixtures + "idler.zrb";
const std::string Quitter = Fixtures + "quitter.zrb";

using test::ScratchFile;

TEST(TourJournal, HeaderNamesTheRun)
{
    // The seed 4000000000 lies above the signed 32-bit range and must be printed unsigned. The
    // files follow the options line, one program line each, in the order given.
    EXPECT_EQ(JournalHeader({TTourSchedule::EachVsAll, 3, 4000000000u, 500}, "Classic", {"a.zrb", "b.zbi"}),
              "zandrel tournament journal, seed 4000000000\n"
              "schedule each-vs-all, count 3, max cycles 500\n"
              "options Classic\n"
              "program a.zrb\n"
              "program b.zbi\n");
}

TEST(TourJournal, RecordsAndReadsBackIgnoringALineCutShort)
{
    const std::string path = ScratchFile("journal.txt");
    // This seed is large too, so the test checks that reading back keeps the full unsigned value.
    const std::string header = JournalHeader({TTourSchedule::FirstVsAll, 2, 4000000000u, 100}, "T", {"a.zrb"});
    {
        // The starting outcome {0, 40} is written at once as "sim 1 0 40", ahead of anything
        // recorded later.
        TTourJournal journal(path, header, {{1, {0, 40}}});
        journal.Record(3, {TieOutcome, 2000});
        // Simulation 3 is recorded before 2, but the map read back is ordered by number whatever
        // the writing order.
        journal.Record(2, {NoOutcome, 100});
    }
    // A journal of before the cycles were kept, and a line cut short.
    WriteFileAtomically(path, ReadFileBytes(path, TFileKind::Text) + "sim 5 0\nsim 4 1");
    // "sim 5 0" has no cycles and reads back with cycles empty. "sim 4 1" has no newline, so
    // simulation 4 is absent from the result.
    const auto contents = ReadJournal(path);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->Header, header);
    EXPECT_EQ(contents->Seed, 4000000000u);
    EXPECT_EQ(contents->Outcomes, (std::map<int32_t, TSimOutcome>{{1, {0, 40}},
                                                                  {2, {NoOutcome, 100}},
                                                                  {3, {TieOutcome, 2000}},
                                                                  {5, {0, std::nullopt}}}));

    // Resuming rewrites the file without the cut line before appending.
    { TTourJournal journal(path, header, contents->Outcomes); }
    // The rewrite shows the codes on disk: a tie is -1 and no outcome is -2. The line without
    // cycles keeps two fields, and the cut line is gone.
    EXPECT_EQ(ReadFileBytes(path, TFileKind::Text), header + "sim 1 0 40\nsim 2 -2 100\nsim 3 -1 2000\nsim 5 0\n");
    std::filesystem::remove(path);
    // A missing journal gives an empty result rather than a refusal.
    EXPECT_FALSE(ReadJournal(path));
}

TEST(TourJournal, TakenOutcomesCountWithoutBeingPlayed)
{
    const TTourField field(TOptionSet(), {Idler, Quitter, Idler},
                           [](const std::string& path, const std::string&) { ADD_FAILURE() << path; });
    // Three programs each against all give three pairings; with two passes that makes simulations
    // 1 to 6, cycle limit 100.
    TTourRun run(field, {TTourSchedule::EachVsAll, 2, 5, 100});
    // Simulation 1 is pairing (0,1) in pass 1. The taken result 1 counts as a second win even
    // though Idler would have won it.
    run.TakeOutcome(1, {1, 7});       // (0,1): Idler really wins this one
    // Simulation 2 is pairing (0,2). Its taken tie is counted, while its second pass, simulation
    // 5, ends with no outcome.
    run.TakeOutcome(2, {TieOutcome, 9});
    // 99 is beyond the six simulations, so it adds nothing to Counted and nothing to the pairings.
    run.TakeOutcome(99, {0, 1});      // no such simulation
    std::vector<int32_t> played;
    TTourRunHooks hooks;
    hooks.Starting = [&](const TScheduledSimulation& at) { played.push_back(at.Number); };
    // Workers start simulations in no fixed order, so the numbers are sorted before they are
    // compared.
    run.RunOnThreads(2, hooks, nullptr);
    std::sort(played.begin(), played.end());
    EXPECT_EQ(played, (std::vector<int32_t>{3, 4, 5, 6}));
    // Worked counts: (0,1) has one taken second win and one played first win; (0,2) has one taken
    // tie; (1,2) has two played second wins.
    EXPECT_EQ(run.Pairings(), (std::vector<TTourPairing>{{0, 1, 1, 1, 0}, {0, 2, 0, 0, 1}, {1, 2, 0, 2, 0}}));
    // Counted is indexed by number - 1 and holds taken and played outcomes alike.
    ASSERT_EQ(run.Counted().size(), 6u);
    EXPECT_EQ(run.Counted()[1], (TSimOutcome{TieOutcome, 9}));
    EXPECT_EQ(run.Counted()[4], (TSimOutcome{NoOutcome, 100})); // Idler against itself reaches the limit
}

} // namespace
} // namespace zandrel
