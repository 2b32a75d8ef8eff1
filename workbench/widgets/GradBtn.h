#pragma once
// A push button painted with a colour gradient, a 3-D frame and a raised or inset
// caption.
#include "workbench/widgets/HoverButton.h"

#include <QColor>
#include <cstdint>

namespace zandrel::workbench {

enum class TGradientStyle { gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter };
enum class TTextStyle { tsNormal, tsRaised, tsInset };
enum class TShadeType { stLight, stHeavy };
enum class TPreset { None, GoldCoast, LimeBox, Aluminum, SunRise, BrassedOff };
enum class TJustification { jLeft, jCenter, jRight };

class TGradBtn : public THoverButton {
    Q_OBJECT
public:
    explicit TGradBtn(QWidget* parent = nullptr);

    QColor DisabledColor;
    QColor BtnHiliteClr;
    QColor BtnShadowClr;
    int BtnFrameSize = 1;
    QColor TxtHiliteClr;
    QColor TxtShadowClr;
    QColor BeginColor = QColor(0, 0, 128);
    QColor EndColor = QColor(0, 255, 255);
    bool SwapColors = true;
    bool ShowFocus = true;
    TGradientStyle GradientStyle = TGradientStyle::gsVertCenter;
    TTextStyle TextStyle = TTextStyle::tsRaised;
    TShadeType TextShadeType = TShadeType::stLight;
    TJustification Justification = TJustification::jCenter;

    // Presets only set colours while a form is designed; at run time they do nothing.
    TPreset Presets() const { return FPresets; }
    void SetPresets(TPreset) {}

    // The button as it is drawn, gradient, frame and caption.
    QImage Render() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPreset FPresets = TPreset::None;

    void PaintGradient(QPainter& painter) const;
    void PaintFrame(QPainter& painter) const;
    void PaintCaption(QPainter& painter) const;
};

} // namespace zandrel::workbench
