/*
 * Tests that convert source programs to compiled files and read the information panel from disk.
 * ConvertToCompiled writes a .zbi beside the source and throws when the program can't be assembled
 * or requires another option set. ReadProgramFileInfo loads a file and fills a TProgramFileInfo
 * without those checks.
 */
#include "core/CompiledFile.h"
#include "core/Errors.h"
#include "core/Random.h"
#include "management/ProgramDisplayName.h"
#include "management/ProgramLoading.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

// There are eight lines, two banks, author Bob and published version 2, which the tests below
// count on.
const char* const Walker = "name Walker\nauthor Bob\npublished Version 2\nbank Main\nmove\nturn 1\nbank Two\ndie\n";

TEST(ProgramLoading, ConvertingWritesTheCompiledFileBesideTheSource)
{
    test::TScratchDir dir;
    const auto source = dir.Write("a.zrb", Walker);
    // The compiled path has the same stem as the source, with a lower-case .zbi extension.
    EXPECT_EQ(ConvertToCompiled(source), dir.File("a.zbi"));
    ASSERT_TRUE(std::filesystem::exists(dir.File("a.zbi")));
    EXPECT_EQ(ProgramDisplayName(dir.File("a.zbi")), "Walker");

    const TProgramFileInfo info = ReadProgramFileInfo(dir.File("a.zbi"));
    EXPECT_EQ(info.Size, "binary");
    EXPECT_EQ(info.FirstValue, CompiledFormatId);
    // For a compiled file, the second value is the creator, then a space, then the compile stamp.
    EXPECT_TRUE(info.SecondValue.starts_with(std::string(CompiledCreator) + " ")) << info.SecondValue;
    EXPECT_EQ(info.Author, "Bob");
}

TEST(ProgramLoading, AProgramThatRequiresAnotherOptionSetIsNotConverted)
{
    test::TScratchDir dir;
    const auto source = dir.Write("b.zrb", std::string(Walker) + "published OptionSetReq Tournament Arena\n");
    EXPECT_THROW(ConvertToCompiled(source), ENeedOptSet);
    EXPECT_FALSE(std::filesystem::exists(dir.File("b.zbi")));
    EXPECT_EQ(ReadProgramFileInfo(source).SecondValue, "2") << "the information panel loads without checks";
}

TEST(ProgramLoading, InformationOfASourceFileAndOfABrokenOne)
{
    test::TScratchDir dir;
    const TProgramFileInfo info = ReadProgramFileInfo(dir.Write("a.zrb", Walker));
    EXPECT_EQ(info.FirstValue, "8");
    EXPECT_EQ(info.SecondValue, "2");
    EXPECT_EQ(info.Author, "Bob");
    // An unknown instruction makes both counts ErrorInFile, and conversion of that file throws
    // EAssemblyErr.
    const TProgramFileInfo broken = ReadProgramFileInfo(dir.Write("c.zrb", "name Broken\nbank Main\nflyaway 3\n"));
    EXPECT_EQ(broken.FirstValue, ErrorInFile);
    EXPECT_EQ(broken.SecondValue, ErrorInFile);
    EXPECT_THROW(ConvertToCompiled(dir.File("c.zrb")), EAssemblyErr);
}

} // namespace
} // namespace zandrel::management
