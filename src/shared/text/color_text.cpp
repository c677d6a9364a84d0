#include "shared/text/color_text.h"

#include <array>

#include "shared/errors/errors.h"
#include "shared/text/integer_text.h"

namespace lumipane {

namespace {

struct ColorName
{
    ColorCode color;
    const char *name;
};

constexpr ColorCode sys(int index)
{
    return static_cast<ColorCode>(0x80000000u | unsigned(index));
}

const std::array<ColorName, 42> colorNames = { {
    { 0x000000, "clBlack" },
    { 0x000080, "clMaroon" },
    { 0x008000, "clGreen" },
    { 0x008080, "clOlive" },
    { 0x800000, "clNavy" },
    { 0x800080, "clPurple" },
    { 0x808000, "clTeal" },
    { 0x808080, "clGray" },
    { 0xC0C0C0, "clSilver" },
    { 0x0000FF, "clRed" },
    { 0x00FF00, "clLime" },
    { 0x00FFFF, "clYellow" },
    { 0xFF0000, "clBlue" },
    { 0xFF00FF, "clFuchsia" },
    { 0xFFFF00, "clAqua" },
    { 0xFFFFFF, "clWhite" },
    { sys(0), "clScrollBar" },
    { sys(1), "clBackground" },
    { sys(2), "clActiveCaption" },
    { sys(3), "clInactiveCaption" },
    { sys(4), "clMenu" },
    { sys(5), "clWindow" },
    { sys(6), "clWindowFrame" },
    { sys(7), "clMenuText" },
    { sys(8), "clWindowText" },
    { sys(9), "clCaptionText" },
    { sys(10), "clActiveBorder" },
    { sys(11), "clInactiveBorder" },
    { sys(12), "clAppWorkSpace" },
    { sys(13), "clHighlight" },
    { sys(14), "clHighlightText" },
    { sys(15), "clBtnFace" },
    { sys(16), "clBtnShadow" },
    { sys(17), "clGrayText" },
    { sys(18), "clBtnText" },
    { sys(19), "clInactiveCaptionText" },
    { sys(20), "clBtnHighlight" },
    { sys(21), "cl3DDkShadow" },
    { sys(22), "cl3DLight" },
    { sys(23), "clInfoText" },
    { sys(24), "clInfoBk" },
    { clNone, "clNone" },
} };

// Which palette colour stands for each system colour index.
QColor systemColor(int index, const QPalette &p)
{
    switch (index) {
    case 0:
        return p.color(QPalette::Button);
    case 1:
        return p.color(QPalette::Window);
    case 2:
        return p.color(QPalette::Active, QPalette::Highlight);
    case 3:
        return p.color(QPalette::Inactive, QPalette::Window).darker(115);
    case 4:
        return p.color(QPalette::Window);
    case 5:
        return p.color(QPalette::Base);
    case 6:
        return p.color(QPalette::Shadow);
    case 7:
        return p.color(QPalette::WindowText);
    case 8:
        return p.color(QPalette::Text);
    case 9:
        return p.color(QPalette::Active, QPalette::HighlightedText);
    case 10:
    case 11:
        return p.color(QPalette::Window);
    case 12:
        return p.color(QPalette::Dark);
    case 13:
        return p.color(QPalette::Highlight);
    case 14:
        return p.color(QPalette::HighlightedText);
    case 15:
        return p.color(QPalette::Button);
    case 16:
        return p.color(QPalette::Mid);
    case 17:
        return p.color(QPalette::Disabled, QPalette::Text);
    case 18:
        return p.color(QPalette::ButtonText);
    case 19:
        return p.color(QPalette::Inactive, QPalette::WindowText);
    case 20:
        return p.color(QPalette::Light);
    case 21:
        return p.color(QPalette::Shadow);
    case 22:
        return p.color(QPalette::Midlight);
    case 23:
        return p.color(QPalette::ToolTipText);
    case 24:
        return p.color(QPalette::ToolTipBase);
    default:
        return p.color(QPalette::Window);
    }
}

} // namespace

QString colorToString(ColorCode color)
{
    for (const ColorName &entry : colorNames) {
        if (entry.color == color)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("$%1")
        .arg(static_cast<std::uint32_t>(color), 8, 16, QLatin1Char('0'))
        .toUpper();
}

ColorCode stringToColor(const QString &text)
{
    if (const auto color = tryStringToColor(text))
        return *color;
    throw ConvertError::notAnInteger(text);
}

std::optional<ColorCode> tryStringToColor(const QString &text)
{
    for (const ColorName &entry : colorNames) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.color;
    }
    return tryParseInteger(text);
}

QColor colorToQColor(ColorCode color, const QPalette &palette)
{
    const auto bits = static_cast<std::uint32_t>(color);
    if (color == clNone)
        return Qt::transparent;
    if ((bits & 0xFF000000u) == 0x80000000u)
        return systemColor(int(bits & 0xFFu), palette);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

ColorCode qColorToColor(const QColor &color)
{
    return ColorCode(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace lumipane
