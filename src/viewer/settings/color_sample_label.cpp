#include "viewer/settings/color_sample_label.h"

#include <QApplication>

namespace lumipane {

ColorSampleLabel::ColorSampleLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setMinimumHeight(28);
    repaintColors();
}

void ColorSampleLabel::setBackColor(ColorCode color)
{
    m_back = color;
    repaintColors();
}

void ColorSampleLabel::setFontColor(ColorCode color)
{
    m_font = color;
    repaintColors();
}

void ColorSampleLabel::repaintColors()
{
    const QPalette app = QApplication::palette();
    QPalette p = palette();
    p.setColor(QPalette::Window, colorToQColor(m_back, app));
    p.setColor(QPalette::WindowText, colorToQColor(m_font, app));
    setPalette(p);
}

} // namespace lumipane
