/*
 * Emits the enter or leave signal first, then passes each event on to QAbstractButton's own
 * handling.
 */
#include "workbench/widgets/HoverButton.h"

namespace zandrel::workbench {

void THoverButton::enterEvent(QEnterEvent* event)
{
    emit OnMouseEnter();
    QAbstractButton::enterEvent(event);
}

void THoverButton::leaveEvent(QEvent* event)
{
    emit OnMouseLeave();
    QAbstractButton::leaveEvent(event);
}

} // namespace zandrel::workbench
