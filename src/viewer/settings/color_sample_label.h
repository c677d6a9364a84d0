#pragma once

#include <QLabel>

#include "shared/color_text.h"

namespace lumipane {

// A label that shows a background and a text colour as the settings name them, so a system
// colour stays a system colour on its way back to the settings.
class ColorSampleLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ColorSampleLabel(const QString &text, QWidget *parent = nullptr);

    TColor backColor() const { return m_back; }
    TColor fontColor() const { return m_font; }
    void setBackColor(TColor color);
    void setFontColor(TColor color);

private:
    void repaintColors();
    TColor m_back = clBtnFace;
    TColor m_font = static_cast<TColor>(0x80000012); // clBtnText
};

} // namespace lumipane
