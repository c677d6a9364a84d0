#pragma once

#include <QIcon>
#include <QStyle>

namespace lumipane {

// The symbolic icon of the desktop theme, its coloured form, or else one of the style's own, so
// that a button is never blank.
QIcon themedIcon(const QString &themeName, QStyle::StandardPixmap fallback);

// Chooses a usable icon theme when the desktop names none.
void chooseIconTheme();

} // namespace lumipane
