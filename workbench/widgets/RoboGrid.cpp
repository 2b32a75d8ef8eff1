/*
 * Keeps a board image of square fields separated by one-pixel grid lines, draws robots, marks and
 * text into it, and copies it to the screen when Qt paints. Paint sizes and clears the whole
 * canvas, draws the lines, then emits OnPaint so the owner draws the fields. Every other draw call
 * changes only part of the canvas and asks for a repaint. Robot discs are cached by colour, and
 * the cache is emptied whenever the square size or the shading hull changes, since both shape the
 * image.
 */
#include "workbench/widgets/RoboGrid.h"

#include "workbench/widgets/QtColor.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

namespace zandrel::workbench {
namespace {

constexpr int FieldTextWidthLimit = 64;

// Picks the largest bold serif size, from 8 points down, at which ten digits measure under 64
// pixels; if none does, the loop ends having set 2 points.
QFont FieldTextFont()
{
    QFont font("DejaVu Serif");
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    for (int points = 8; points > 1; --points) {
        font.setPointSize(points);
        if (QFontMetrics(font).horizontalAdvance("1234567890") < FieldTextWidthLimit)
            break;
    }
    return font;
}

} // namespace

TRoboGrid::TRoboGrid(QWidget* parent) : QWidget(parent)
{
    // paintEvent copies the full canvas over the widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The canvas is still null here, so SetGreyHull skips its repaint and the next line does it.
    SetGreyHull(MakeGreyHull());
    Paint();
}

void TRoboGrid::SetSquareSize(int squareSize)
{
    // Zero or negative sizes become 1; the cached discs were rendered at the old size.
    Geometry = TGridGeometry(std::max(squareSize, 1));
    RobotImages.clear();
}

void TRoboGrid::SetBackBitmap(const QPixmap& bitmap)
{
    FBackBitmap = bitmap;
    Paint();
}

void TRoboGrid::SetGreyHull(const QImage& hull)
{
    // RGB32 makes every hull pixel opaque, so RenderRobotImage can read brightness from the blue
    // byte of the grey alone.
    FGreyHull = hull.convertToFormat(QImage::Format_RGB32);
    RobotImages.clear();
    if (!FCanvas.isNull())
        Paint();
}

void TRoboGrid::FillArea(const QRect& area, const QColor& color)
{
    QPainter painter(&FCanvas);
    // Once a background bitmap is set, it tiles every filled area and the colour argument is
    // ignored.
    if (FBackBitmap.isNull())
        painter.fillRect(area, color);
    else
        painter.fillRect(area, QBrush(FBackBitmap));
}

void TRoboGrid::Paint()
{
    const TPoint size = GridPixelSize(FCols, FRows, Geometry.S);
    setFixedSize(size.X, size.Y);
    // The canvas is reallocated only when the board's pixel size changes; otherwise it is reused
    // and overwritten.
    if (FCanvas.size() != QSize(size.X, size.Y))
        FCanvas = QImage(size.X, size.Y, QImage::Format_ARGB32_Premultiplied);
    FillArea(FCanvas.rect(), Color);
    {
        QPainter painter(&FCanvas);
        painter.setPen(QPen(GridColor, 1));
        // Rows and columns each get their own lines, so boards need not be square.
        for (int i = 0; i <= FCols; ++i)
            painter.drawLine(i * Geometry.S, 0, i * Geometry.S, size.Y - 1);
        for (int i = 0; i <= FRows; ++i)
            painter.drawLine(0, i * Geometry.S, size.X - 1, i * Geometry.S);
    }
    emit OnPaint(this);
    update();
}

QImage TRoboGrid::RenderRobotImage(int size, int32_t color) const
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Color);
    // The disc is drawn in a key colour that differs from the background: white on a black board,
    // black otherwise.
    const QColor key = Color.rgb() == qRgb(0, 0, 0) ? QColor(Qt::white) : QColor(Qt::black);
    const int margin = RobotDiscMargin(size);
    {
        QPainter painter(&image);
        painter.setPen(key);
        painter.setBrush(key);
        painter.drawEllipse(QRect(QPoint(margin, margin), QPoint(size - margin - 1, size - margin - 1)));
    }
    const bool haveHull = !FGreyHull.isNull();
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            // Only key pixels are shaded. Each takes its brightness from the hull at the matching
            // position, or 128 without a hull, and ShadeColor mixes that with the robot colour.
            if (image.pixel(i, j) != key.rgb())
                continue;
            int brightness = 128;
            if (haveHull) {
                const TPoint at = HullSamplePoint(i, j, size, FGreyHull.width(), FGreyHull.height());
                brightness = qBlue(FGreyHull.pixel(at.X, at.Y));
            }
            image.setPixel(i, j, ToQColor(ShadeColor(color, brightness)).rgb());
        }
    }
    // The background colour shows the board through.
    const QRgb transparent = Color.rgb();
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i)
            if (image.pixel(i, j) == transparent)
                image.setPixel(i, j, qRgba(0, 0, 0, 0));
    return image;
}

const QImage& TRoboGrid::RobotImageFor(int32_t color)
{
    auto found = RobotImages.find(color);
    // A colour is rendered at the current square size on its first request and reused until
    // SetSquareSize or SetGreyHull empties the cache.
    if (found == RobotImages.end())
        found = RobotImages.insert(color, RenderRobotImage(Geometry.S, color));
    return *found;
}

void TRoboGrid::DrawBitmapAt(int x, int y, const QImage& bitmap)
{
    QPainter painter(&FCanvas);
    // The +1 places the image just inside the field's top-left grid lines.
    painter.drawImage(x * Geometry.S + 1, y * Geometry.S + 1, bitmap);
    update();
}

