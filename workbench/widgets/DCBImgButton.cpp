/*
 * A button that paints one of four pixmaps and one of four fonts chosen by its state, with its
 * text centred on top. The enter, leave, press and release handlers keep mouse-over and pressed
 * flags, repaint, and then pass the event on. StateImage and StateFont combine these flags with
 * the enabled and checked states.
 */
#include "workbench/widgets/DCBImgButton.h"

#include <QPainter>

namespace zandrel::workbench {

TDCBImgButton::TDCBImgButton(QWidget* parent) : THoverButton(parent)
{
    setAttribute(Qt::WA_Hover);
}

const QPixmap& TDCBImgButton::StateImage() const
{
    if (!isEnabled())
        return ImgDisabled;
    // Disabled wins over all. A checked button always shows down; an unchecked one only while
    // pressed with the pointer still over it.
    if (isChecked() || (FMouseOver && FMousePressed))
        return ImgDown;
    if (FMouseOver)
        return ImgOver;
    return Img;
}

const QFont& TDCBImgButton::StateFont() const
{
    if (!isEnabled())
        return FontDisabled;
    if (isChecked() || (FMouseOver && FMousePressed))
        return FontDown;
    if (FMouseOver)
        return FontOver;
    // The normal state uses the widget's own font.
    return font();
}

QSize TDCBImgButton::sizeHint() const
{
    // Dividing by the device pixel ratio turns a 2× pixmap of 138×42 into a 69×21 hint.
    return Img.isNull() ? QSize(69, 21) : Img.size() / Img.devicePixelRatio();
}

void TDCBImgButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& image = StateImage();
    // A state without a pixmap draws only its text.
    if (!image.isNull())
        painter.drawPixmap(0, 0, image);
    painter.setFont(StateFont());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void TDCBImgButton::enterEvent(QEnterEvent* event)
{
    FMouseOver = true;
    update();
    THoverButton::enterEvent(event);
}

void TDCBImgButton::leaveEvent(QEvent* event)
{
    FMouseOver = false;
    // Pressed is cleared on leaving, so coming back with the button still held shows the over
    // image, not down.
    FMousePressed = false;
    update();
    THoverButton::leaveEvent(event);
}

void TDCBImgButton::mousePressEvent(QMouseEvent* event)
{
    FMousePressed = true;
    update();
    THoverButton::mousePressEvent(event);
}

void TDCBImgButton::mouseReleaseEvent(QMouseEvent* event)
{
    FMousePressed = false;
    update();
    THoverButton::mouseReleaseEvent(event);
}

} // namespace zandrel::workbench
