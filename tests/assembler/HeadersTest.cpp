// Header lines: name, author, country and the three information lists.
#include "AssemblerTestSupport.h"

#include <gtest/gtest.h>

namespace zandrel::test {
namespace {

// Appends a bank with one move so that header-only sources form a program that assembles.
ProgramPtr Assembled(const std::string& text)
{
    TAssemblyOutcome outcome = AssembleText(text + "\nbank\nmove");
    EXPECT_FALSE(outcome.Error) << outcome.Error->what();
    return std::move(outcome.Program);
}

TEST(HeadersTest, DefaultsWithoutHeaderLines)
{
    const ProgramPtr program = Assembled("");
    EXPECT_EQ(program->Name, "Untitled");
    EXPECT_EQ(program->Author, "Anonymous");
    EXPECT_EQ(program->Country, "Unknown");
    EXPECT_EQ(program->HeaderCount(), 0);
}

TEST(HeadersTest, NameAuthorAndCountry)
{
    struct TCase {
        const char* Source;
        const char* Name;
    };
    // A ";Name" comment header keeps the rest of the line, its comment included, while the plain
    // keyword drops a trailing comment. Runs of spaces collapse and the last name wins. Published
    // and secret name lines also set Name.
    const TCase cases[] = {
        {";Name Bob ; first try", "Bob ; first try"},
        {"name Bob ; first try", "Bob"},
        {"NAME   Bob    Smith", "Bob Smith"},
        {"name First\nname Second", "Second"},
        {"published NAME Pub", "Pub"},
        {"secret name Hidden", "Hidden"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Assembled(c.Source)->Name, c.Name) << c.Source;

    const ProgramPtr program = Assembled("author Ann Smith\n;country  Iceland\nbank\nmove\nname Late");
    EXPECT_EQ(program->Author, "Ann Smith");
    EXPECT_EQ(program->Country, "Iceland");
    EXPECT_EQ(program->Name, "Late");
    // Published holds "Key=Value" entries, here in source order. A name line after the banks still
    // counts.
    EXPECT_EQ(program->Published.AllLines(),
              (std::vector<std::string>{"Author=Ann Smith", "Country=Iceland", "Name=Late"}));
}

TEST(HeadersTest, InformationLists)
{
    const ProgramPtr program = Assembled("published OptionSetReq Tournament 1\npublished Version 1.0\n"
                                         "secret Plan  go   left\ninternal Plan right\npublished optionsetreq\n"
                                         "secret name Sneaky");
    // An OptionSetReq line leaves no Published entry, and inner spaces in secret values collapse
    // to one.
    EXPECT_EQ(program->Published.AllLines(), (std::vector<std::string>{"Version=1.0"}));
    EXPECT_EQ(program->Secret.AllLines(), (std::vector<std::string>{"Plan=go left", "name=Sneaky"}));
    // Lookups ignore case. HeaderValue gives the internal line's value, although a secret line
    // with the same key comes first.
    EXPECT_EQ(program->HeaderValue("plan"), "right");
    EXPECT_EQ(program->HeaderKind("plan"), 3);
    EXPECT_EQ(program->Name, "Sneaky");
    EXPECT_EQ(program->Published.Value("Name"), "");
}

} // namespace
} // namespace zandrel::test
