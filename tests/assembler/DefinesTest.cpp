// Define expansion: parameters, the joining of prefix and tail, nesting, header lines
// and comments in bodies, and the lines that errors in expanded text report.
#include "AssemblerTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zandrel::test {
namespace {

using ::testing::ElementsAre;

TEST(DefinesTest, ParametersAreReplacedByArguments)
{
    EXPECT_THAT(AssembledBank("define &inc(?v) {add ?v, 1}\nbank\n&inc(#3)\n&INC(#4)"),
                ElementsAre("Add #3, 1", "Add #4, 1"));
    EXPECT_THAT(AssembledBank("define &d(?a, ?b) {set ?a, ?B}\nbank\n&d( #1 , 5 )"), ElementsAre("Set #1, 5"));
    EXPECT_THAT(AssembledBank("define &d(?a) {set #1, 5?a}\nbank\n&d()"), ElementsAre("Set #1, 5"));
    // The search starts again from the front, so an argument may name another parameter.
    EXPECT_THAT(AssembledBank("define &d(?a, ?b) {set ?a, ?b}\nbank\n&d(#?b,4)"), ElementsAre("Set #4, 4"));
}

TEST(DefinesTest, PrefixJoinsTheFirstLineAndTailTheLast)
{
    EXPECT_THAT(AssembledBank("define &far {@@end}\nbank\njump &far\nmove\n@end"), ElementsAre("Jump 3", "Move"));
    EXPECT_THAT(AssembledBank("define &s(?v) {set ?v}\nbank\n&s(#1), 5 ; note"), ElementsAre("Set #1, 5"));
    EXPECT_THAT(AssembledBank("define &ops { #1, 1\nset #2}\nbank\nset&ops, 7"), ElementsAre("Set #1, 1", "Set #2, 7"));
}

TEST(DefinesTest, NestedDefinesExpandInPlace)
{
    EXPECT_THAT(AssembledBank("define &a {move}\ndefine &b {&a\n  &A\n}\nbank\n&b\ndie"),
                ElementsAre("Move", "Move", "Die"));
    // A body may use a define declared after it, when both stand above the reference.
    EXPECT_THAT(AssembledBank("define &b {&a}\ndefine &a {die}\nbank\n&b"), ElementsAre("Die"));
}

TEST(DefinesTest, HeaderLinesAndBanksInBodies)
{
    const TAssemblyOutcome outcome = AssembleText("define &d(?a, ?b) {\nname ?b\npublished Key ?a\nbank ?a\n}\n"
                                                 "&d(First,(Robo, Bob))\nmove\n&d(Second, x)\nmove");
    ASSERT_FALSE(outcome.Error) << outcome.Error->what();
    EXPECT_EQ(outcome.Program->Name, "x");
    EXPECT_EQ(outcome.Program->Published.Value("key"), "Second");
    ASSERT_EQ(outcome.Program->Banks.size(), 2u);
    EXPECT_EQ(outcome.Program->Banks[0]->Name, "First");
    EXPECT_EQ(outcome.Program->Banks[0]->DeclLine, 6);
    EXPECT_EQ(outcome.Program->Banks[1]->Name, "Second");
    EXPECT_EQ(outcome.Program->Banks[1]->DeclLine, 8);

    const TAssemblyOutcome robo = AssembleText("define &n(?n) {\nname ?n\n}\n&n(Robo Bob)\nbank\nmove");
    ASSERT_FALSE(robo.Error) << robo.Error->what();
    EXPECT_EQ(robo.Program->Name, "Robo Bob");

    // The first body line is joined to the referencing line and is no header line.
    const TAssemblyOutcome joined = AssembleText("define &n(?n) {name ?n}\nbank\n&n(Bob)");
    ASSERT_TRUE(joined.Error);
    EXPECT_EQ(joined.Error->ErrorCode, 12);
    EXPECT_EQ(joined.Error->Path, "1, 3");
}

TEST(DefinesTest, CommentsInBodiesProduceNothing)
{
    EXPECT_THAT(AssembledBank("define &c {\n; just a comment\nmove ; trailing\n\n}\nbank\n&c"), ElementsAre("Move"));
    // A whole-line comment is kept in the body, so its "}" ends the body.
    EXPECT_THAT(AssembledBank("define &c {\nmove\n; end }\nbank\n&c\ndie"), ElementsAre("Move", "Die"));
}

TEST(DefinesTest, ErrorsInExpandedTextReportTheirLines)
{
    struct TCase {
        const char* Source;
        int32_t Code;
        int32_t Line;
        const char* Path;
    };
    const TCase cases[] = {
        {"define &l {\n@here\n}\nbank\n&l\nmove\n&l", 14, 2, "2, 7"},
        {"define &d {\nmove\nfoo\n}\nbank\n&d", 12, 3, "3, 6"},
        {"define &j {jump @nowhere}\nbank\n&j", 5, 3, ""},
        {"define &d(?a) {set #1, ?a}\nbank\n&d(?a)", 33, 1, "1, 3"},
        {"define &d(?a) {set #1, ?a}\nbank\n&d(x?a?a)", 33, 1, "1, 3"},
    };
    for (const TCase& c : cases) {
        const TAssemblyOutcome outcome = AssembleText(c.Source);
        ASSERT_TRUE(outcome.Error) << c.Source;
        EXPECT_EQ(outcome.Error->ErrorCode, c.Code) << c.Source;
        EXPECT_EQ(outcome.Error->Line, c.Line) << c.Source;
        EXPECT_EQ(outcome.Error->Path, c.Path) << c.Source;
    }
}

} // namespace
} // namespace zandrel::test
