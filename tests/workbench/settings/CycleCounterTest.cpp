/*
 * Checks the cycle counter, which keeps a total as millions plus six low digits. The tests cover
 * its text grouped in threes, the carry on increment, the sentence naming the first-use date, and
 * how values read from a file are brought into range.
 */
#include "workbench/settings/CycleCounter.h"

#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

TEST(CycleCounter, NumberIsGroupedInThrees)
{
    struct TCase {
        int32_t Millions, SixDigits;
        const char* Expected;
    };
    const TCase cases[] = {
        {0, 0, "0"},       {0, 999, "999"},         {0, 1500, "1,500"},           {0, 999999, "999,999"},
        {1, 234567, "1,234,567"}, {1, 5, "1,000,005"}, {1234, 0, "1,234,000,000"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CycleCountNumber({c.Millions, c.SixDigits}), c.Expected) << c.Millions << " " << c.SixDigits;
}

TEST(CycleCounter, IncrementRollsOverIntoMillions)
{
    TCycleCounter counter{0, 999998};
    counter.Increment();
    EXPECT_EQ(counter.SixDigits, 999999);
    EXPECT_EQ(counter.Millions, 0);
    // 999999 plus one wraps the low part to 0 and carries one million.
    counter.Increment();
    EXPECT_EQ(counter.SixDigits, 0);
    EXPECT_EQ(counter.Millions, 1);
    EXPECT_EQ(CycleCountNumber(counter), "1,000,000");
}

TEST(CycleCounter, TextNamesTheDateOfFirstUse)
{
    EXPECT_EQ(CycleCountText({1, 234567}, "2026-12-12"),
              "1,234,567 simulation cycles have been executed since 2026-12-12");
}

TEST(CycleCounter, ValuesFromAFileAreBroughtIntoRange)
{
    struct TCase {
        int64_t Millions, SixDigits;
        int32_t ExpectedMillions, ExpectedSixDigits;
    };
    const TCase cases[] = {
        {2, 17, 2, 17}, {-5, 17, 0, 17}, {3, -1, 3, 0}, {0, 2500000, 2, 500000}, {INT32_MAX, 999999, INT32_MAX, 0},
    };
    for (const TCase& c : cases) {
        const TCycleCounter counter = TCycleCounter::Normalized(c.Millions, c.SixDigits);
        EXPECT_EQ(counter.Millions, c.ExpectedMillions) << c.Millions << " " << c.SixDigits;
        EXPECT_EQ(counter.SixDigits, c.ExpectedSixDigits) << c.Millions << " " << c.SixDigits;
    }
}

} // namespace
} // namespace zandrel::workbench
