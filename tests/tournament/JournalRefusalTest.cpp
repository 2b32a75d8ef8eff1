#include "core/FileIo.h"
#include "tournament/RunContents.h"
#include "tournament/TourJournal.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zandrel {
namespace {

using test::ScratchFile;

std::string RefusalOf(const std::string& path)
{
    try {
        ReadJournal(path);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

const std::string Header = "zandrel tournament journal, seed 7\nschedule first-vs-all, count 2, max cycles 9\n";

// Only a line cut short at the very end is what an interruption leaves; anything else
// that is not a journal, or not one any more, is refused rather than half trusted.
TEST(JournalRefusal, ForeignOrDamagedFilesAreRefusedByName)
{
    const std::string path = ScratchFile("refused.txt");
    const struct {
        std::string Bytes;
        std::string Refusal;
    } cases[] = {
        {"", "The file " + path + " is not a tournament journal"},
        {"sim 1 0\n", "The file " + path + " is not a tournament journal"},
        {"[Robots]\nTitle=Classic\n", "The file " + path + " is not a tournament journal"},
        {Header + "sim 1 0\nsim 2 x\nsim 3 1\n", "The journal " + path + " is damaged in line 4"},
        {Header + "sim 1 0\nsim 2 7\n", "The journal " + path + " is damaged in line 4"},
        {Header + "sim 1 0\n\nsim 3 1\n", "The journal " + path + " is damaged in line 4"},
        {Header + "sim 1 0\nsim 2 1", ""},
        {Header, ""},
        // Outcomes no run writes: a second, different result for one simulation, and
        // numbers written otherwise than the run writes them.
        {Header + "sim 1 0\nsim 1 0\nsim 2 1\n", ""},
        {Header + "sim 1 0\nsim 1 1\n", "The journal " + path + " is damaged in line 4"},
        {Header + "sim +1 0\n", "The journal " + path + " is damaged in line 3"},
        {Header + "sim 1 +0\n", "The journal " + path + " is damaged in line 3"},
        {Header + "sim 01 0\n", "The journal " + path + " is damaged in line 3"},
        {Header + "sim  1 0\n", "The journal " + path + " is damaged in line 3"},
        {Header + "sim 1 0 \n", "The journal " + path + " is damaged in line 3"},
        {Header + "sim 0 1\n", "The journal " + path + " is damaged in line 3"},
        {Header + "sim 1\n", "The journal " + path + " is damaged in line 3"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(path, c.Bytes));
        EXPECT_EQ(RefusalOf(path), c.Refusal) << c.Bytes;
    }
    std::filesystem::remove(path);
}

// The naming lines match the run, so its simulations are known: a journal that
// records others was changed by hand.
TEST(JournalRefusal, SimulationsTheRunDoesNotHaveAreRefused)
{
    const std::string path = ScratchFile("beyond.txt");
    ASSERT_TRUE(WriteFileAtomically(path, Header + "sim 2 1\nsim 3 0\n"));
    const auto journal = ReadJournal(path);
    ASSERT_TRUE(journal);
    EXPECT_NO_THROW(CheckJournalFitsRun(path, *journal, 3));
    try {
        CheckJournalFitsRun(path, *journal, 2);
        ADD_FAILURE() << "a simulation the run does not have was believed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "The journal " + path + " is damaged: it records simulation 3 of a run of 2");
    }
    std::filesystem::remove(path);
}

TEST(JournalRefusal, ContentsLineChangesWithAnyByteOfTheRun)
{
    const TRunContents base{TRunFile{"set.zco", "Title=A\n"}, {{"a.zrb", "ab"}, {"b.zrb", "c"}}};
    const std::string line = ContentsLine(base);
    EXPECT_EQ(line.size(), std::string("contents ").size() + 16 + 1);
    EXPECT_EQ(line.rfind("contents ", 0), 0u);

    TRunContents renamed = base;
    renamed.Programs[0].Path = "elsewhere/a.zrb";
    EXPECT_EQ(ContentsLine(renamed), line) << "only the bytes name the run";

    TRunContents edited = base;
    edited.Programs[1].Bytes = "d";
    TRunContents shifted = base;
    shifted.Programs = {{"a.zrb", "a"}, {"b.zrb", "bc"}};
    TRunContents defaults = base;
    defaults.OptionSet.reset();
    for (const TRunContents& other : {edited, shifted, defaults})
        EXPECT_NE(ContentsLine(other), line);
}

} // namespace
} // namespace zandrel
