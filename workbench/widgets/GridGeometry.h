#pragma once
// Where the board grid draws: the field pitch and the derived offsets of the
// direction wedges and the instruction set circle, all in whole pixels.
#include <array>
#include <cstdint>

namespace zandrel::workbench {

struct TPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TLine {
    TPoint From;
    TPoint To;
    bool operator==(const TLine&) const = default;
};

// Offsets inside one field for the pitch s = SquareSize (t = s − 1, integer division).
struct TGridGeometry {
    int S = 0;
    int A = 0, B = 0;         // wedge base, across the direction
    int C = 0, D = 0;         // wedge base and tip, along the direction
    int CMirror = 0, DMirror = 0;
    int E = 0, F = 0;         // the two tip points
    int G = 0, H = 0;         // instruction set circle box

    explicit TGridGeometry(int squareSize);

    // Top left pixel corner of field (x, y).
    TPoint FieldOrigin(int x, int y) const { return {x * S, y * S}; }

    // The four corners of the wedge pointing in `direction` (0 up, 1 right, 2 down,
    // 3 left) on field (x, y); false for any other direction.
    bool DirectionMark(int x, int y, int direction, std::array<TPoint, 4>& corners) const;

    // The two strokes of the cross over a dead robot, and their pen width.
    std::array<TLine, 2> CrossOutLines(int x, int y) const;
    int CrossOutPenWidth() const { return S / 9; }
};

// The field under a mouse press at pixel (px, py); division truncates towards zero,
// so pixel 0 still belongs to field 0.
TPoint FieldAtPixel(int px, int py, int squareSize);

// The board control's pixel size for cols × rows fields.
TPoint GridPixelSize(int cols, int rows, int squareSize);

// Where a field text of size W × H goes so that it is centred on field (x, y).
TPoint FieldTextOrigin(int x, int y, int squareSize, int textWidth, int textHeight);

// Robot image of n × n pixels: the shaded disc spans from (Margin, Margin) to
// (n − Margin, n − Margin).
int RobotDiscMargin(int size);

// The grey hull pixel that shades robot image pixel (i, j) of an n × n image,
// kept inside the hull (hull sizes must be positive).
TPoint HullSamplePoint(int i, int j, int size, int hullWidth, int hullHeight);

// Colour bytes (R + 256 G + 65536 B) scaled by the hull brightness v (0..255):
// each byte becomes byte × v div 128, modulo 256.
int32_t ShadeColor(int32_t color, int brightness);

} // namespace zandrel::workbench
