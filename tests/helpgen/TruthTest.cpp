#include "helpgen/Truth.h"

#include <gtest/gtest.h>

namespace zandrel::helpgen {
namespace {

TEST(IsTrue, WordsAndPositiveNumbersAreTrue)
{
    for (const char* text : {"1", "yes", "Ja", " TRUE ", "on", "\tOn\r\n", "2", "+7", "12abc", "00001",
                             "99999999999999999999999"})
        EXPECT_TRUE(IsTrue(text)) << '"' << text << '"';
}

TEST(IsTrue, EverythingElseIsFalse)
{
    for (const char* text : {"0", "", "no", "-3", "off", "false", "nein", "y", "abc1", "-", "+",
                             "-99999999999999999999999", "0.9", "yes please"})
        EXPECT_FALSE(IsTrue(text)) << '"' << text << '"';
}

TEST(IsTrue, LowersWindows1252Letters)
{
    // "JA" in upper case is true; a word that differs only by a letter pair is not.
    EXPECT_TRUE(IsTrue("JA"));
    EXPECT_FALSE(IsTrue("J\xC4"));
}

} // namespace
} // namespace zandrel::helpgen
