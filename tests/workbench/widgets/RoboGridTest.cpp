/*
 * Checks a TRoboGrid by reading pixels back from its canvas and by catching its click signals with
 * spies. Each test starts from a grid with 20-pixel squares that has been painted and shown. Field
 * (x, y) then covers pixels 20x to 20x+20, and its lines lie on the multiples of 20. Clicks are
 * sent as raw press and release events, so their points are widget coordinates.
 */
#include "workbench/widgets/RoboGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zandrel::workbench {
namespace {

class RoboGridTest : public ::testing::Test {
protected:
    TRoboGrid Grid;
    // The square size is set before Paint, because the settings take effect only when Paint runs
    // (see SizeAndGridLines).
    void SetUp() override
    {
        Grid.SetSquareSize(20);
        Grid.Paint();
        Grid.show();
    }
    // Reads the grid's own canvas image rather than the screen.
    QRgb At(int x, int y) const { return Grid.Canvas().pixel(x, y); }
    // Sent directly: QTest would take the point (0, 0) for the widget's centre.
    void Click(Qt::MouseButton button, QPoint press, QPoint release)
    {
        // The press names the button both as the button and as the held buttons. The release holds
        // none, because the button is up by then.
        QMouseEvent down(QEvent::MouseButtonPress, press, Grid.mapToGlobal(press), button, button, {});
        // sendEvent delivers at once, so the spies have seen any signal before Click returns.
        QApplication::sendEvent(&Grid, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, release, Grid.mapToGlobal(release), button, {}, {});
        QApplication::sendEvent(&Grid, &up);
    }
};

TEST_F(RoboGridTest, SizeAndGridLines)
{
    // The side is squares times size plus one pixel for the closing line: 16 * 20 + 1 = 321.
    EXPECT_EQ(Grid.size(), QSize(321, 321));
    EXPECT_EQ(At(0, 5), Grid.GridColor.rgb());
    EXPECT_EQ(At(20, 5), Grid.GridColor.rgb());
    // y = 320 is that closing line, past the last square.
    EXPECT_EQ(At(5, 320), Grid.GridColor.rgb());
    EXPECT_EQ(At(5, 5), Grid.Color.rgb());
    Grid.SetCols(3);
    Grid.SetRows(2);
    EXPECT_EQ(Grid.size(), QSize(321, 321)); // setting only stores
    Grid.Paint();
    // 3 * 20 + 1 = 61 wide, 2 * 20 + 1 = 41 high.
    EXPECT_EQ(Grid.size(), QSize(61, 41));
    EXPECT_EQ(At(5, 40), Grid.GridColor.rgb()); // every row gets its line on a board that is not square
}

TEST_F(RoboGridTest, FieldClicks)
{
    QSignalSpy left(&Grid, &TRoboGrid::OnFieldClick);
    QSignalSpy right(&Grid, &TRoboGrid::OnRightFieldClick);
    struct TCase {
        QPoint Press;
        int X, Y;
    };
    // The field comes from the press by division by 20. (0, 0) lies on the line and still counts
    // as field 0. (45, 70) gives 45 / 20 = 2 and 70 / 20 = 3.
    const TCase cases[] = {{{0, 0}, 0, 0}, {{1, 1}, 0, 0}, {{21, 1}, 1, 0}, {{45, 70}, 2, 3}};
    for (const TCase& c : cases) {
        // The release is offset by (3, 2), so the checks below tell the release coordinates apart
        // from the press.
        Click(Qt::LeftButton, c.Press, c.Press + QPoint(3, 2));
        // ASSERT stops the test before takeFirst could run on an empty list.
        ASSERT_EQ(left.count(), 1);
        // takeFirst empties the spy, so each case again expects exactly one signal.
        const auto event = left.takeFirst().at(0).value<TFieldClickEvent>();
        EXPECT_EQ(event.FieldX, c.X) << c.Press.x();
        EXPECT_EQ(event.FieldY, c.Y) << c.Press.y();
        EXPECT_EQ(event.CoordX, c.Press.x() + 3);
        EXPECT_EQ(event.CoordY, c.Press.y() + 2);
        EXPECT_EQ(event.Sender, &Grid);
    }
    // 41 / 20 = 2, so the right click lands in column 2.
    Click(Qt::RightButton, QPoint(41, 21), QPoint(41, 21));
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.takeFirst().at(0).value<TFieldClickEvent>().FieldX, 2);
    // A right click emits only the right-click signal.
    EXPECT_EQ(left.count(), 0);
}

TEST_F(RoboGridTest, ClearedFieldShowsTheColourAndKeepsItsLines)
{
    // Field (2, 3) spans x 40 to 60 and y 60 to 80.
    Grid.ClearField(2, 3, QColor(10, 200, 30));
    // These are the field's inner corners and its centre.
    for (const QPoint inside : {QPoint(41, 61), QPoint(59, 79), QPoint(50, 70)})
        EXPECT_EQ(At(inside.x(), inside.y()), qRgb(10, 200, 30));
    // These are the four border lines through the field's middle; they keep the grid colour.
    for (const QPoint line : {QPoint(40, 70), QPoint(60, 70), QPoint(50, 60), QPoint(50, 80)})
        EXPECT_EQ(At(line.x(), line.y()), Grid.GridColor.rgb());
    Grid.ClearField(-1, 0, Qt::red); // off the board: nothing
    EXPECT_EQ(At(5, 5), Grid.Color.rgb());
}

