#pragma once

#include <QLabel>

#include "shared/text/color_text.h"

namespace lumipane {

// A label that shows a background and a text colour as the settings name them, so a system
// colour stays a system colour on its way back to the settings.
class ColorSampleLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ColorSampleLabel(const QString &text, QWidget *parent = nullptr);

    ColorCode backColor() const { return m_back; }
    ColorCode fontColor() const { return m_font; }
    void setBackColor(ColorCode color);
    void setFontColor(ColorCode color);

private:
    void repaintColors();
    ColorCode m_back = clBtnFace;
    ColorCode m_font = static_cast<ColorCode>(0x80000012); // clBtnText
};

} // namespace lumipane
