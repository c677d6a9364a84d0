#include "viewer/settings/shortcuts_location.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lumipane {

QString shortcutsFileLocation(const QString &programDir)
{
    const QString besideProgram = programDir + QStringLiteral("shortcuts.cfg");
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    const QString configDir
        = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tervalunda");
    QDir().mkpath(configDir);
    return configDir + QStringLiteral("/shortcuts.cfg");
}

QString firstFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

} // namespace lumipane
