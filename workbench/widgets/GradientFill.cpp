/*
 * Paints a rectangle one vertical pixel line at a time, each coloured by GradientFillColor for its
 * column, so column left gets a and column right gets b. The painter state is saved and restored
 * around it.
 */
#include "workbench/widgets/GradientFill.h"

#include "workbench/widgets/Gradient.h"
#include "workbench/widgets/QtColor.h"

namespace zandrel::workbench {

void GradientFill(int32_t a, int32_t b, QPainter& canvas, const QRect& rect)
{
    canvas.save();
    // right() is inclusive, so both end columns are drawn.
    for (int x = rect.left(); x <= rect.right(); ++x) {
        canvas.setPen(QPen(ToQColor(GradientFillColor(a, b, rect.left(), rect.right(), x)), 1));
        canvas.drawLine(x, rect.top(), x, rect.bottom());
    }
    canvas.restore();
}

} // namespace zandrel::workbench
