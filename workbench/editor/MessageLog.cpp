/*
 * A read-only, unwrapped log that holds at most MessageLogLines lines and puts an empty line
 * between reports.
 */
#include "workbench/editor/MessageLog.h"

#include "management/FormSupport.h"
#include "workbench/editor/EditorTexts.h"

#include <QTextBlock>

namespace zandrel::workbench {

TMessageLog::TMessageLog(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TMessageLog::AddMessage(const QString& text)
{
    // At the cap the first line and its line break are removed before appending, so the line count
    // stays at the limit.
    if (!document()->isEmpty() && document()->blockCount() >= MessageLogLines) {
        QTextCursor first(document()->firstBlock());
        first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        first.removeSelectedText();
    }
    appendPlainText(text);
    // The caret moves to the end so that ensureCursorVisible scrolls to the new line.
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

void TMessageLog::AddReport(const std::vector<std::string>& lines)
{
    if (!document()->isEmpty())
        AddMessage(QString());
    for (const std::string& line : lines)
        AddMessage(management::FromCp1252(line));
}

} // namespace zandrel::workbench
