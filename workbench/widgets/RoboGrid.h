#pragma once
// The board control: a grid of square fields and the drawing operations for what
// stands on them. It draws into its own canvas image, so owners may draw at any time
// (not only while Qt paints), and shows that image.
#include "workbench/widgets/FieldContent.h"
#include "workbench/widgets/GridGeometry.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel::workbench {

struct TFieldClickEvent {
    class TRoboGrid* Sender = nullptr;
    int FieldX = 0;
    int FieldY = 0;
    int CoordX = 0;
    int CoordY = 0;
};

class TRoboGrid : public QWidget {
    Q_OBJECT
public:
    explicit TRoboGrid(QWidget* parent = nullptr);

    int Cols() const { return FCols; }
    int Rows() const { return FRows; }
    int SquareSize() const { return Geometry.S; }
    // Storing only: the owner repaints.
    void SetCols(int cols) { FCols = std::max(cols, 0); }
    void SetRows(int rows) { FRows = std::max(rows, 0); }
    void SetSquareSize(int squareSize);
    const TGridGeometry& Geom() const { return Geometry; }

    QColor Color = QColor(240, 240, 240); // button face
    QColor GridColor = QColor(144, 144, 144);
    QColor CrossOutColor = QColor(255, 255, 0);
    void SetBackBitmap(const QPixmap& bitmap);
    void SetGreyHull(const QImage& hull);
    const QImage& GreyHull() const { return FGreyHull; }

    // The whole board: background, grid lines, then OnPaint for the owner's drawing.
    void Paint();

    // A robot disc of size × size pixels shaded in `color`; pixels of the grid's
    // background colour are transparent.
    QImage RenderRobotImage(int size, int32_t color) const;
    void DrawBitmapAt(int x, int y, const QImage& bitmap);
    // Many bitmaps, each placed as DrawBitmapAt places it, in one pass over the canvas:
    // a busy board redraws thousands of fields at a time.
    struct TFieldBitmap {
        int X = 0;
        int Y = 0;
        const QImage* Bitmap = nullptr;
    };
    void DrawBitmapsAt(const std::vector<TFieldBitmap>& bitmaps);
    void ClearField(int x, int y, const QColor& color);
    void CrossOut(int x, int y);
    void DrawFieldText(int x, int y, const QString& text);
    void DrawDirectionMark(int x, int y, int direction, const QColor& color);
    void DrawInstrSetMark(int x, int y, bool dotted, const QColor& color);

    // Everything on one field, in the order the simulation window draws a robot.
    void DrawField(int x, int y, const TFieldContent& content);

    // What the control shows; tests read its pixels.
    const QImage& Canvas() const { return FCanvas; }

signals:
    void OnPaint(TRoboGrid* sender);
    void OnFieldClick(const TFieldClickEvent& event);
    void OnRightFieldClick(const TFieldClickEvent& event);
    void OnMouseDown(QMouseEvent* event);
    void OnMouseUp(QMouseEvent* event);
    void OnMouseMove(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int FCols = 16;
    int FRows = 16;
    TGridGeometry Geometry{16};
    QPixmap FBackBitmap;
    QImage FGreyHull;
    QImage FCanvas;
    QPoint PressPosition;
    // Robot images by colour, for the current square size and hull.
    QHash<int32_t, QImage> RobotImages;

    void FillArea(const QRect& area, const QColor& color);
    const QImage& RobotImageFor(int32_t color);
};

// A grey shading template of our own: light from the upper left, darker towards the
// rim. Brightness stays at or below 128, so no colour byte wraps when shaded.
QImage MakeGreyHull(int size = 64);

} // namespace zandrel::workbench
