/*
 * Paints each list cell itself, without calling the base class paint. It fills the cell with a
 * gradient from the colour under ProgramColorRole to grey 176, then draws the display text in
 * black. The text is bold while the row is selected, which is the only mark of selection.
 */
#include "workbench/widgets/GradientRowDelegate.h"

#include "core/ProgramColors.h"
#include "workbench/widgets/GradientFill.h"

#include <QPainter>

namespace zandrel::workbench {

void TGradientRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    // An item without that role gives toInt() 0, so its blend starts at black.
    GradientFill(index.data(ProgramColorRole).toInt(), RGB(176, 176, 176), *painter, option.rect);
    painter->setPen(Qt::black);
    QFont font = option.font;
    font.setBold(option.state & QStyle::State_Selected);
    painter->setFont(font);
    // The text is inset 4 pixels on the left and 2 on the right.
    painter->drawText(option.rect.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    painter->restore();
}

} // namespace zandrel::workbench
