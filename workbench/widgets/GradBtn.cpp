/*
 * A push button that renders itself into an image in layers: a colour gradient in one of six
 * styles, a bevelled frame BtnFrameSize lines thick, a caption drawn plain, raised or inset, and a
 * dotted focus rectangle. paintEvent only copies that image, so Render gives the same look outside
 * painting. While the button is down the frame's light and dark edges trade places. The gradient's
 * ends also swap if SwapColors is set.
 */
#include "workbench/widgets/GradBtn.h"

#include "workbench/widgets/Gradient.h"
#include "workbench/widgets/QtColor.h"

#include <QApplication>
#include <QPainter>

namespace zandrel::workbench {
namespace {

// The linear styles cut the button into 256 bands, coloured as steps 0 to 255 of 255, so the last
// band is exactly the end colour.
constexpr int LinearBands = 256;
// Each nested shape moves in by 1/100 of the enlarged box on every side, so the 51 shapes, 0 to
// 50, close down to its centre.
constexpr int NestedShapes = 50;

// Bands include their left and top edges but not their right and bottom ones, so
// narrow buttons give some bands no pixels at all and no band paints over the next.
QRect BandRect(int left, int right, int top, int bottom)
{
    // Band 3 of a 100-pixel button runs from 3·100/256 = 1 to 4·100/256 = 1: it has no pixels.
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

TGradBtn::TGradBtn(QWidget* parent) : THoverButton(parent)
{
    // Read once from the application palette; later palette changes do not reach an existing
    // button.
    const QPalette& colors = QApplication::palette();
    DisabledColor = colors.color(QPalette::Disabled, QPalette::ButtonText);
    BtnHiliteClr = colors.color(QPalette::Light);
    BtnShadowClr = colors.color(QPalette::Dark);
    TxtHiliteClr = BtnHiliteClr;
    TxtShadowClr = BtnShadowClr;
    setFocusPolicy(Qt::StrongFocus);
}

QSize TGradBtn::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    // At least 75×25, otherwise the text plus 16 wide and 8 high: text of 80×15 gives 96×25.
    return {std::max(75, text.width() + 16), std::max(25, text.height() + 8)};
}

void TGradBtn::PaintGradient(QPainter& painter) const
{
    const int w = width();
    const int h = height();
    // SwapColors exchanges the ends, so the pressed button reads as pushed in.
    const bool swapped = SwapColors && isDown();
    const int32_t begin = FromQColor(swapped ? EndColor : BeginColor);
    const int32_t end = FromQColor(swapped ? BeginColor : EndColor);
    const auto color = [&](int k, int n) { return ToQColor(GradientStepColor(begin, end, k, n)); };
    painter.setPen(Qt::NoPen);
    switch (GradientStyle) {
    case TGradientStyle::gsHorizontal:
        for (int i = 0; i < LinearBands; ++i)
            painter.fillRect(BandRect(i * w / LinearBands, (i + 1) * w / LinearBands, 0, h), color(i, 255));
        break;
    case TGradientStyle::gsVertical:
        for (int i = 0; i < LinearBands; ++i)
            painter.fillRect(BandRect(0, w, i * h / LinearBands, (i + 1) * h / LinearBands), color(i, 255));
        break;
    case TGradientStyle::gsElliptic:
    case TGradientStyle::gsRectangle: {
        // The box reaches a third past each side, so the outer shapes are cut off and the button
        // shows only the inner part of the blend.
        const int x0 = -(w / 3), x1 = w + w / 3, y0 = -(h / 3), y1 = h + h / 3;
        for (int i = 0; i <= NestedShapes; ++i) {
            // With w = 90, x0 = −30 and x1 = 120; at i = 50 both x corners are 45, the middle.
            const QRect shape(QPoint(x0 + (x1 - x0) * i / 100, y0 + (y1 - y0) * i / 100),
                              QPoint(x1 - (x1 - x0) * i / 100, y1 - (y1 - y0) * i / 100));
            // Inner shapes are drawn later, over the outer ones, so the centre gets the end
            // colour.
            painter.setBrush(color(i, NestedShapes));
            if (GradientStyle == TGradientStyle::gsElliptic)
                painter.drawEllipse(shape);
            else
                painter.drawRect(shape);
        }
        break;
    }
    case TGradientStyle::gsVertCenter: {
        const int half = h / 2;
        for (int i = 0; i <= half; ++i) {
            // Row i from the top and row h − i − 1 from the bottom share a colour: the edges get
            // the begin colour and the middle the end colour.
            painter.fillRect(QRect(0, i, w, 1), color(i, half));
            painter.fillRect(QRect(0, h - i - 1, w, 1), color(i, half));
        }
        break;
    }
    case TGradientStyle::gsHorizCenter: {
        const int half = w / 2;
        for (int i = 0; i <= half; ++i) {
            painter.fillRect(QRect(i, 0, 1, h), color(i, half));
            painter.fillRect(QRect(w - i - 1, 0, 1, h), color(i, half));
        }
        break;
    }
    }
}

void TGradBtn::PaintFrame(QPainter& painter) const
{
    // Down reverses the bevel, shadow up-left and highlight down-right, so the button looks pushed
    // in.
    const QColor topLeft = isDown() ? BtnShadowClr : BtnHiliteClr;
    const QColor bottomRight = isDown() ? BtnHiliteClr : BtnShadowClr;
    for (int i = 0; i < BtnFrameSize; ++i) {
        // Frame line i sits i pixels inside the edge, so BtnFrameSize lines make a bevel that many
        // pixels wide.
        const QRect r = rect().adjusted(i, i, -i - 1, -i - 1);
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    }
}

void TGradBtn::PaintCaption(QPainter& painter) const
{
    // Ampersands are removed here, so the caption is drawn without mnemonic underlines.
    const QString caption = QString::fromStdString(StripAccelerators(text().toStdString()));
    const Qt::Alignment align = Qt::AlignVCenter | (Justification == TJustification::jLeft    ? Qt::AlignLeft
                                                    : Justification == TJustification::jRight ? Qt::AlignRight
                                                                                              : Qt::AlignHCenter);
    // Keeps the caption 2 pixels clear of the frame on the left and right.
    const QRect area = rect().adjusted(BtnFrameSize + 2, 0, -BtnFrameSize - 2, 0);
    const int offset = TextShadeType == TShadeType::stHeavy ? 2 : 1;
    // A disabled button always draws its caption inset, whatever TextStyle says.
    const TTextStyle style = isEnabled() ? TextStyle : TTextStyle::tsInset;
    painter.setFont(font());
    // Raised text has its light edge up-left and its shadow down-right; inset the reverse.
    if (style != TTextStyle::tsNormal) {
        const bool raised = style == TTextStyle::tsRaised;
        painter.setPen(raised ? TxtHiliteClr : TxtShadowClr);
        // The two shade copies are drawn first, offset 1 or 2 pixels each way; the caption in the
        // text colour then covers their middle.
        painter.drawText(area.translated(-offset, -offset), align, caption);
        painter.setPen(raised ? TxtShadowClr : TxtHiliteClr);
        painter.drawText(area.translated(offset, offset), align, caption);
    }
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : DisabledColor);
    painter.drawText(area, align, caption);
}

QImage TGradBtn::Render() const
{
    // A widget of empty size gives a null image.
    if (size().isEmpty())
        return {};
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    PaintGradient(painter);
    PaintFrame(painter);
    PaintCaption(painter);
    if (hasFocus() && ShowFocus) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The focus rectangle sits 2 pixels inside the button's edges.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
    return image;
}

void TGradBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

} // namespace zandrel::workbench
