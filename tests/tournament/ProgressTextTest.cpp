/*
 * Tests the progress line: simulations done out of the total, then the rate and an estimate of the
 * time left once time has passed, and the SPRT statistic shown between its two bounds.
 */
#include "tournament/ProgressText.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(ProgressText, RateAndTimeLeft)
{
    // With no elapsed time there is no rate, so only the counts appear.
    EXPECT_EQ(ProgressText(0, 168, 0.0), "0/168 simulations");
    // 12 in 4 s is 3.0/s, and the 156 left take 52 s.
    EXPECT_EQ(ProgressText(12, 168, 4.0), "12/168 simulations  3.0/s  about 52 s left");
    // 10 in 5 s is 2.0/s; the 990 left take 495 s, shown as 8 min 15 s.
    EXPECT_EQ(ProgressText(10, 1000, 5.0), "10/1000 simulations  2.0/s  about 8 min 15 s left");
    // 9999 s is 2 h 46 min 39 s, and the seconds are dropped once hours are shown.
    EXPECT_EQ(ProgressText(1, 10000, 1.0), "1/10000 simulations  1.0/s  about 2 h 46 min left");
    EXPECT_EQ(ProgressText(168, 168, 56.0), "168/168 simulations  3.0/s  about 0 s left");
}

TEST(ProgressText, SequentialTestShowsItsStatisticBetweenTheBounds)
{
    EXPECT_EQ(SprtProgressText(1.234, TSprtPlan{0, 10}), "LLR 1.23 in [-2.94, 2.94]");
    // With 0.05 and 0.1 the bounds are ln(0.1/0.95) = -2.25 and ln(0.9/0.05) = 2.89, each printed
    // to two decimals.
    EXPECT_EQ(SprtProgressText(-0.5, TSprtPlan{0, 10, 0.05, 0.1}), "LLR -0.50 in [-2.25, 2.89]");
}

} // namespace
} // namespace zandrel
