/*
 * Checks pure colour helpers and caption stripping. Colours are packed integers with red in the
 * low byte, as the 0x0000FF red shows.
 */
#include "workbench/widgets/Gradient.h"

#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

int Grey(int32_t color)
{
    // For a grey, all three bytes are equal, so the low byte stands for each of them.
    return color & 0xFF;
}

TEST(Gradient, FillOverElevenColumnsFromBlackToWhite)
{
    const int expected[] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    for (int x = 0; x <= 10; ++x) {
        const int32_t color = GradientFillColor(0x000000, 0xFFFFFF, 0, 10, x);
        EXPECT_EQ(Grey(color), expected[x]) << x;
        EXPECT_EQ(color, Grey(color) * 0x010101) << x;
    }
}

TEST(Gradient, FillMixesEachColourByteOnItsOwn)
{
    const int32_t red = 0x0000FF;
    const int32_t grey = 0xB0B0B0; // 176 each, the program lists' right end
    EXPECT_EQ(GradientFillColor(red, grey, 10, 20, 10), red);
    EXPECT_EQ(GradientFillColor(red, grey, 10, 20, 20), grey);
    // Halfway between the two colours, each byte is the mean rounded down: (255 + 176) / 2 = 215 =
    // 0xD7, and 176 / 2 = 88 = 0x58.
    EXPECT_EQ(GradientFillColor(red, grey, 10, 20, 15), 0x5858D7);
    EXPECT_EQ(GradientFillColor(red, grey, 5, 5, 5), red); // no width, no division by zero
}

TEST(Gradient, ButtonStepsFromBeginToEnd)
{
    const int32_t navy = 0x800000;
    const int32_t cyan = 0xFFFF00;
    EXPECT_EQ(GradientStepColor(navy, cyan, 0, 255), navy);
    EXPECT_EQ(GradientStepColor(navy, cyan, 255, 255), cyan);
    // Worked number: step 100 of 255 gives 128 + 100 * 127 / 255 = 177 = 0xB1 in the high byte,
    // and 100 * 255 / 255 = 0x64 in the middle byte.
    EXPECT_EQ(GradientStepColor(navy, cyan, 100, 255), 0xB16400);
    // Falling bytes truncate towards zero: 255 + 1 * (-255) / 2 = 255 - 127.
    EXPECT_EQ(GradientStepColor(0x0000FF, 0x000000, 1, 2), 0x000080);
    EXPECT_EQ(GradientStepColor(0x123456, 0, 0, 0), 0x123456);
}

TEST(Gradient, CaptionsLoseTheirAccelerators)
{
    EXPECT_EQ(StripAccelerators("O&K"), "OK");
    EXPECT_EQ(StripAccelerators("&Cancel"), "Cancel");
    // A doubled ampersand becomes one literal ampersand, and a lone trailing one is dropped.
    EXPECT_EQ(StripAccelerators("Salt && Pepper"), "Salt & Pepper");
    EXPECT_EQ(StripAccelerators("End&"), "End");
    EXPECT_EQ(StripAccelerators("&&&A"), "&A");
}

} // namespace
} // namespace zandrel::workbench
