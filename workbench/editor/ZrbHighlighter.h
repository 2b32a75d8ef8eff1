#pragma once
// Colours program source in the editor: mnemonics, each kind of variable, labels,
// defines and parameters, numbers, comments, header and bank lines.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

namespace zandrel::workbench {

class TZrbHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit TZrbHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    std::array<QTextCharFormat, 11> Formats;
};

} // namespace zandrel::workbench
