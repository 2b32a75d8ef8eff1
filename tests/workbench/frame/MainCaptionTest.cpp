/*
 * Checks the pure helpers behind the main window. These cover the caption built from the active
 * hosted window's kind, title, file and time, the index chosen after a close, the toolbar width
 * and its clamped scrolling, and the status-line timeout.
 */
#include "workbench/frame/HostingRules.h"
#include "workbench/frame/MainCaption.h"

#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

TEST(MainCaption, NamesTheActiveWindow)
{
    EXPECT_EQ(MainCaption(), "Zandrel Workshop");
    // An editor shows only the last part of its file path, so "/home/a/Programs/Flea.zrb" appears
    // as "Flea.zrb".
    EXPECT_EQ(MainCaption({THostedKind::Editor, "Edit 1", "/home/a/Programs/Flea.zrb", 0}),
              "Zandrel Workshop  -  Flea.zrb");
    EXPECT_EQ(MainCaption({THostedKind::Editor, "Edit 2", "Untitled.zrb", 0}), "Zandrel Workshop  -  Untitled.zrb");
    // Only simulations append their time; the tournament below has time 99 and still shows just
    // its title.
    EXPECT_EQ(MainCaption({THostedKind::Simulation, "Sim 3", "", 4711}),
              "Zandrel Workshop  -  Sim 3   (Time: 4711)");
    EXPECT_EQ(MainCaption({THostedKind::Tournament, "Tour 1", "", 99}), "Zandrel Workshop  -  Tour 1");
    EXPECT_EQ(MainCaption({THostedKind::Other, "Other 1", "", 0}), "Zandrel Workshop");
}

TEST(HostingRules, ClosingChoosesTheWindowAtTheSameIndexOrTheOneBefore)
{
    EXPECT_EQ(ActiveIndexAfterClose(2, 3), 1); // the last of three: the one before
    EXPECT_EQ(ActiveIndexAfterClose(0, 3), 0); // the first: the new first
    EXPECT_EQ(ActiveIndexAfterClose(1, 3), 1);
    // Closing the only window leaves -1, meaning no window is active.
    EXPECT_EQ(ActiveIndexAfterClose(0, 1), -1);
}

TEST(HostingRules, ToolbarScrollsInStepsAndStopsAtBothEnds)
{
    // Ten buttons at a 78-pixel pitch, less 5: 10 * 78 - 5 = 775.
    const int inner = ToolbarWidth(10); // 775
    EXPECT_EQ(inner, 775);
    const int outer = 700;
    EXPECT_TRUE(ToolbarNeedsScrolling(inner, outer));
    EXPECT_FALSE(ToolbarNeedsScrolling(ToolbarWidth(2), outer));
    // Each call moves 30 pixels and clamps to [outer - inner, 0]: 0 gives -30; -60 - 30 = -90
    // clamps to 700 - 775 = -75; scrolling back from -10 gives +20, which clamps to 0.
    EXPECT_EQ(ScrolledToolbarLeft(0, false, inner, outer), -30);
    EXPECT_EQ(ScrolledToolbarLeft(-60, false, inner, outer), -75);
    EXPECT_EQ(ScrolledToolbarLeft(-75, false, inner, outer), -75);
    EXPECT_EQ(ScrolledToolbarLeft(-75, true, inner, outer), -45);
    EXPECT_EQ(ScrolledToolbarLeft(-10, true, inner, outer), 0);
    // Two buttons need only 151 pixels, less than 700, so the left edge stays at 0.
    EXPECT_EQ(ScrolledToolbarLeft(0, false, ToolbarWidth(2), outer), 0);
}

TEST(HostingRules, StatusLineClearsAfterSevenHundredMsPlusEightPerCharacter)
{
    // 700 + 8 * 40 = 1020 milliseconds.
    EXPECT_EQ(StatusClearIntervalMs(40), 1020);
    EXPECT_EQ(StatusClearIntervalMs(0), 700);
}

} // namespace
} // namespace zandrel::workbench
