#pragma once
// A plain text editor that tells its owner when the caret changes row or column.
#include <QPlainTextEdit>

namespace zandrel::workbench {

class TEventMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TEventMemo(QWidget* parent = nullptr);

    // 0-based, as of the last key or mouse action.
    int Row() const { return FRow; }
    int Col() const { return FCol; }
    int LineCount() const { return FLineCount; }

    // Puts the caret on the first character of line `row` (0-based, clamped).
    void GoToLine(int row);

    // Recomputes row, column and line count and notifies what changed.
    void UpdatePosition();

signals:
    void OnRowChange(TEventMemo* sender, int col, int row);
    void OnColChange(TEventMemo* sender, int col, int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int FRow = 0;
    int FCol = 0;
    int FLineCount = 1;
};

} // namespace zandrel::workbench
