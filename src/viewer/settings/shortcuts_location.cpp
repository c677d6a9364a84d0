#include "viewer/settings/shortcuts_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace lumipane {

QString shortcutsFileLocation(const QString &programDir)
{
    const QString besideProgram = programDir + QStringLiteral("shortcuts.cfg");
    const QByteArray dir = QFile::encodeName(programDir);
    if (::access(dir.constData(), W_OK) == 0)
        return besideProgram;
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/Tervalunda");
    QDir().mkpath(configDir);
    return configDir + QStringLiteral("/shortcuts.cfg");
}

} // namespace lumipane
