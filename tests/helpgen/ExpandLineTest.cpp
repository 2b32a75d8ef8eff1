/*
 * Checks ExpandLine, which replaces bracketed names in a template line with values from a section
 * and a path context. MakeSection and MakeContext build the same inputs for each case; the
 * parameterized tables pair a line with its expected text, and the plain tests cover null inputs,
 * a value that names itself and very long lines.
 */
#include "helpgen/ExpandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel::helpgen {
namespace {

// Nested names another key so re-expansion shows, Echo names itself to reach the allowance, Off is
// "0" for the false branch, and Folder holds slashes for the "!" form.
TIniSection MakeSection()
{
    TIniSection section("[Zandrel,Timing]");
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

// The sub path "a/b" gives "[SubUp]" the value "a/", and Path, LastPath, ForePath and EName stay
// empty.
TPathContext MakeContext() { return MakePathContext("Help", "a/b", "/opt/zandrel/"); }

struct TCase {
    const char* line;
    const char* expected;
};

class ExpandLineCases : public testing::TestWithParam<TCase> {};

TEST_P(ExpandLineCases, ExpandsAsTheRulesSay)
{
    const TIniSection section = MakeSection();
    const TPathContext context = MakeContext();
    EXPECT_EQ(ExpandLine(GetParam().line, &section, &context), GetParam().expected) << GetParam().line;
}

// Unknown or differently cased keys become empty, unclosed brackets stay, "!" writes "/" as "%2f",
// context names beat section keys and ignore case, and "?" takes the text up to the first ":" when
// true, else the rest after it.
INSTANTIATE_TEST_SUITE_P(Placeholders, ExpandLineCases, testing::Values(
    TCase{"Move takes [durMove] cycles\n", "Move takes 18 cycles\n"},
    TCase{"[nothing here] stays empty", " stays empty"},
    TCase{"[durmove] keys are case-sensitive", " keys are case-sensitive"},
    TCase{"a [x", "a [x"},
    TCase{"a ] b [", "a ] b ["},
    TCase{"[Sec]", "Zandrel,Timing"},
    TCase{"[!Folder]", "a%2fb%2fc"},
    TCase{"[Folder]", "a/b/c"},
    TCase{"[!EnableElim?x/y:z]", "x%2fy"},
    TCase{"[!sub]", "a%2fb"},
    TCase{"[dir] beats the key", "Help beats the key"},
    TCase{"[DIR] [sub] [SubUp] ..[path]..[lastPath]..[forePath]..[eName]", "Help a/b a/ ........"},
    TCase{"[a[durMove]", ""}, // the name runs from the first "[" to the first "]"
    TCase{"[EnableElim?on:off]", "on"},
    TCase{"[Off?on:off]", "off"},
    TCase{"[Off?on]", ""},
    TCase{"[EnableElim?a:b:c]", "a"},
    TCase{"[Off?a:b:c]", "b:c"},
    TCase{"[missing?yes:no]", "no"}));

// Scanning resumes two characters past the start of the inserted value: "1" from durDie is one
// character, so the resume point lands past the next "[" and "[durMove]" is left; an empty value
// with ".." after it lands exactly on "[".
INSTANTIATE_TEST_SUITE_P(ResumesTwoCharactersIntoTheValue, ExpandLineCases, testing::Values(
    TCase{"[durMove][durMove]", "1818"},
    // A value shorter than two characters passes the placeholder right behind it over.
    TCase{"[durDie][durMove]", "1[durMove]"},
    TCase{"[none][durMove]", "[durMove]"},
    TCase{"[none]..[durMove]", "..18"},
    TCase{"[none].[durMove]", ".[durMove]"},
    // The rest of an inserted value is expanded again.
    TCase{"[Nested]", "x 18"}));

// Echo's value contains "[Echo]" again, so each round adds "ab" until NestedExpansionAllowance
// stops the growth and the last placeholder is left as text.
TEST(ExpandLine, ValueThatNamesItselfEnds)
{
    const TIniSection section = MakeSection();
    const std::string expanded = ExpandLine("<[Echo]>\n", &section, nullptr);
    // Every round leaves "ab" behind; once the allowance is spent the placeholder stays.
    EXPECT_EQ(expanded.substr(0, 5), "<abab");
    EXPECT_EQ(expanded.substr(expanded.size() - 10), "ab[Echo]>\n");
    EXPECT_LE(expanded.size(), NestedExpansionAllowance);
}

// With no section the keys vanish, and with no context the path names vanish as well.
TEST(ExpandLine, WithoutSectionOrContextEveryPlaceholderVanishes)
{
    EXPECT_EQ(ExpandLine("x[durMove]..[dir]..[sec]..[a?b:c]", nullptr, nullptr), "x......");
    const TPathContext context = MakeContext();
    EXPECT_EQ(ExpandLine("[dir]..[durMove]", nullptr, &context), "Help..");
}

// 100000 separate placeholders give 400000 bytes of output, which must come out in full rather
// than be cut off like nested re-expansion.
TEST(ExpandLine, LongLinesWithManyPlaceholdersStayWhole)
{
    const TIniSection section = MakeSection();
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
