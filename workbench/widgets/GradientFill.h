#pragma once
// Row backgrounds of the program lists: a horizontal blend from colour a at the
// rectangle's left column to colour b at its right column.
#include <QPainter>
#include <QRect>
#include <cstdint>

namespace zandrel::workbench {

void GradientFill(int32_t a, int32_t b, QPainter& canvas, const QRect& rect);

} // namespace zandrel::workbench
