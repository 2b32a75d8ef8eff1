/*
 * Checks that WriteFileAtomically replaces the target and leaves no other file in the folder, that
 * a failed write into a missing folder changes nothing, and that a write sweeps up temporaries of
 * the same target left by writers that have ended. MakeTemporaryFolder, WriteFile and ReadFile
 * come from ProgramRun, and EndedProcess supplies a process id that belongs to no running child.
 * Each test removes its folder at the end.
 */
#include "helpgen/AtomicFile.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zandrel::helpgen::testing {
namespace {

namespace fs = std::filesystem;

std::set<std::string> FileNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child exits at once and waitpid reaps it, so the returned id no longer names a running
    // process of this test.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(WriteFileAtomically, LeavesOnlyTheTarget)
{
    const std::string folder = MakeTemporaryFolder();
    WriteFile(folder + "/page.html", "old");
    ASSERT_TRUE(WriteFileAtomically(folder + "/page.html", "new"));
    EXPECT_EQ(ReadFile(folder + "/page.html"), "new");
    EXPECT_EQ(FileNames(folder), std::set<std::string>{"page.html"});
    // The failed write into a folder that does not exist must also leave no temporary file next to
    // the target.
    EXPECT_FALSE(WriteFileAtomically(folder + "/missing/page.html", "x"));
    EXPECT_EQ(FileNames(folder), std::set<std::string>{"page.html"});
    fs::remove_all(folder);
}

TEST(WriteFileAtomically, RemovesTemporariesThatAKilledWriterLeft)
{
    const std::string folder = MakeTemporaryFolder();
    const std::string dead = std::to_string(EndedProcess());
    // The parent of the test process is still running, so a temporary carrying its id must
    // survive.
    const std::string living = std::to_string(::getppid());
    // Each kept name differs from a removable temporary in one way: a living writer, another
    // target, no process id, a counter that is not digits, or no "-counter" part.
    const std::set<std::string> kept{"page.html",         "page.html.tmp" + living + "-0", "other.html.tmp" + dead + "-0",
                                     "page.html.tmpnotes", "page.html.tmp" + dead + "-x",  "page.html.tmp" + dead};
    for (const std::string& name : kept)
        WriteFile(folder + "/" + name, "x");
    // Only these two match "page.html.tmp", the ended process's id, "-" and digits, so only they
    // are expected to vanish.
    for (const std::string& name : {"page.html.tmp" + dead + "-0", "page.html.tmp" + dead + "-17"})
        WriteFile(folder + "/" + name, "half a page");

    ASSERT_TRUE(WriteFileAtomically(folder + "/page.html", "new"));
    EXPECT_EQ(FileNames(folder), kept);
    EXPECT_EQ(ReadFile(folder + "/page.html"), "new");
    fs::remove_all(folder);
}

} // namespace
} // namespace zandrel::helpgen::testing
