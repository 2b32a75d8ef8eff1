/*
 * Checks that RenderTemplate reads a template file and fills its bracketed placeholders from one
 * INI section, line by line. It keeps each line's own ending, finds placeholders even in very long
 * lines, bounds values that name themselves with NestedExpansionAllowance, and gives no result for
 * a missing file.
 */
#include "helpgen/ExpandLine.h"
#include "helpgen/Template.h"

#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zandrel::helpgen {
namespace {

class RenderTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh folder. durMove gives a plain value, and Echo gives a value that
        // names itself, so expanding [Echo] produces another [Echo].
        Folder = testing::MakeTemporaryFolder();
        Section.Add("durMove", "18");
        Section.Add("Echo", "ab[Echo]");
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::optional<std::string> Render(const std::string& text)
    {
        testing::WriteFile(Folder + "/t.tmpl", text);
        return RenderTemplate(Folder + "/t.tmpl", &Section, nullptr);
    }

    std::string Folder;
    TIniSection Section{"[S]"};
};

TEST_F(RenderTemplateTest, ExpandsEveryLineAndKeepsLineEnds)
{
    EXPECT_EQ(Render("a [durMove]\r\n\n[durMove] b"), "a 18\r\n\n18 b");
    EXPECT_EQ(Render(""), "");
}

TEST_F(RenderTemplateTest, LongLinesAreNotCut)
{
    // A placeholder far beyond any fixed line length is still found whole.
    const std::string padding(5000, 'x');
    EXPECT_EQ(Render(padding + "[durMove]" + padding + "\n"), padding + "18" + padding + "\n");
}

TEST_F(RenderTemplateTest, AValueNamingItselfEndsForTheWholeTemplate)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "[Echo]\n";
    const auto result = Render(text);
    ASSERT_TRUE(result);
    // Growth from nested expansion across all 200 lines comes from one shared allowance, so the
    // output can exceed the input by at most that much.
    EXPECT_LE(result->size(), NestedExpansionAllowance + text.size());
    // Once the allowance is spent, only the placeholders the template itself holds expand.
    EXPECT_EQ(result->substr(result->size() - 18), "ab[Echo]\nab[Echo]\n");
}

TEST_F(RenderTemplateTest, MissingTemplateGivesNothing)
{
    EXPECT_FALSE(RenderTemplate(Folder + "/none.tmpl", &Section, nullptr));
}

} // namespace
} // namespace zandrel::helpgen
