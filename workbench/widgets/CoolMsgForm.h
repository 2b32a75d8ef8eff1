#pragma once
// The workbench's own message window: borderless, centred, one button, draggable
// by any point of its face. One instance serves the whole program.
#include <QDialog>
#include <QPoint>
#include <optional>

class QLabel;

namespace zandrel::workbench {

class TGradBtn;

class TCoolMsgForm : public QDialog {
    Q_OBJECT
public:
    explicit TCoolMsgForm(QWidget* parent = nullptr);

    QLabel* CaptionLabel;
    QLabel* MessageLabel;
    TGradBtn* GradBtn1;

    // The mouse offset of a drag in progress, or none.
    std::optional<QPoint> DragOffset() const { return FDragOffset; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QPoint> FDragOffset;
};

// The shared message window; created on first use when the program did not create it.
TCoolMsgForm& CoolMsgForm();
void SetCoolMsgForm(TCoolMsgForm* form);

// Shows the caption and text in the shared message window, modally.
void ShowCoolMessage(const QString& caption, const QString& text);

} // namespace zandrel::workbench
