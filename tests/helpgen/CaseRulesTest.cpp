#include "helpgen/CaseRules.h"

#include <gtest/gtest.h>

namespace zandrel::helpgen {
namespace {

TEST(CaseRules, LowersAsciiAndWindows1252Letters)
{
    EXPECT_EQ(ToLower1252("ABC xyz 09"), "abc xyz 09");
    EXPECT_EQ(ToLower1252("\xC4\xD6\xDC\xDE\x9F\x8A\x8C"), "\xE4\xF6\xFC\xFE\xFF\x9A\x9C");
}

TEST(CaseRules, LeavesOtherBytesAlone)
{
    // The multiplication sign sits among the capitals but has no partner; Ž is not paired.
    EXPECT_EQ(ToLower1252("\xD7\x8E\xDF\x80"), "\xD7\x8E\xDF\x80");
}

TEST(CaseRules, ComparesWithoutCase)
{
    EXPECT_TRUE(EqualsIgnoreCase1252("subUp", "SUBUP"));
    EXPECT_TRUE(EqualsIgnoreCase1252("\xE4rger", "\xC4RGER"));
    EXPECT_FALSE(EqualsIgnoreCase1252("sub", "subUp"));
    EXPECT_FALSE(EqualsIgnoreCase1252("\xD7", "\xF7")); // × and ÷ are no pair
}

} // namespace
} // namespace zandrel::helpgen
