#include "shared/widgets/icons.h"

#include <QApplication>

namespace lumipane {

QIcon themedIcon(const QString &themeName, QStyle::StandardPixmap fallback)
{
    // Symbolic icons first: themes that have them draw every button in one style.
    QIcon icon = QIcon::fromTheme(themeName + QStringLiteral("-symbolic"));
    if (icon.isNull())
        icon = QIcon::fromTheme(themeName);
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(fallback);
    return icon;
}

void chooseIconTheme()
{
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

} // namespace lumipane
