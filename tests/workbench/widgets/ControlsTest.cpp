/*
 * Checks the workbench's hand-painted controls by rendering them and comparing pixels. It covers
 * the gradient fill, the image button's bitmap per state, the gradient button's styles, the memo's
 * row and column signals, and the frameless message form's showing, closing, readability and
 * dragging. Modal cases install a handler before the message is shown; the handler reads the form
 * and then closes it. Two helpers measure colour contrast so the message form's text can be
 * checked against its background.
 */
#include "workbench/widgets/CoolMsgForm.h"
#include "workbench/widgets/DCBImgButton.h"
#include "workbench/widgets/EventMemo.h"
#include "workbench/widgets/GradBtn.h"
#include "workbench/widgets/GradientFill.h"
#include "ModalAnswer.h"

#include <QEnterEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zandrel::workbench {
namespace {

TEST(GradientFillControl, ElevenColumnsFromBlackToWhite)
{
    QImage image(11, 4, QImage::Format_RGB32);
    // The image is filled red first, so any pixel the gradient misses would fail the comparison.
    image.fill(Qt::red);
    QPainter painter(&image);
    GradientFill(0x000000, 0xFFFFFF, painter, QRect(0, 0, 11, 4));
    painter.end();
    // Each column is 255 * x / 10, rounded down. For example, x = 1 gives 25, and x = 5 gives 127.
    const int expected[] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    for (int x = 0; x < 11; ++x)
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(image.pixel(x, y), qRgb(expected[x], expected[x], expected[x])) << x << "," << y;
}

QPixmap Filled(const QColor& color)
{
    QPixmap pixmap(20, 10);
    pixmap.fill(color);
    return pixmap;
}

TEST(DCBImgButton, DrawsTheBitmapOfItsState)
{
    TDCBImgButton button;
    button.resize(20, 10);
    button.Img = Filled(Qt::red);
    button.ImgDown = Filled(Qt::blue);
    button.show();
    QSignalSpy entered(&button, &TDCBImgButton::OnMouseEnter);
    QSignalSpy left(&button, &TDCBImgButton::OnMouseLeave);
    EXPECT_EQ(button.grab().toImage().pixel(1, 1), QColor(Qt::red).rgb());

    // Hovering is not simulated, so an enter event is sent directly.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.MouseOver());
    EXPECT_EQ(entered.count(), 1);
    EXPECT_TRUE(button.StateImage().isNull()); // no ImgOver: no bitmap at all
    // With no hover bitmap, whatever is drawn is no longer the red normal bitmap.
    EXPECT_NE(button.grab().toImage().pixel(1, 1), QColor(Qt::red).rgb());

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(button.MousePressed());
    EXPECT_EQ(button.grab().toImage().pixel(1, 1), QColor(Qt::blue).rgb());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.MouseOver());
    EXPECT_FALSE(button.MousePressed());
    EXPECT_EQ(left.count(), 1);

    button.setCheckable(true);
    button.setChecked(true); // down in its group
    // A checked button draws ImgDown, just as a pressed one does.
    EXPECT_EQ(button.grab().toImage().pixel(1, 1), QColor(Qt::blue).rgb());
    button.setEnabled(false);
    // Once disabled, the button has no bitmap, because none is set for that state.
    EXPECT_TRUE(button.StateImage().isNull());
}

TEST(GradBtn, EveryStylePaintsAndVertCenterRunsFromTheEdgesToTheMiddle)
{
    TGradBtn button;
    button.resize(80, 24);
    button.setText("O&K");
    // With no frame, the gradient reaches pixel rows 0 and 23, which the samples below rely on.
    button.BtnFrameSize = 0;
    for (TGradientStyle style : {TGradientStyle::gsHorizontal, TGradientStyle::gsVertical, TGradientStyle::gsElliptic,
                                 TGradientStyle::gsRectangle, TGradientStyle::gsVertCenter, TGradientStyle::gsHorizCenter}) {
        button.GradientStyle = style;
        EXPECT_FALSE(button.Render().isNull());
    }
    button.GradientStyle = TGradientStyle::gsVertCenter;
    const QImage image = button.Render();
    // VertCenter puts the start colour at the top and bottom edges and the end colour at the
    // middle row.
    EXPECT_EQ(image.pixel(2, 0), QColor(0, 0, 128).rgb());
    EXPECT_EQ(image.pixel(2, 23), QColor(0, 0, 128).rgb());
    EXPECT_EQ(image.pixel(2, 12), QColor(0, 255, 255).rgb());
    button.GradientStyle = TGradientStyle::gsHorizontal;
    const QImage horizontal = button.Render();
    // 256 bands over 80 pixels: bands 0 to 2 are empty, band 3 is the first one drawn.
    EXPECT_EQ(horizontal.pixel(0, 2), QColor(0, 3 * 255 / 255, 128 + 3 * 127 / 255).rgb());
    EXPECT_EQ(horizontal.pixel(79, 2), QColor(0, 255, 255).rgb());
}

