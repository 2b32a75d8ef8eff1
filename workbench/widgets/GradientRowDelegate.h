#pragma once
// Draws a list cell on a gradient from its program's colour (the item's user data,
// R + 256 G + 65536 B) to grey, with the item's text over it.
#include <QStyledItemDelegate>

namespace zandrel::workbench {

constexpr int ProgramColorRole = Qt::UserRole;

class TGradientRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zandrel::workbench
