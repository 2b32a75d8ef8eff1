#pragma once
// A button that tells its owner when the mouse enters and leaves it; the base of the
// workbench's own buttons.
#include <QAbstractButton>

namespace zandrel::workbench {

class THoverButton : public QAbstractButton {
    Q_OBJECT
public:
    using QAbstractButton::QAbstractButton;

signals:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace zandrel::workbench
