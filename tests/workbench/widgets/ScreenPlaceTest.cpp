#include "workbench/widgets/ScreenPlace.h"

#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

TEST(ScreenPlace, AWindowMovesOnlyAsFarAsTheScreenEdgeRequires)
{
    const struct {
        int Start, Length, AreaStart, AreaLength, Kept;
    } cases[] = {
        {100, 200, 0, 1000, 100},  // inside: stays
        {900, 200, 0, 1000, 800},  // past the far edge: its end on the edge
        {-50, 200, 0, 1000, 0},    // before the near edge
        {-50, 200, 30, 1000, 30},  // an area that does not start at 0 (a panel above)
        {500, 1200, 0, 1000, 0},   // longer than the screen: its start stays visible
        {1000, 200, 1000, 800, 1000}, // a second screen to the right
        {1900, 200, 1000, 800, 1600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptInside(c.Start, c.Length, c.AreaStart, c.AreaLength), c.Kept)
            << c.Start << " " << c.Length << " in " << c.AreaStart << "+" << c.AreaLength;
}

} // namespace
} // namespace zandrel::workbench