TEST(EventMemo, ReportsRowAndColumnChanges)
{
    TEventMemo memo;
    memo.setPlainText("first\nsecond line\nthird");
    memo.show();
    // The cursor is placed before the spies exist, so this jump is not counted.
    memo.GoToLine(0);
    QSignalSpy rows(&memo, &TEventMemo::OnRowChange);
    QSignalSpy cols(&memo, &TEventMemo::OnColChange);

    QTest::keyClick(&memo, Qt::Key_Right);
    QTest::keyClick(&memo, Qt::Key_Right);
    EXPECT_EQ(memo.Col(), 2);
    EXPECT_EQ(memo.Row(), 0);
    EXPECT_EQ(rows.count(), 0); // within one line only the column changes
    EXPECT_EQ(cols.count(), 2);

    QTest::keyClick(&memo, Qt::Key_Down);
    EXPECT_EQ(memo.Row(), 1);
    EXPECT_EQ(rows.count(), 1);
    // The signal's third argument carries the new row.
    EXPECT_EQ(rows.last().at(2).toInt(), 1);

    QTest::keyClick(&memo, Qt::Key_Return); // a new line: row and line count change
    EXPECT_EQ(memo.LineCount(), 4);
    EXPECT_EQ(memo.Row(), 2);
    EXPECT_EQ(memo.Col(), 0);

    memo.GoToLine(3);
    EXPECT_EQ(memo.Row(), 3);
    EXPECT_EQ(memo.Col(), 0);
    // A line beyond the end leaves the cursor on the last line, row 3.
    memo.GoToLine(99);
    EXPECT_EQ(memo.Row(), 3);
}

TEST(CoolMsgForm, ShowsModallyAndClosesByButtonOrKey)
{
    QString caption;
    QString text;
    WhenModalShows([&](QWidget* modal) {
        auto* form = qobject_cast<TCoolMsgForm*>(modal);
        ASSERT_TRUE(form);
        // The values are read inside the handler, because the form is closed before
        // ShowCoolMessage returns.
        caption = form->CaptionLabel->text();
        text = form->MessageLabel->text();
        EXPECT_EQ(form->size(), QSize(421, 190));
        EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
        QTest::mouseClick(form->GradBtn1, Qt::LeftButton);
    });
    ShowCoolMessage("Simulation won", "Flea has won the simulation.");
    EXPECT_EQ(caption, "Simulation won");
    EXPECT_EQ(text, "Flea has won the simulation.");
    EXPECT_FALSE(CoolMsgForm().isVisible());

    // A key press closes the form as well as the button does.
    WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Space); });
    ShowCoolMessage("Again", "any key");
    EXPECT_FALSE(CoolMsgForm().isVisible());
}

// The contrast ratio of two colours as accessibility guidelines define it (1 to 21).
double ContrastRatio(QRgb a, QRgb b)
{
    // Each channel is linearised from sRGB and weighted into a relative luminance. Black against
    // white gives (1 + 0.05) / (0 + 0.05) = 21.
    const auto luminance = [](QRgb c) {
        const auto linear = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between the window's background and any pixel inside `label`.
double TextContrast(const QImage& window, QRgb background, const QLabel* label)
{
    // The scan starts at 1, the lowest possible ratio. The label's geometry is in its parent's
    // coordinates, so it matches the grabbed image only for a label placed directly on the form.
    double best = 1.0;
    const QRect area = label->geometry();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ContrastRatio(background, window.pixel(x, y)));
    return best;
}

TEST(CoolMsgForm, TextIsReadableOnItsDarkFace)
{
    TCoolMsgForm form;
    form.CaptionLabel->setText("Simulation won");
    form.MessageLabel->setText("The winner  is: \n\nCounter");
    form.show();
    const QImage window = form.grab().toImage();
    // The background is sampled 4 pixels inside the bottom-left corner, away from the text.
    const QRgb background = window.pixel(4, window.height() - 4);
    EXPECT_LT(qGray(background), 100) << "the face is dark";
    // A ratio of 7 or more must be reached by some pixel of each label.
    EXPECT_GE(TextContrast(window, background, form.CaptionLabel), 7.0);
    EXPECT_GE(TextContrast(window, background, form.MessageLabel), 7.0);
}

TEST(CoolMsgForm, DragsByItsFace)
{
    TCoolMsgForm form;
    form.show();
    const QPoint start = form.pos();
    EXPECT_FALSE(form.DragOffset());
    QTest::mousePress(&form, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(form.DragOffset());
    // The move event is built by hand with the left button held, as a drag needs.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 70), form.mapToGlobal(QPointF(60, 70)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&form, &move);
    // The form moves by the same (10, 20) that the cursor moved from the press point.
    EXPECT_EQ(form.pos(), start + QPoint(10, 20));
    QTest::mouseRelease(&form, Qt::LeftButton, {}, QPoint(60, 70));
    EXPECT_FALSE(form.DragOffset());
}

} // namespace
} // namespace zandrel::workbench
