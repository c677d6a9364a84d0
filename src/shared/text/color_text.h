#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QPalette>
#include <QString>

namespace lumipane {

// A colour as the settings store it: 0x00BBGGRR, a system colour (0x80000000 | index) or clNone.
using ColorCode = std::int32_t;

inline constexpr ColorCode clNone = 0x1FFFFFFF;
inline constexpr ColorCode clBtnFace = static_cast<ColorCode>(0x8000000F);
inline constexpr ColorCode clBtnShadow = static_cast<ColorCode>(0x80000010);
inline constexpr ColorCode clBtnHighlight = static_cast<ColorCode>(0x80000014);

// Identifier when the colour has one, else "$" and eight hexadecimal digits.
QString colorToString(ColorCode color);

// Identifier (any case) or whole-number text; raises ConvertError otherwise.
ColorCode stringToColor(const QString &text);

// As stringToColor, with no value for a text that does not convert.
std::optional<ColorCode> tryStringToColor(const QString &text);

// The colour to draw with; system colours come from the palette.
QColor colorToQColor(ColorCode color, const QPalette &palette);

// The nearest ColorCode of a drawn colour (alpha dropped).
ColorCode qColorToColor(const QColor &color);

} // namespace lumipane
