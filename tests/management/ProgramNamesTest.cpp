/*
 * Tests that find the display name of a program. SourceDisplayName reads it from source lines.
 * ProgramDisplayName picks compiled or source reading from the file's extension and throws
 * EProgramNameUnreadable when the file can't be opened. IsProgramFile and IsCompiledProgramFile
 * classify paths by extension.
 */
#include "core/CompiledFile.h"
#include "core/Random.h"
#include "management/ProgramDisplayName.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

struct TNameCase {
    std::vector<std::string> Lines;
    std::string Expected;
};

TEST(SourceDisplayName, TakesTheLastNameAndPublishedVersion)
{
    // Keywords ignore case and surrounding spaces, and text after ';' is dropped. An optional
    // "published" prefix is allowed, and the last name wins. A version is added after a space only
    // when a name exists. Commented lines and a published author never count as a name.
    const std::vector<TNameCase> cases = {
        {{"name Bob"}, "Bob"},
        {{"  NAME   Bob Smith  ; a comment"}, "Bob Smith"},
        {{"name Bob", "published Version 1.2"}, "Bob 1.2"},
        {{"published name Alice", "published version 2 ; beta"}, "Alice 2"},
        {{"name First", "name Second"}, "Second"},
        {{"published Version 1.0"}, ""},
        {{";name Hidden", "; name Also hidden"}, ""},
        {{"author Bob", "bank Main", "move"}, ""},
        {{"Published Author Bob", "name Carl"}, "Carl"},
        {{}, ""},
    };
    for (const TNameCase& c : cases)
        EXPECT_EQ(SourceDisplayName(c.Lines), c.Expected) << c.Lines.size() << " lines, expected " << c.Expected;
}

TEST(ProgramDisplayName, ReadsTheNameOfCompiledFilesAndSourceFiles)
{
    test::TScratchDir dir;
    TRandom random;
    TSimContext sim(random);
    TProgram program(sim, 0, 0, "x.zrb");
    program.Name = "Compiled One";
    // The upper-case .ZBI extension is still read as a compiled file.
    const auto compiled = dir.Write("one.ZBI", CompiledFileBytes(program, 0));
    // Windows line endings must not leave a carriage return in the name.
    const auto source = dir.Write("two.zrb", "name Two\r\npublished version 3\r\n");
    // A one-byte compiled file gives an empty name instead of throwing; only a file that can't be
    // opened throws.
    const auto damaged = dir.Write("three.zbi", "\x04");

    EXPECT_EQ(ProgramDisplayName(compiled), "Compiled One");
    EXPECT_EQ(ProgramDisplayName(source), "Two 3");
    EXPECT_EQ(ProgramDisplayName(damaged), "");
}

TEST(ProgramDisplayName, AFileThatCannotBeReadRaisesTheFileErrorMessage)
{
    try {
        ProgramDisplayName("/nonexistent/gone.zrb");
        FAIL() << "no error";
    } catch (const EProgramNameUnreadable& error) {
        // The message is compared exactly, character for character.
        EXPECT_STREQ(error.what(), "An error occured when trying to openthe file \"/nonexistent/gone.zrb\" for reading "
                                   "the program's name.");
    }
}

TEST(ProgramDisplayName, RecognisesProgramFilesByExtensionInAnyCase)
{
    // Extension checks ignore case; .zpl is neither a program nor a compiled program.
    EXPECT_TRUE(IsProgramFile("a.ZRB"));
    EXPECT_TRUE(IsProgramFile("a.Zbi"));
    EXPECT_TRUE(IsCompiledProgramFile("a.ZBI"));
    EXPECT_FALSE(IsCompiledProgramFile("a.zrb"));
    EXPECT_FALSE(IsProgramFile("a.zpl"));
}

} // namespace
} // namespace zandrel::management
