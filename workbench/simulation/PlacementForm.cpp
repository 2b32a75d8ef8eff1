/*
 * A translucent, frameless overlay that stays on top and shows a dashed rectangle with a release
 * hint. It passes mouse events through and does not take focus, so the drag under it goes on.
 */
#include "workbench/simulation/PlacementForm.h"

#include <QPainter>

namespace zandrel::workbench {

TPlacementForm::TPlacementForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("TPlacementForm");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(0.6);
}

void TPlacementForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(176, 176, 176));
    painter.setPen(QPen(QColor(64, 64, 64), 2, Qt::DashLine));
    // The inset keeps the 2-pixel pen inside the widget's edges.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.drawText(rect(), Qt::AlignCenter, "Release to open a debugger here");
}

} // namespace zandrel::workbench
