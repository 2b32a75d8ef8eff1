/*
 * Checks the editor's text helpers on plain strings and source lines, with no widgets involved.
 * AssemblyErrorOf runs the real assembler in a fresh context and hands back the error it throws,
 * so the report tests work on genuine assembler output rather than a hand-built error. The other
 * tests call the caret, blank, extension, go-to and colouring helpers directly and compare their
 * whole results.
 */
#include "workbench/editor/EditorTexts.h"
#include "workbench/editor/GoToTargets.h"
#include "workbench/editor/SourceTokens.h"

#include "assembler/ProgramFromSource.h"
#include "core/Random.h"
#include "core/SimContext.h"

#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

// Returns the caught error by value. If the lines assemble without error, it throws logic_error so
// the calling test fails instead of reading an empty error.
EAssemblyErr AssemblyErrorOf(const std::vector<std::string>& lines)
{
    TRandom random;
    TSimContext context(random);
    try {
        CreateFromSourceLines(context, 0, 0, "test.zrb", lines);
    } catch (const EAssemblyErr& error) {
        return error;
    }
    throw std::logic_error("the source assembled");
}

// The quoted line is squeezed: a tab and runs of spaces become single spaces, and leading and
// trailing blanks are dropped.
TEST(EditorTextsTest, ReportsAnUnknownInstructionInLineThree)
{
    const EAssemblyErr error = AssemblyErrorOf({"bank Main", "set #1, 5", "  frobnicate\t  #1,   2  ", "die"});
    EXPECT_EQ(AssemblyErrorReport(error),
              (std::vector<std::string>{"Expression in line 3 caused an assembly error:", "frobnicate #1, 2",
                                        error.ErrorText}));
    EXPECT_FALSE(error.ErrorText.empty());
}

// An error raised inside nested defines carries a Path that differs from its plain line number.
// The report heading adds that path in parentheses.
TEST(EditorTextsTest, ReportsTheRecursivePathOfAnErrorInsideADefine)
{
    const EAssemblyErr error =
        AssemblyErrorOf({"define &inner { frobnicate }", "define &outer { &inner }", "bank Main", "&outer"});
    ASSERT_NE(error.Path, std::to_string(error.Line));
    const std::vector<std::string> report = AssemblyErrorReport(error);
    EXPECT_EQ(report[0], "Expression in line " + std::to_string(error.Line) + " (recursive path: " + error.Path +
                             ") caused an assembly error:");
    EXPECT_EQ(report[2], error.ErrorText);
}

TEST(EditorTextsTest, CaretPositionCountsFromOne)
{
    EXPECT_EQ(CaretPositionText(0, 0), "1 : 1");
    EXPECT_EQ(CaretPositionText(11, 4), "12 : 5");
}

TEST(EditorTextsTest, LeadingBlanks)
{
    EXPECT_EQ(LeadingBlanks("    set #1, 2"), "    ");
    EXPECT_EQ(LeadingBlanks("\t  x"), "\t  ");
    EXPECT_EQ(LeadingBlanks("x"), "");
    EXPECT_EQ(LeadingBlanks("   "), "   ");
}

// Only the file name counts: a dot in a directory name, as in "/a.d/", does not stop ".zrb" from
// being added.
TEST(EditorTextsTest, ProgramExtensionOnlyWhenThereIsNone)
{
    EXPECT_EQ(WithProgramExtension("/a/b/prog"), "/a/b/prog.zrb");
    EXPECT_EQ(WithProgramExtension("/a/b/prog.txt"), "/a/b/prog.txt");
    EXPECT_EQ(WithProgramExtension("/a.d/prog"), "/a.d/prog.zrb");
}

// Target lines count from one, so "@start" on the third source line gives 3. Labels are sorted by
// name. Banks are numbered in source order, and the alphabetical list keeps each number in
// brackets.
TEST(GoToTargetsTest, LabelsByNameBanksByNumberAndByName)
{
    const TGoToTargets targets = GoToTargetsOf(std::vector<std::string>{
        "name T", "bank Zeta", "@start", "set #1, 1", "@again", "jump @start", "bank Alpha", "die"});
    EXPECT_EQ(targets.Labels, (std::vector<TGoToTarget>{{"again", 5}, {"start", 3}}));
    EXPECT_EQ(targets.BanksByNumber, (std::vector<TGoToTarget>{{"1: Zeta", 2}, {"2: Alpha", 7}}));
    EXPECT_EQ(targets.BanksAlphabetically, (std::vector<TGoToTarget>{{"Alpha [2]", 7}, {"Zeta [1]", 2}}));
}

// A define inside a comment is ignored. The keyword may be upper case and indented, and the
// parameter list is left out of the target name.
TEST(GoToTargetsTest, DefinesFromTheText)
{
    EXPECT_EQ(DefineTargets({"; define &no {}", "define &One { die }", "bank x", "  DEFINE &two(?a) {",
                             "set ?a, 1 }", "set #1, &One"}),
              (std::vector<TGoToTarget>{{"&One", 2}, {"&two", 4}}));
}

// Each token is start offset, length and kind. In the define line, "&f" starts at 7, "?a" at 10,
// "add" at 16 and "%active" at 20. Brackets, braces and commas get no token, and "-3" at 29 has
// length 2 because the sign belongs to the number.
TEST(SourceTokensTest, ColoursEveryKindOfToken)
{
    using K = TSourceTokenKind;
    const std::vector<TSourceToken> tokens = SourceTokens("  set #1, $time ; note");
    EXPECT_EQ(tokens, (std::vector<TSourceToken>{{2, 3, K::Mnemonic}, {6, 2, K::Variable}, {10, 5, K::SystemVar},
                                                 {16, 6, K::Comment}}));
    EXPECT_EQ(SourceTokens("name My Bot"), (std::vector<TSourceToken>{{0, 11, K::Header}}));
    EXPECT_EQ(SourceTokens("Bank Main"), (std::vector<TSourceToken>{{0, 9, K::Bank}}));
    EXPECT_EQ(SourceTokens("jump @loop"), (std::vector<TSourceToken>{{0, 4, K::Mnemonic}, {5, 5, K::Label}}));
    EXPECT_EQ(SourceTokens("define &f(?a) { add %active, -3 }"),
              (std::vector<TSourceToken>{{0, 6, K::Define}, {7, 2, K::Define}, {10, 2, K::Parameter},
                                         {16, 3, K::Mnemonic}, {20, 7, K::RemoteVar}, {29, 2, K::Number}}));
}

} // namespace
} // namespace zandrel::workbench
