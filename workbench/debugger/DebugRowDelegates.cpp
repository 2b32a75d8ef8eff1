/*
 * Paints the debugger's bank rows and code lines by hand instead of through the default style. A
 * bank row's display text is split at its first three commas into number, owner, count and name;
 * the owner field itself is never drawn, because its colour arrives separately through
 * OwnerColorRole, and RunningRole picks the darker fill. sizeHint repeats paint's fixed column
 * widths, so a row is measured as wide as its name needs. Code lines look only at BreakpointRole
 * and the selection or focus state.
 */
#include "workbench/debugger/DebugRowDelegates.h"

#include "workbench/widgets/QtColor.h"

#include <QPainter>

namespace zandrel::workbench {
namespace {

const QColor LightGrey(176, 176, 176);
const QColor DarkGrey(152, 152, 152);

} // namespace

void TBankRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The name may hold commas: only the first three separate fields.
    const QString text = index.data().toString();
    // Positions of the first three commas. For "3,2,14,Alpha, beta" they are 1, 3 and 6, giving
    // number "3", count "14" and name "Alpha, beta"; the owner field between the first and second
    // comma is skipped.
    const int first = text.indexOf(',');
    const int second = text.indexOf(',', first + 1);
    const int third = text.indexOf(',', second + 1);
    const QString number = text.left(first);
    const QString count = text.mid(second + 1, third - second - 1);
    const QString name = text.mid(third + 1);
    const QRect rect = option.rect;
    painter->save();
    // The fill alone tells the running bank from the others, so selection is drawn as an outline
    // further down.
    painter->fillRect(rect, index.data(RunningRole).toBool() ? DarkGrey : LightGrey);
    painter->setPen(Qt::black);
    // Number column: 22 pixels wide, starting 2 pixels in, right-aligned so numbers of different
    // lengths line up.
    const QRect numberRect(rect.left() + 2, rect.top(), 22, rect.height());
    painter->drawText(numberRect, Qt::AlignVCenter | Qt::AlignRight, number);
    // The owner box is a square 6 pixels shorter than the row and at least 4 pixels; an 18-pixel
    // row gives a 12-pixel box.
    const int box = std::max(rect.height() - 6, 4);
    // The black pen set above outlines the box, and the brush fills it with the owner's colour.
    painter->setBrush(ToQColor(index.data(OwnerColorRole).toInt()));
    painter->drawRect(numberRect.right() + 4, rect.top() + 3, box, box);
    const QRect countRect(numberRect.right() + box + 8, rect.top(), 30, rect.height());
    painter->drawText(countRect, Qt::AlignVCenter | Qt::AlignRight, count);
    painter->drawText(QRect(countRect.right() + 6, rect.top(), rect.right() - countRect.right() - 6, rect.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, name);
    if (option.state & QStyle::State_Selected) {
        // The brush is cleared so the selection outline does not cover the row just drawn.
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

// Width is the fixed part 2+22+4+box+4+30+6, which is 80 for a 12-pixel box, plus the name's width
// and 4 pixels of margin; the height stays the style's own.
QSize TBankRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // Number, owner box and count before the name, as paint() lays them out.
    const int box = std::max(base.height() - 6, 4);
    const int nameLeft = 2 + 22 + 4 + box + 4 + 30 + 6;
    // section(',', 3) keeps everything after the third comma, the same name paint() draws.
    return {nameLeft + option.fontMetrics.horizontalAdvance(index.data().toString().section(',', 3)) + 4, base.height()};
}

// Selection and focus both give the darker fill; a breakpoint line is drawn bold and red, inset 4
// pixels on the left and 2 on the right.
void TCodeLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const bool breakpoint = index.data(BreakpointRole).toBool();
    painter->save();
    painter->fillRect(option.rect, selected ? DarkGrey : LightGrey);
    QFont font = option.font;
    font.setBold(breakpoint);
    painter->setFont(font);
    painter->setPen(breakpoint ? Qt::red : Qt::black);
    painter->drawText(option.rect.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    painter->restore();
}

} // namespace zandrel::workbench
