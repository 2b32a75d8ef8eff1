/*
 * Tests the helpers that tie a TOptionSet's numeric members to named edit controls. NumericFields
 * pairs each control name with a member pointer, and ReadNumericFields parses the texts looked up
 * by name, returning an error message or nothing. Smaller helpers check the grid size, cap limited
 * fields, map the language level onto two switches and convert description lines.
 */
#include "management/OptionSetFields.h"

#include <gtest/gtest.h>

#include <map>

namespace zandrel::management {
namespace {

// Builds the text each control would show, keyed by control name, by reading every member through
// its pointer.
std::map<std::string, std::string> FieldTexts(const TOptionSet& options)
{
    std::map<std::string, std::string> texts;
    for (const TNumericField& field : NumericFields())
        texts[field.ControlName] = std::to_string(options.*field.Member);
    return texts;
}

std::optional<std::string> Read(TOptionSet& options, const std::map<std::string, std::string>& texts)
{
    // texts.at throws for a name not in the map, so every control ReadNumericFields asks for must
    // be one that FieldTexts produced.
    return ReadNumericFields(options, [&](const char* name) { return texts.at(name); });
}

TEST(OptionSetFields, EveryMemberButTheBCopyDurationsHasOneField)
{
    TOptionSet marked;
    // Giving each field a distinct value from 1000 upward shows which members the list reaches.
    // durBCopy1 and durBCopy2 keep their defaults, while listed members change.
    int32_t next = 1000;
    for (const TNumericField& field : NumericFields())
        marked.*field.Member = next++;
    EXPECT_EQ(NumericFields().size(), 51u);
    EXPECT_EQ(marked.durBCopy1, TOptionSet().durBCopy1);
    EXPECT_EQ(marked.durBCopy2, TOptionSet().durBCopy2);
    EXPECT_NE(marked.durQuit, TOptionSet().durQuit);
    EXPECT_NE(marked.ExpoCreateX100, TOptionSet().ExpoCreateX100);
}

TEST(OptionSetFields, ReadsEveryFieldBack)
{
    TOptionSet source;
    source.Fields = 64;
    source.durMove = 25;
    source.MaxTasks = 7;
    TOptionSet target;
    EXPECT_EQ(Read(target, FieldTexts(source)), std::nullopt);
    EXPECT_EQ(target, source);
}

TEST(OptionSetFields, RefusesEmptyTooLargeAndOutOfRangeValuesNamingTheField)
{
    struct TCase {
        const char* Control;
        const char* Text;
        const char* Message;
    };
    const std::vector<TCase> cases = {
        {"EditDurMove", "", "Please enter a value for \"Move\"."},
        {"EditMaxLifetime", "99999999999", "The value of \"Maximum lifetime\" is not a number from 0 to 2147483647."},
        {"EditFields", "200", "Gridsize must be between 8 and 128."},
        {"EditFields", "7", "Gridsize must be between 8 and 128."},
        {"EditMaxTasks", "40000", "The value of \"Maximum tasks\" must not be above 32767."},
    };
    for (const TCase& c : cases) {
        auto texts = FieldTexts(TOptionSet());
        texts[c.Control] = c.Text;
        TOptionSet options;
        // durMove is preset to 99, while its text holds the default 18. If anything were written
        // before the error, durMove would change.
        options.durMove = 99;
        EXPECT_EQ(Read(options, texts), std::string(c.Message)) << c.Control << "=" << c.Text;
        EXPECT_EQ(options.durMove, 99) << "nothing is changed";
    }
}

TEST(OptionSetFields, GridSizeAndLimitRules)
{
    EXPECT_TRUE(GridSizeAllowed("8"));
    EXPECT_TRUE(GridSizeAllowed("128"));
    EXPECT_FALSE(GridSizeAllowed("200"));
    EXPECT_FALSE(GridSizeAllowed(""));
    // Text above 32767 is cut to 32767, even when it is too long for a 32-bit number, and empty
    // text stays empty.
    EXPECT_EQ(LimitedText("32768"), "32767");
    EXPECT_EQ(LimitedText("99999999999999"), "32767");
    EXPECT_EQ(LimitedText("32767"), "32767");
    EXPECT_EQ(LimitedText(""), "");
    EXPECT_TRUE(IsLimitedField("EditMaxMyBots"));
    EXPECT_FALSE(IsLimitedField("EditFields"));
}

TEST(OptionSetFields, LanguageLevelFollowsTheTwoSwitches)
{
    TOptionSet options;
    for (int level = 0; level < 3; ++level) {
        SetLanguageLevel(options, level);
        EXPECT_EQ(LanguageLevel(options), level);
    }
    SetLanguageLevel(options, 1);
    EXPECT_TRUE(options.EnableZL3instr);
    EXPECT_FALSE(options.EnableMultitasking);
    // A switch pair that matches no level, here multitasking without ZL3 instructions, reads back
    // as level 0.
    options.EnableZL3instr = false;
    options.EnableMultitasking = true;
    EXPECT_EQ(LanguageLevel(options), 0);
    EXPECT_TRUE(LanguageLabelHighlighted(1, 1));
    EXPECT_FALSE(LanguageLabelHighlighted(2, 1));
}

TEST(OptionSetFields, DescriptionShowsNoTrailingEmptyLinesAndHoldsAtMostTen)
{
    TOptionSet options;
    options.SetDescLine(0, "one");
    options.SetDescLine(2, "three");
    // Index 1 was never set, so it shows as an empty line between the others, while trailing empty
    // lines are dropped.
    EXPECT_EQ(DescriptionLines(options), (std::vector<std::string>{"one", "", "three"}));
    EXPECT_EQ(SetDescriptionLines(options, {"a", "b", "", ""}), std::nullopt);
    EXPECT_EQ(options.DescLine(1), "b");
    EXPECT_EQ(options.DescLine(2), "");
    // Eleven lines are refused with a message, and the earlier lines stay as they were.
    EXPECT_EQ(SetDescriptionLines(options, std::vector<std::string>(11, "x")),
              std::string("The description holds at most 10 lines."));
    EXPECT_EQ(options.DescLine(1), "b");
}

} // namespace
} // namespace zandrel::management
