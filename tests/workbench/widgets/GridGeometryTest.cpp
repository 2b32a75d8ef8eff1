/*
 * Checks the integer geometry behind the grid display. It covers the offsets a TGridGeometry
 * derives from one square size, pixel-to-field mapping, the four-point direction marks, cross-out
 * lines, the grid's pixel size, text placement, and the robot image's disc margin, shading and
 * hull sampling. Each case pins exact pixel results, so any change to the rounding shows up here.
 */
#include "workbench/widgets/GridGeometry.h"

#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

TEST(GridGeometry, OffsetsForSquareSizeTwenty)
{
    const TGridGeometry g(20);
    EXPECT_EQ(g.A, 8);
    EXPECT_EQ(g.B, 12);
    EXPECT_EQ(g.C, 11);
    EXPECT_EQ(g.D, 16);
    EXPECT_EQ(g.E, 10);
    EXPECT_EQ(g.F, 10);
    EXPECT_EQ(g.G, 2);
    EXPECT_EQ(g.H, 19);
    EXPECT_EQ(g.CMirror, 9);
    EXPECT_EQ(g.DMirror, 4);
}

TEST(GridGeometry, FieldClicks)
{
    struct TCase {
        int Px, Py, S, X, Y;
    };
    // Every case fits (p - 1) / S with truncation, so a pixel on a multiple of the size still
    // belongs to the earlier field: 20 gives 0, 21 gives 1, and 0 gives 0.
    const TCase cases[] = {
        {1, 1, 20, 0, 0}, {0, 0, 20, 0, 0}, {21, 1, 20, 1, 0}, {20, 20, 20, 0, 0}, {41, 61, 20, 2, 3}, {16, 17, 16, 0, 1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FieldAtPixel(c.Px, c.Py, c.S), (TPoint{c.X, c.Y})) << c.Px << "," << c.Py;
}

TEST(GridGeometry, DirectionMarksPointTheirWay)
{
    const TGridGeometry g(20);
    std::array<TPoint, 4> corners{};
    ASSERT_TRUE(g.DirectionMark(1, 2, 1, corners));
    // The last two corners coincide, and the four directions run from 0 to 3.
    EXPECT_EQ(corners, (std::array<TPoint, 4>{{{31, 48}, {31, 52}, {36, 50}, {36, 50}}}));
    ASSERT_TRUE(g.DirectionMark(0, 0, 0, corners));
    EXPECT_EQ(corners, (std::array<TPoint, 4>{{{8, 9}, {12, 9}, {10, 4}, {10, 4}}}));
    ASSERT_TRUE(g.DirectionMark(0, 0, 2, corners));
    EXPECT_EQ(corners, (std::array<TPoint, 4>{{{8, 11}, {12, 11}, {10, 16}, {10, 16}}}));
    ASSERT_TRUE(g.DirectionMark(0, 0, 3, corners));
    EXPECT_EQ(corners, (std::array<TPoint, 4>{{{9, 8}, {9, 12}, {4, 10}, {4, 10}}}));
    // A direction outside 0 to 3 is refused, and the corners are not meant to be used then.
    EXPECT_FALSE(g.DirectionMark(0, 0, 4, corners));
    EXPECT_FALSE(g.DirectionMark(0, 0, -1, corners));
}

TEST(GridGeometry, CrossOutAndSizes)
{
    const TGridGeometry g(20);
    EXPECT_EQ(g.CrossOutPenWidth(), 2);
    const auto lines = g.CrossOutLines(1, 0);
    EXPECT_EQ(lines[0], (TLine{{24, 4}, {37, 17}}));
    EXPECT_EQ(lines[1], (TLine{{37, 4}, {24, 17}}));
    // Sixteen fields of 20 pixels take 320 pixels, plus one for the closing line: 321.
    EXPECT_EQ(GridPixelSize(16, 16, 20), (TPoint{321, 321}));
    EXPECT_EQ(FieldTextOrigin(1, 1, 20, 10, 12), (TPoint{26, 25}));
}

TEST(GridGeometry, RobotImageDiscAndShading)
{
    EXPECT_EQ(RobotDiscMargin(20), 2);
    EXPECT_EQ(RobotDiscMargin(26), 2);
    EXPECT_EQ(RobotDiscMargin(1), 0);
    EXPECT_EQ(ShadeColor(0x0080FF, 128), 0x0080FF);
    // Each byte is scaled by the factor over 128: 0x80 * 64 / 128 = 0x40, and 0xFF * 64 / 128 =
    // 0x7F.
    EXPECT_EQ(ShadeColor(0x0080FF, 64), 0x00407F);
    EXPECT_EQ(ShadeColor(0x0080FF, 255), 0x00FFFC); // 255 * 255 / 128 = 508, kept to 8 bits
    // The image's last pixel row and column stay inside the hull.
    EXPECT_EQ(HullSamplePoint(0, 0, 20, 20, 20), (TPoint{1, 1}));
    // The last pixel of a 20-pixel image maps to 19, not 20, so the sample stays inside the hull.
    EXPECT_EQ(HullSamplePoint(19, 19, 20, 20, 20), (TPoint{19, 19}));
    EXPECT_EQ(HullSamplePoint(9, 4, 20, 40, 10), (TPoint{20, 2}));
}

} // namespace
} // namespace zandrel::workbench
