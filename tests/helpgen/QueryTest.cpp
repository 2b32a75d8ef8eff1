#include "helpgen/Query.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel::helpgen {
namespace {

TEST(PercentDecode, DecodesAsTheParameterStringRulesSay)
{
    const struct {
        const char* encoded;
        std::string decoded;
    } cases[] = {
        {"%41%42", "AB"},
        {"%2541", "A"},          // a decoded "%" is decoded again
        {"%252541", "A"},
        {"%zz", " "},            // no number: a space
        {"%g1", " "},
        {"%4g", "\x04"},         // one digit is a number; the three characters go
        {"% 9", "\x09"},         // leading blanks are skipped
        {"%-1", "\xFF"},
        {"%+f", "\x0F"},
        {"%0x", std::string(1, '\0')},
        {"100%", "100%"},        // a dangling "%" stays
        {"%4", "%4"},
        {"%25", "%"},
        {"%2525", "%"},
        {"a%2", "a%2"},
        {"+%2B", "++"},          // "+" is not touched here
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentDecode(c.encoded), c.decoded) << c.encoded;
}

TEST(ParseQuery, SplitsDecodedText)
{
    const TIniSection query = ParseQuery("a=1%262&b=2");
    EXPECT_EQ(query.FullName(), "[QUERY_STRING]");
    EXPECT_EQ(query.Value("a"), "1");
    EXPECT_EQ(query.Value("2&b"), "2");
    EXPECT_EQ(query.Value("b"), "");
}

TEST(ParseQuery, PlusIsASpaceAndTheLaterPairWins)
{
    const TIniSection query = ParseQuery("ini=My+Sets%2BMore/a.zco&x=1&x=2&=empty&flag&y=&z=%3D");
    EXPECT_EQ(query.Value("ini"), "My Sets More/a.zco");
    EXPECT_EQ(query.Value("x"), "2");
    EXPECT_EQ(query.Value(""), "empty");
    // "flag" has no "=" of its own: the name runs to the next "=".
    EXPECT_EQ(query.Value("flag&y"), "");
    EXPECT_EQ(query.Value("z"), "=");
}

TEST(ParseQuery, TakesThousandsOfPairs)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "name" + std::to_string(i % 500) + "=%41" + std::to_string(i) + "&";
    const TIniSection query = ParseQuery(text);
    EXPECT_EQ(query.Value("name7"), "A19507");
}

} // namespace
} // namespace zandrel::helpgen
