#include "tournament/ProgressText.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(ProgressText, RateAndTimeLeft)
{
    EXPECT_EQ(ProgressText(0, 168, 0.0), "0/168 simulations");
    EXPECT_EQ(ProgressText(12, 168, 4.0), "12/168 simulations  3.0/s  about 52 s left");
    EXPECT_EQ(ProgressText(10, 1000, 5.0), "10/1000 simulations  2.0/s  about 8 min 15 s left");
    EXPECT_EQ(ProgressText(1, 10000, 1.0), "1/10000 simulations  1.0/s  about 2 h 46 min left");
    EXPECT_EQ(ProgressText(168, 168, 56.0), "168/168 simulations  3.0/s  about 0 s left");
}

} // namespace
} // namespace zandrel
