#pragma once
// The outline that follows the mouse while a robot is dragged off the board: where
// its debugger will open.
#include <QWidget>

namespace zandrel::workbench {

class TPlacementForm : public QWidget {
    Q_OBJECT
public:
    explicit TPlacementForm(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zandrel::workbench
