#pragma once
// A flat button drawn from one bitmap per state (normal, mouse over, down, disabled),
// each with its own font; like a speed button it can stay down in a group.
#include "workbench/widgets/HoverButton.h"

#include <QFont>
#include <QPixmap>

namespace zandrel::workbench {

class TDCBImgButton : public THoverButton {
    Q_OBJECT
public:
    explicit TDCBImgButton(QWidget* parent = nullptr);

    QPixmap Img, ImgOver, ImgDown, ImgDisabled;
    QFont FontOver, FontDown, FontDisabled;

    bool MouseOver() const { return FMouseOver; }
    bool MousePressed() const { return FMousePressed; }

    // The bitmap and font the button is drawn with in its present state.
    const QPixmap& StateImage() const;
    const QFont& StateFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FMouseOver = false;
    bool FMousePressed = false;
};

} // namespace zandrel::workbench
