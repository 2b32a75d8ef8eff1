#pragma once
// How the debugger draws its bank list rows and code lines.
#include <QStyledItemDelegate>

namespace zandrel::workbench {

// Item data of a bank row: its owner program's colour (R + 256 G + 65536 B), and
// whether the shown task runs in it.
constexpr int OwnerColorRole = Qt::UserRole;
constexpr int RunningRole = Qt::UserRole + 1;
// Item data of a code line: a breakpoint sits on it.
constexpr int BreakpointRole = Qt::UserRole + 2;

// "number,owner,count,name" drawn as the number, a box in the owner's colour, the
// count and the name, on darker grey for the running bank.
class TBankRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Wide enough for the whole name.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Light grey lines, darker when selected; breakpoint lines in red bold.
class TCodeLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zandrel::workbench
