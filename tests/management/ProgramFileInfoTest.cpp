/*
 * Tests for the information panel of a program file. DescribeProgramFile takes a path, the file's
 * text lines, its byte size and an optional loaded TProgram. Without a program it counts what it
 * can from the text. With one it takes banks, author, format and converter from the program.
 * CompileStamp formats the compile time used on the converter line.
 */
#include "core/Random.h"
#include "management/ProgramFileInfo.h"

#include <gtest/gtest.h>

namespace zandrel::management {
namespace {

// There are seven lines. Two bank lines differ in case, and the author line has a double space
// that must not reach the result.
const std::vector<std::string> SourceLines = {
    "name Walker", "Author  Bob Smith", "bank Main", "move", "BANK Second", "turn 1", "   this bank is far out",
};

TEST(ProgramFileInfo, CountsLinesBanksAndAuthorOfTextWhenLoadingFails)
{
    // A null program stands for a load that failed. Both counts then read "error in file", while
    // the author is still found in the text with surrounding spaces trimmed.
    const TProgramFileInfo info = DescribeProgramFile("/x/walker.zrb", SourceLines, 77, nullptr);
    EXPECT_EQ(info.FileName, "walker.zrb");
    EXPECT_EQ(info.Size, "77");
    EXPECT_EQ(info.FirstTitle, "Lines:");
    EXPECT_EQ(info.SecondTitle, "Banks:");
    EXPECT_EQ(info.FirstValue, "error in file");
    EXPECT_EQ(info.SecondValue, "error in file");
    EXPECT_EQ(info.Author, "Bob Smith");
}

// TProgram needs a TSimContext, which needs a TRandom, so the members must stay in this order to
// be constructed correctly.
class LoadedProgramInfo : public ::testing::Test {
protected:
    TRandom Random;
    TSimContext Sim{Random};
    TProgram Program{Sim, 0, 0, "walker"};
};

TEST_F(LoadedProgramInfo, ShowsTheLoadedSourceProgramsAuthorAndBanks)
{
    TProgram& program = Program;
    program.Author = "Robert";
    program.Banks = {std::make_shared<TBank>(), std::make_shared<TBank>(), std::make_shared<TBank>()};
    // The line count comes from the text (7), but the bank count comes from the program's three
    // banks, not from the two bank lines.
    const TProgramFileInfo info = DescribeProgramFile("walker.zrb", SourceLines, 77, &program);
    EXPECT_EQ(info.FirstValue, "7");
    EXPECT_EQ(info.SecondValue, "3");
    EXPECT_EQ(info.Author, "Robert");
}

TEST_F(LoadedProgramInfo, ShowsFormatAndConverterWithCompileTimeForCompiledFiles)
{
    TProgram& program = Program;
    program.FormatId = "archaeopteryx";
    program.Creator = "client/workshop/win 3.00";
    program.CompileTime = 46368.5 + 1.0 / 86400; // 2026-12-12 12:00:01
    // The upper-case .ZBI extension still counts as compiled, and the size shows "binary" in place
    // of the byte count.
    const TProgramFileInfo info = DescribeProgramFile("walker.ZBI", {}, 500, &program);
    EXPECT_EQ(info.Size, "binary");
    EXPECT_EQ(info.FirstTitle, "ZBI version:");
    EXPECT_EQ(info.SecondTitle, "Converter:");
    EXPECT_EQ(info.FirstValue, "archaeopteryx");
    EXPECT_EQ(info.SecondValue, "client/workshop/win 3.00 12/12/26 12:00:01");
    program.CompileTime = 0;
    // A compile time of zero leaves the converter line without a stamp.
    EXPECT_EQ(DescribeProgramFile("walker.zbi", {}, 500, &program).SecondValue, "client/workshop/win 3.00");
}

TEST(CompileStamp, FormatsDaysSince1899)
{
    // Zero gives an empty string; any other value gives a leading space and then dd/mm/yy
    // hh:mm:ss. A fraction of 0.75 of a day gives 18:00:00, and the last case checks a leap day
    // and the last second before midnight.
    EXPECT_EQ(CompileStamp(0), "");
    EXPECT_EQ(CompileStamp(1), " 31/12/99 00:00:00");
    EXPECT_EQ(CompileStamp(36526.75), " 01/01/00 18:00:00");
    EXPECT_EQ(CompileStamp(45351.0 + (23 * 3600 + 59 * 60 + 59) / 86400.0), " 29/02/24 23:59:59");
}

} // namespace
} // namespace zandrel::management