void TRoboGrid::DrawBitmapsAt(const std::vector<TFieldBitmap>& bitmaps)
{
    // An empty list draws nothing and requests no repaint; otherwise one painter and one update
    // serve all the bitmaps.
    if (bitmaps.empty())
        return;
    QPainter painter(&FCanvas);
    for (const TFieldBitmap& each : bitmaps)
        painter.drawImage(each.X * Geometry.S + 1, each.Y * Geometry.S + 1, *each.Bitmap);
    update();
}

void TRoboGrid::ClearField(int x, int y, const QColor& color)
{
    // Negative field coordinates are ignored. S−1 pixels per side fills the field up to, but not
    // over, its right and bottom lines.
    if (x < 0 || y < 0)
        return;
    FillArea(QRect(x * Geometry.S + 1, y * Geometry.S + 1, Geometry.S - 1, Geometry.S - 1), color);
    update();
}

void TRoboGrid::CrossOut(int x, int y)
{
    QPainter painter(&FCanvas);
    painter.setPen(QPen(CrossOutColor, std::max(Geometry.CrossOutPenWidth(), 1)));
    for (const TLine& line : Geometry.CrossOutLines(x, y))
        painter.drawLine(line.From.X, line.From.Y, line.To.X, line.To.Y);
    update();
}

void TRoboGrid::DrawFieldText(int x, int y, const QString& text)
{
    QPainter painter(&FCanvas);
    painter.setFont(FieldTextFont());
    const QFontMetrics metrics(painter.font());
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    const TPoint origin = FieldTextOrigin(x, y, Geometry.S, size.width(), size.height());
    painter.setPen(Qt::black);
    // A black copy, one pixel right and down, under the white text keeps it readable on light and
    // dark fields.
    painter.drawText(QRect(QPoint(origin.X + 1, origin.Y + 1), size), Qt::AlignLeft | Qt::AlignTop, text);
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(origin.X, origin.Y), size), Qt::AlignLeft | Qt::AlignTop, text);
    update();
}

void TRoboGrid::DrawDirectionMark(int x, int y, int direction, const QColor& color)
{
    std::array<TPoint, 4> corners{};
    // Nothing is drawn when DirectionMark returns false for this direction.
    if (!Geometry.DirectionMark(x, y, direction, corners))
        return;
    QPolygon polygon;
    for (const TPoint& corner : corners)
        polygon << QPoint(corner.X, corner.Y);
    QPainter painter(&FCanvas);
    painter.setPen(color);
    painter.setBrush(color);
    painter.drawPolygon(polygon);
    update();
}

void TRoboGrid::DrawInstrSetMark(int x, int y, bool dotted, const QColor& color)
{
    QPainter painter(&FCanvas);
    painter.setPen(QPen(color, 1, dotted ? Qt::DotLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    const TPoint o = Geometry.FieldOrigin(x, y);
    // The circle's bounding box runs from G to H−1 pixels past the field origin on both axes.
    painter.drawEllipse(QRect(QPoint(o.X + Geometry.G, o.Y + Geometry.G), QPoint(o.X + Geometry.H - 1, o.Y + Geometry.H - 1)));
    update();
}

void TRoboGrid::DrawField(int x, int y, const TFieldContent& content)
{
    ClearField(x, y, ToQColor(content.Background));
    DrawBitmapAt(x, y, RobotImageFor(content.RobotColor));
    // InstrSet 1 gives a dotted circle, 2 a solid one, and any other value none. Text comes last
    // so it stays above the robot and the marks.
    if (content.InstrSet == 1 || content.InstrSet == 2)
        DrawInstrSetMark(x, y, content.InstrSet == 1, ToQColor(content.InstrSetColor));
    for (const TDirectionMark& mark : content.Directions)
        DrawDirectionMark(x, y, mark.Direction, ToQColor(mark.Color));
    if (!content.Alive)
        CrossOut(x, y);
    if (!content.Text.empty())
        DrawFieldText(x, y, QString::fromStdString(content.Text));
}

void TRoboGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, FCanvas);
}

void TRoboGrid::mousePressEvent(QMouseEvent* event)
{
    PressPosition = event->position().toPoint();
    emit OnMouseDown(event);
}

void TRoboGrid::mouseReleaseEvent(QMouseEvent* event)
{
    emit OnMouseUp(event);
    // The field comes from where the button went down, so a drag reports the starting field
    // together with the release coordinates.
    const TPoint field = FieldAtPixel(PressPosition.x(), PressPosition.y(), Geometry.S);
    const QPoint release = event->position().toPoint();
    const TFieldClickEvent click{this, field.X, field.Y, release.x(), release.y()};
    // Buttons other than left and right produce only OnMouseUp.
    if (event->button() == Qt::LeftButton)
        emit OnFieldClick(click);
    else if (event->button() == Qt::RightButton)
        emit OnRightFieldClick(click);
}

void TRoboGrid::mouseMoveEvent(QMouseEvent* event)
{
    emit OnMouseMove(event);
}

QImage MakeGreyHull(int size)
{
    QImage hull(size, size, QImage::Format_RGB32);
    const double light = size * 0.35; // the highlight sits up and to the left
    const double reach = size * 0.95;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x - light, y - light) / reach;
            // Brightness falls linearly with distance from the highlight, scaled by 0.95·size, and
            // is held between 40 and 128. For size 64, pixel (0,0) lies 0.52 of the 60.8 reach
            // away, giving 82; pixel (63,63) gives 45.
            const int v = std::clamp(static_cast<int>(std::lround(128 - 88 * distance)), 40, 128);
            hull.setPixel(x, y, qRgb(v, v, v));
        }
    }
    return hull;
}

} // namespace zandrel::workbench
