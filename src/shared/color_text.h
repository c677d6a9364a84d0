#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QPalette>
#include <QString>

namespace lumipane {

// A colour as the settings store it: 0x00BBGGRR, a system colour (0x80000000 | index) or clNone.
using TColor = std::int32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0x80000014);

// Identifier when the colour has one, else "$" and eight hexadecimal digits.
QString ColorToString(TColor color);

// Identifier (any case) or whole-number text; raises EConvertError otherwise.
TColor StringToColor(const QString &text);

// As StringToColor, with no value for a text that does not convert.
std::optional<TColor> TryStringToColor(const QString &text);

// The colour to draw with; system colours come from the palette.
QColor ColorToQColor(TColor color, const QPalette &palette);

// The nearest TColor of a drawn colour (alpha dropped).
TColor QColorToColor(const QColor &color);

} // namespace lumipane
