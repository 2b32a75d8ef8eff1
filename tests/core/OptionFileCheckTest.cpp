/*
 * Tests OptionFileWarnings, which scans a rule file and reports each problem with its 1-based line
 * number: an unknown section, an unknown key, a key outside any section, or a repeated key or
 * section. A missing file gives no warnings.
 */
#include "core/OptionFileCheck.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

using test::TScratchDir;

// What loading passes over is named with its line; what it reads raises nothing.
TEST(OptionFileCheck, NamesWhatLoadingPassesOver)
{
    struct TCase {
        const char* text;
        std::vector<std::pair<size_t, std::string>> warnings;
    };
    // Names match without regard to case or surrounding spaces. A repeated section is reported
    // once, and its keys, even an unknown one, are not checked. Comment lines and lines without
    // '=' raise nothing.
    const TCase cases[] = {
        {"; rules\n[Template]\nOptSetTitle=T\n[Zandrel]\nFields=16\nFAT=1\n[Timing]\ndurMove=18\n", {}},
        {"[zandrel]\nfields=16\n[TIMING]\n DURMOVE = 3\n", {}},
        {"[Timing]\ndurMov=18\n", {{2, "unknown key durMov in [Timing]"}}},
        {"[Zandrel]\ndurMove=18\n", {{2, "unknown key durMove in [Zandrel]"}}},
        {"[Timeing]\ndurMove=18\n[Zandrel]\n", {{1, "unknown section [Timeing]"}}},
        {"Fields=16\n[Zandrel]\n", {{1, "key Fields is outside any section"}}},
        {"[Timing]\ndurMove=18\ndurmove=5\n", {{3, "repeated key durmove in [Timing] is ignored"}}},
        {"[Timing]\ndurMove=18\n[Zandrel]\nFields=9\n[timing]\ndurTurn=1\ndurBogus=1\n",
         {{5, "repeated section [timing] is ignored"}}},
        {"[Zandrel]\n;durMov=1\n# Fieldz=3\njunk line\n\n", {}},
    };
    TScratchDir dir;
    for (const TCase& c : cases) {
        std::vector<std::pair<size_t, std::string>> found;
        for (const TFileWarning& warning : OptionFileWarnings(dir.Write("w.zco", c.text)))
            found.emplace_back(warning.Line, warning.Text);
        EXPECT_EQ(found, c.warnings) << c.text;
    }
    EXPECT_TRUE(OptionFileWarnings(dir.File("missing.zco")).empty());
}

} // namespace
} // namespace zandrel