TEST_F(RoboGridTest, RobotImageIsAShadedDiscOnTransparentGround)
{
    // The colour value is read with its low byte as red, so 0x0000FF comes out pure red.
    const QImage image = Grid.RenderRobotImage(20, 0x0000FF);
    EXPECT_EQ(image.size(), QSize(20, 20));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // The pixel at x = 1 is still transparent.
    EXPECT_EQ(qAlpha(image.pixel(1, 10)), 0); // the disc starts at 2
    const QRgb centre = image.pixel(10, 10);
    EXPECT_EQ(qAlpha(centre), 255);
    EXPECT_GT(qRed(centre), 0);
    EXPECT_EQ(qGreen(centre), 0);
    EXPECT_EQ(qBlue(centre), 0);
    // The hull darkens the rim against the lit upper left.
    EXPECT_GT(qRed(image.pixel(7, 7)), qRed(image.pixel(15, 15)));

    // A flat hull of brightness 128 gives the colour itself.
    QImage flat(8, 8, QImage::Format_RGB32);
    flat.fill(qRgb(128, 128, 128));
    Grid.SetGreyHull(flat);
    // With a neutral hull the channels come straight from the value, low byte first: red 0x56,
    // green 0x34, blue 0x12.
    EXPECT_EQ(Grid.RenderRobotImage(20, 0x123456).pixel(10, 10), qRgb(0x56, 0x34, 0x12));
}

TEST_F(RoboGridTest, MarksCrossesAndTexts)
{
    // Direction 1 draws a red wedge in field (1, 1), which starts at pixel 20.
    Grid.DrawDirectionMark(1, 1, 1, Qt::red);
    EXPECT_EQ(At(20 + 13, 20 + 10), qRgb(255, 0, 0)); // inside the wedge pointing right
    EXPECT_EQ(At(20 + 5, 20 + 10), Grid.Color.rgb());
    Grid.DrawDirectionMark(2, 2, 7, Qt::red); // no such direction: nothing
    EXPECT_EQ(At(40 + 10, 40 + 10), Grid.Color.rgb());
    Grid.CrossOut(3, 3);
    // CrossOut draws in yellow over the field's centre.
    EXPECT_EQ(At(60 + 10, 60 + 10), qRgb(255, 255, 0));
    // Passing false draws only the outline of the circle.
    Grid.DrawInstrSetMark(4, 4, false, Qt::blue);
    // Scans the inner columns 81 to 99 of field column 4 for any blue pixel in row y.
    const auto blueInRow = [&](int y) {
        for (int x = 81; x < 100; ++x)
            if (At(x, y) == qRgb(0, 0, 255))
                return true;
        return false;
    };
    EXPECT_TRUE(blueInRow(80 + 2));  // the circle's top at g
    EXPECT_FALSE(blueInRow(80 + 1));
    EXPECT_EQ(At(80 + 10, 80 + 10), Grid.Color.rgb()); // not filled
    // The text shows as white pixels somewhere inside field (5, 5).
    Grid.DrawFieldText(5, 5, "12");
    bool white = false;
    for (int y = 101; y < 120; ++y)
        for (int x = 101; x < 120; ++x)
            white = white || At(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(white);
}

TEST_F(RoboGridTest, FieldContentIsDrawnInTheSimulationsOrder)
{
    TFieldContent dead;
    // With the low byte as red, 0x00FFFF has red 255 and green 255, which is yellow.
    dead.Background = 0x00FFFF; // yellow, the selected robot
    dead.RobotColor = 0x00FF00;
    // Direction 2, coloured 0x0000FF, which draws in red.
    dead.Directions = {{2, 0x0000FF}};
    dead.Alive = false;
    Grid.DrawField(6, 6, dead);
    // Just inside the corner the background shows.
    EXPECT_EQ(At(120 + 1, 120 + 1), qRgb(255, 255, 0));
    EXPECT_EQ(At(120 + 10, 120 + 10), qRgb(255, 255, 0)); // the cross lies on top
    EXPECT_EQ(At(120 + 10, 120 + 15), qRgb(255, 0, 0));   // the wedge points down
}

TEST_F(RoboGridTest, OddSizesDrawWithoutFault)
{
    // Square sizes 0 to 3 and 65, with a negative column count.
    for (const int s : {0, 1, 2, 3, 65}) {
        Grid.SetSquareSize(s);
        Grid.SetCols(-3);
        Grid.SetRows(2);
        Grid.Paint();
        // A negative column count is stored as 0.
        EXPECT_EQ(Grid.Cols(), 0);
        Grid.SetCols(2);
        Grid.Paint();
        TFieldContent content;
        content.Alive = false;
        content.InstrSet = 1;
        content.Directions = {{0, 0}, {3, 0}};
        content.Text = "1:2";
        Grid.DrawField(1, 1, content);
        // Even after SetSquareSize(0), the grid reports a square size of at least 1.
        EXPECT_GE(Grid.SquareSize(), 1);
    }
}

TEST_F(RoboGridTest, OwnerDrawsAfterEveryPaint)
{
    int paints = 0;
    // The handler receives the grid and draws on it during Paint.
    QObject::connect(&Grid, &TRoboGrid::OnPaint, [&](TRoboGrid* grid) {
        ++paints;
        grid->ClearField(0, 0, Qt::black);
    });
    Grid.Paint();
    // Paint emits OnPaint once; SetUp's Paint came before the connection, so it is not counted.
    EXPECT_EQ(paints, 1);
    // The handler's black survives, so OnPaint comes after the grid's own drawing.
    EXPECT_EQ(At(5, 5), qRgb(0, 0, 0));
}

} // namespace
} // namespace zandrel::workbench
