// How a source line is cleaned before it is interpreted.
#include "assembler/Normalise.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(NormaliseTest, CleansLines)
{
    // A comment survives only as ";name" or ";author" followed by a space at the start of the
    // line. ";country" followed by a tab, ";names" and leading blanks each give an empty line.
    // Control characters are dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"  set\t#1,   5  ", "set #1, 5"},
        {"move ; go", "move"},
        {"; a comment", ""},
        {";Name Bob ; first try", ";Name Bob ; first try"},
        {";AUTHOR  Ann", ";AUTHOR Ann"},
        {";country\tX", ""},
        {";names x", ""},
        {" \t \t ", ""},
        {"  ;name Bob", ""},
        {"\x01move\x02", "move"},
    };
    for (const auto& [raw, normalised] : cases)
        EXPECT_EQ(NormaliseLine(raw), normalised) << raw;
}

TEST(NormaliseTest, LongLinesAreCleanedWhole)
{
    const std::string line = "set\t#1," + std::string(100000, ' ') + "\t5";
    EXPECT_EQ(NormaliseLine(line), "set #1, 5");
    const std::string words(300, 'x');
    EXPECT_EQ(NormaliseLine(words + "\t\t" + words), words + " " + words);
}

TEST(NormaliseTest, BodyLinesLoseOnlyTrailingComments)
{
    // Leading and inner whitespace stay. Only text from a ";" that does not open the line is cut,
    // so a "}" after it is lost.
    EXPECT_EQ(StripBodyComment("\tSet  #1 ; x }"), "\tSet  #1 ");
    EXPECT_EQ(StripBodyComment("; end }"), "; end }");
    EXPECT_EQ(StripBodyComment("no comment"), "no comment");
}

} // namespace
} // namespace zandrel
