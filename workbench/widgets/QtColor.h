#pragma once
// Colours travel through the plain code as R + 256 G + 65536 B; Qt wants QColor.
#include <QColor>
#include <cstdint>

namespace zandrel::workbench {

inline QColor ToQColor(int32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline int32_t FromQColor(const QColor& color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

} // namespace zandrel::workbench
