#include "helpgen/ExpandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel::helpgen {
namespace {

IniSection MakeSection()
{
    IniSection section("[Zandrel,Timing]");
    section.Add("durMove", "18");
    section.Add("durDie", "1");
    section.Add("dir", "from the section");
    section.Add("EnableElim", "1");
    section.Add("Off", "0");
    section.Add("Folder", "a/b/c");
    section.Add("Nested", "x [durMove]");
    section.Add("Echo", "ab[Echo]");
    return section;
}

PathContext MakeContext() { return MakePathContext("Help", "a/b", "/opt/zandrel/"); }

struct Case {
    const char* line;
    const char* expected;
};

class ExpandLineCases : public testing::TestWithParam<Case> {};

TEST_P(ExpandLineCases, ExpandsAsTheRulesSay)
{
    const IniSection section = MakeSection();
    const PathContext context = MakeContext();
    EXPECT_EQ(ExpandLine(GetParam().line, &section, &context), GetParam().expected) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Placeholders, ExpandLineCases, testing::Values(
    Case{"Move takes [durMove] cycles\n", "Move takes 18 cycles\n"},
    Case{"[nothing here] stays empty", " stays empty"},
    Case{"[durmove] keys are case-sensitive", " keys are case-sensitive"},
    Case{"a [x", "a [x"},
    Case{"a ] b [", "a ] b ["},
    Case{"[Sec]", "Zandrel,Timing"},
    Case{"[!Folder]", "a%2fb%2fc"},
    Case{"[Folder]", "a/b/c"},
    Case{"[!EnableElim?x/y:z]", "x%2fy"},
    Case{"[!sub]", "a%2fb"},
    Case{"[dir] beats the key", "Help beats the key"},
    Case{"[DIR] [sub] [SubUp] ..[path]..[lastPath]..[forePath]..[eName]", "Help a/b a/ ........"},
    Case{"[a[durMove]", ""}, // the name runs from the first "[" to the first "]"
    Case{"[EnableElim?on:off]", "on"},
    Case{"[Off?on:off]", "off"},
    Case{"[Off?on]", ""},
    Case{"[EnableElim?a:b:c]", "a"},
    Case{"[Off?a:b:c]", "b:c"},
    Case{"[missing?yes:no]", "no"}));

INSTANTIATE_TEST_SUITE_P(ResumesTwoCharactersIntoTheValue, ExpandLineCases, testing::Values(
    Case{"[durMove][durMove]", "1818"},
    // A value shorter than two characters passes the placeholder right behind it over.
    Case{"[durDie][durMove]", "1[durMove]"},
    Case{"[none][durMove]", "[durMove]"},
    Case{"[none]..[durMove]", "..18"},
    Case{"[none].[durMove]", ".[durMove]"},
    // The rest of an inserted value is expanded again.
    Case{"[Nested]", "x 18"}));

TEST(ExpandLine, ValueThatNamesItselfEnds)
{
    const IniSection section = MakeSection();
    const std::string expanded = ExpandLine("<[Echo]>\n", &section, nullptr);
    // Every round leaves "ab" behind; once the allowance is spent the placeholder stays.
    EXPECT_EQ(expanded.substr(0, 5), "<abab");
    EXPECT_EQ(expanded.substr(expanded.size() - 10), "ab[Echo]>\n");
    EXPECT_LE(expanded.size(), NestedExpansionAllowance);
}

TEST(ExpandLine, WithoutSectionOrContextEveryPlaceholderVanishes)
{
    EXPECT_EQ(ExpandLine("x[durMove]..[dir]..[sec]..[a?b:c]", nullptr, nullptr), "x......");
    const PathContext context = MakeContext();
    EXPECT_EQ(ExpandLine("[dir]..[durMove]", nullptr, &context), "Help..");
}

TEST(ExpandLine, LongLinesWithManyPlaceholdersStayWhole)
{
    const IniSection section = MakeSection();
    std::string line;
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        line += "[durMove], ";
        expected += "18, ";
    }
    EXPECT_EQ(ExpandLine(line, &section, nullptr), expected);
}

} // namespace
} // namespace zandrel::helpgen
