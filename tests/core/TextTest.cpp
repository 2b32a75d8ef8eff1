/*
 * Tests the Windows-1252 text helpers: case folding and comparison, trimming, line splitting and
 * conversion to UTF-8.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(Text, LowerCaseFollowsWindows1252Pairs)
{
    EXPECT_EQ(LowerCase("SET #1, $Time"), "set #1, $time");
    // Upper-case bytes map to their lower-case pair; bytes with no pair, such as \xD7 and \xDF,
    // stay as they are.
    EXPECT_EQ(LowerCase("\xC4\xD6\xDC\xD7\xDE\x8A\x9F"), "\xE4\xF6\xFC\xD7\xFE\x9A\xFF");
    EXPECT_EQ(LowerCase("\xDF"), "\xDF");
    EXPECT_TRUE(EqualsNoCase("OptionSetReq", "optionsetREQ"));
    EXPECT_TRUE(StartsWithNoCase("Bank Main", "bank"));
    EXPECT_FALSE(StartsWithNoCase("Ban", "bank"));
}

TEST(Text, TrimAndSplit)
{
    EXPECT_EQ(Trim("\t  a b \r\n"), "a b");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // CRLF, LF and CR each end a line. A final line end adds no empty line, and empty text gives
    // none.
    EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(Text, Utf8From1252)
{
    EXPECT_EQ(Utf8From1252("Bob"), "Bob");
    EXPECT_EQ(Utf8From1252("Zo\xEB \x80 \x9F"), "Zo\xC3\xAB \xE2\x82\xAC \xC5\xB8");
    // A byte with no Windows-1252 character, such as \x81, passes through as the same code point.
    EXPECT_EQ(Utf8From1252("M\xFCller \x80 \x9F \x81"), "M\xC3\xBCller \xE2\x82\xAC \xC5\xB8 \xC2\x81");
}

} // namespace
} // namespace zandrel
