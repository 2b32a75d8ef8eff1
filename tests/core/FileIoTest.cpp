/*
 * Tests the guarded file reader and the atomic writer against real files in a scratch folder.
 * ReadFileBytes must refuse missing files, folders, devices and pipes with a message that names
 * the path and the reason. It must also refuse a file over the size limit of the kind asked for,
 * and ProgramFileKind picks that kind from the extension. WriteFileAtomically must replace a file
 * whole, report failure by returning false, and clear temporaries left by writers whose process is
 * gone.
 */
#include "core/FileIo.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace zandrel {
namespace {

using test::TScratchDir;

// Returns the text of the runtime_error that ReadFileBytes throws, or "read" when it returns, so
// each case compares one string and an unexpected success shows up as a mismatch.
std::string Refusal(const std::filesystem::path& path, TFileKind kind)
{
    try {
        ReadFileBytes(path, kind);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "read";
}

// A device or a pipe would be read without end; a folder has no bytes. Each is
// refused before a byte is read, naming the file and why.
TEST(ReadFileBytes, ReadsRegularFilesOnlyAndSaysWhyNot)
{
    TScratchDir dir;
    const std::string fifo = dir.File("pipe").string();
    // The pipe is made for real with owner-only permissions; with no writer, opening it for
    // reading would wait, which is why it must be refused before any read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string missing = dir.File("missing.zrb").string();
    const struct {
        std::string Path;
        std::string Expected;
    } cases[] = {
        {missing, "Cannot open file " + missing},
        {dir.Path.string(), "Cannot open file " + dir.Path.string() + ": a folder, not a file"},
        {"/dev/zero", "Cannot open file /dev/zero: a device, not a file"},
        {"/dev/full", "Cannot open file /dev/full: a device, not a file"},
        {fifo, "Cannot open file " + fifo + ": a pipe, not a file"},
    };
    // A missing file gets the bare message with no reason after a colon, unlike the folder, device
    // and pipe cases.
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.Path, TFileKind::ProgramList), c.Expected);
}

TEST(ReadFileBytes, RefusesAFileLargerThanItsKindAllows)
{
    TScratchDir dir;
    const auto path = dir.File("big.zco");
    // resize_file grows an empty file to exactly the option-set limit, and a file at the limit is
    // still read whole.
    std::filesystem::resize_file(dir.Write("big.zco", ""), MaxFileBytes(TFileKind::OptionSet));
    EXPECT_EQ(ReadFileBytes(path, TFileKind::OptionSet).size(), MaxFileBytes(TFileKind::OptionSet));
    // One byte more crosses the limit, so the option-set read is refused, while the same file
    // still reads as Compiled, whose limit is higher.
    std::filesystem::resize_file(path, MaxFileBytes(TFileKind::OptionSet) + 1);
    EXPECT_EQ(Refusal(path, TFileKind::OptionSet),
              "Cannot open file " + path.string() + ": larger than 1 MB, the limit for an option set");
    EXPECT_EQ(ReadFileBytes(path, TFileKind::Compiled).size(), MaxFileBytes(TFileKind::OptionSet) + 1);
}

TEST(ReadFileBytes, ProgramFilesAreReadByTheirExtension)
{
    // The extension is matched without regard to case, and only the file name counts: a folder
    // named a.zbi leaves b as Source.
    EXPECT_EQ(ProgramFileKind("a/b.ZBI"), TFileKind::Compiled);
    EXPECT_EQ(ProgramFileKind("a/b.zrb"), TFileKind::Source);
    EXPECT_EQ(ProgramFileKind("a.zbi/b"), TFileKind::Source);
}

TEST(WriteFileAtomically, ReplacesWholeAndLeavesNoTemporary)
{
    TScratchDir dir;
    const auto path = dir.File("a.zco");
    for (const std::string contents : {"first\n", "second, longer\n", ""}) {
        ASSERT_TRUE(WriteFileAtomically(path, contents));
        EXPECT_EQ(test::ReadWholeFile(path), contents);
        // Exactly one entry after each write means no temporary is left beside the target, and
        // this also holds when the new contents are empty.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path), {}), 1);
    }
    // Failures come back as false rather than as an exception, both for a missing parent folder
    // and for a target that is itself a folder.
    EXPECT_FALSE(WriteFileAtomically(dir.File("no") / "a.zco", "x"));
    EXPECT_FALSE(WriteFileAtomically(dir.Path, "x"));
}

// What a writer killed before its rename left behind goes with the next write; the
// temporaries of a writer still at work, and files of other names, stay.
TEST(WriteFileAtomically, RemovesTemporariesOfWritersThatAreGone)
{
    TScratchDir dir;
    const std::string gone = "a.zco.tmp2147483646";
    // The test runner's parent process is surely alive, so a temporary carrying its id counts as a
    // writer still at work.
    const std::string working = "a.zco.tmp" + std::to_string(::getppid());
    for (const std::string& name : {gone, working, std::string("a.zco.tmp12x"), std::string("b.zco.tmp2147483646")})
        dir.Write(name, "left behind");
    // This one write to a.zco removes only the a.zco temporary whose digits name a gone process; a
    // suffix with a non-digit, or another base name, is left alone.
    ASSERT_TRUE(WriteFileAtomically(dir.File("a.zco"), "new"));
    EXPECT_FALSE(std::filesystem::exists(dir.File(gone)));
    for (const std::string& name : {working, std::string("a.zco.tmp12x"), std::string("b.zco.tmp2147483646")})
        EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
}

} // namespace
} // namespace zandrel
