#pragma once
// The editor's message log: read-only lines below the text, reports separated by an
// empty line, never more than MessageLogLines lines (the oldest go first).
#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace zandrel::workbench {

class TMessageLog : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMessageLog(QWidget* parent = nullptr);

    // Appends the line and scrolls to it.
    void AddMessage(const QString& text);
    // An empty line (unless the log is empty), then the lines.
    void AddReport(const std::vector<std::string>& lines);
};

} // namespace zandrel::workbench
