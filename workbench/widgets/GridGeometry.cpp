/*
 * Integer pixel geometry of the board grid. The pitch S fixes all offsets inside a field once, in
 * the constructor, and DirectionMark and CrossOutLines add them to a field's origin at x·S, y·S.
 * The free functions map a pixel to its field, give the control's size, centre field text, fit the
 * robot disc, sample the hull image and shade colours.
 */
#include "workbench/widgets/GridGeometry.h"

#include <algorithm>

namespace zandrel::workbench {

TGridGeometry::TGridGeometry(int squareSize) : S(squareSize)
{
    // For S = 29: t = 28, A = 12, B = 17, C = 16, D = 23, CMirror = 13, DMirror = 6, E = 14, F =
    // 15, G = 3, H = 27.
    const int t = S - 1;
    A = t * 3 / 7;
    B = t - A + 1;
    C = t * 14 / 24;
    D = t * 23 / 27;
    CMirror = S - C;
    DMirror = S - D;
    E = (t - 1) / 2 + 1;
    F = t / 2 + 1;
    G = (t - t * 11 / 13) / 2 + 1;
    H = t - G + 2;
}

bool TGridGeometry::DirectionMark(int x, int y, int direction, std::array<TPoint, 4>& corners) const
{
    switch (direction) {
    case 0:
        // Up mirrors down along the field: with S = 29 the base lies on row 13 and the tip on row
        // 6, above it.
        corners = {{{A, CMirror}, {B, CMirror}, {E, DMirror}, {F, DMirror}}};
        break;
    case 1:
        // Two base points first, then the two tip points, in every direction.
        corners = {{{C, A}, {C, B}, {D, E}, {D, F}}};
        break;
    case 2:
        corners = {{{A, C}, {B, C}, {E, D}, {F, D}}};
        break;
    case 3:
        corners = {{{CMirror, A}, {CMirror, B}, {DMirror, E}, {DMirror, F}}};
        break;
    default:
        return false;
    }
    const TPoint origin = FieldOrigin(x, y);
    // The offsets are inside the field; adding its origin turns them into control pixels.
    for (TPoint& corner : corners)
        corner = {corner.X + origin.X, corner.Y + origin.Y};
    return true;
}

std::array<TLine, 2> TGridGeometry::CrossOutLines(int x, int y) const
{
    const int w = CrossOutPenWidth();
    const TPoint o = FieldOrigin(x, y);
    // Each stroke starts 2 + w in from one corner and stops w short of the opposite edge: S = 27
    // gives w = 3, near 5, far 23.
    const int nearEdge = 2 + w;
    const int farEdge = S - 1 - w;
    return {{{{o.X + nearEdge, o.Y + nearEdge}, {o.X + farEdge, o.Y + farEdge}},
             {{o.X + farEdge, o.Y + nearEdge}, {o.X + nearEdge, o.Y + farEdge}}}};
}

TPoint FieldAtPixel(int px, int py, int squareSize)
{
    // The −1 skips the grid's first pixel line. With pitch 20, pixel 20 is in field 0 and pixel 21
    // in field 1.
    return {(px - 1) / squareSize, (py - 1) / squareSize};
}

TPoint GridPixelSize(int cols, int rows, int squareSize)
{
    // One extra pixel closes the last grid line: 10×8 fields of pitch 20 need 201×161 pixels.
    return {cols * squareSize + 1, rows * squareSize + 1};
}

TPoint FieldTextOrigin(int x, int y, int squareSize, int textWidth, int textHeight)
{
    // Pitch 20, text 10×12 on field (2, 3): ((22 − 10)/2 + 40, (22 − 12)/2 + 60) = (46, 65).
    return {(squareSize + 2 - textWidth) / 2 + x * squareSize, (squareSize + 2 - textHeight) / 2 + y * squareSize};
}

int RobotDiscMargin(int size)
{
    // For n = 26: q = 26·11/13 − 1 = 21, so the margin is (26 − 21 − 1)/2 = 2.
    const int q = size * 11 / 13 - 1;
    return (size - q - 1) / 2;
}

TPoint HullSamplePoint(int i, int j, int size, int hullWidth, int hullHeight)
{
    // The last row and column of the image would land one past the hull's edge.
    const int x = ((i + 1) * 2 * hullWidth / size) / 2;
    // Without the clamp the last pixel would sample past the hull: hull width 40 and n = 20 give x
    // = 40 for i = 19, clamped to 39.
    const int y = ((j + 1) * 2 * hullHeight / size) / 2;
    return {std::clamp(x, 0, hullWidth - 1), std::clamp(y, 0, hullHeight - 1)};
}

int32_t ShadeColor(int32_t color, int brightness)
{
    int32_t shaded = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int byte = (color >> shift) & 0xFF;
        // Brightness 128 keeps a byte as it is, and 64 halves it: 200 becomes 100.
        shaded |= ((byte * brightness / 128) & 0xFF) << shift;
    }
    return shaded;
}

} // namespace zandrel::workbench
