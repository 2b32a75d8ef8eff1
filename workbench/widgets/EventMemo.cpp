/*
 * A non-wrapping plain text editor that reports caret moves as signals. After the base class
 * handles each key and mouse event, UpdatePosition reads the caret's block number and its offset
 * within the block. It compares them, and the line count, with the stored values, stores the new
 * ones and emits the row signal, the column signal or both.
 */
#include "workbench/widgets/EventMemo.h"

#include <QTextBlock>
#include <algorithm>

namespace zandrel::workbench {

TEventMemo::TEventMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TEventMemo::UpdatePosition()
{
    const QTextCursor cursor = textCursor();
    const int row = cursor.blockNumber();
    // The offset from the start of the block, so it counts characters, not screen columns.
    const int col = cursor.position() - cursor.block().position();
    const int lines = document()->blockCount();
    // A changed line count also counts as a row change, so an edit that adds or removes lines
    // signals even when the caret stays on its row.
    const bool rowChanged = row != FRow || lines != FLineCount;
    const bool colChanged = col != FCol;
    FRow = row;
    FCol = col;
    FLineCount = lines;
    if (rowChanged)
        emit OnRowChange(this, col, row);
    if (colChanged)
        emit OnColChange(this, col, row);
}

void TEventMemo::GoToLine(int row)
{
    const int line = std::clamp(row, 0, document()->blockCount() - 1);
    QTextCursor cursor(document()->findBlockByNumber(line));
    setTextCursor(cursor);
    ensureCursorVisible();
    // Setting the cursor does not go through the event handlers, so the position is updated here.
    UpdatePosition();
}

void TEventMemo::keyPressEvent(QKeyEvent* event)
{
    // The base class runs first, so the caret has already moved when its position is read.
    QPlainTextEdit::keyPressEvent(event);
    UpdatePosition();
}

void TEventMemo::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    UpdatePosition();
}

void TEventMemo::mousePressEvent(QMouseEvent* event)
{
    QPlainTextEdit::mousePressEvent(event);
    UpdatePosition();
}

void TEventMemo::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    UpdatePosition();
}

void TEventMemo::mouseMoveEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    UpdatePosition();
}

} // namespace zandrel::workbench
