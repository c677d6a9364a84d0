#include "setup/install_folder.h"

#include <QDir>

#include <unistd.h>

#include "shared/files/native_names.h"

namespace setup {

QString defaultProgramFolder(const QString &home, bool forRoot)
{
    return forRoot ? QStringLiteral("/opt/Lumipane")
                   : home + QStringLiteral("/.local/share/Lumipane");
}

QString defaultProgramFolder()
{
    return defaultProgramFolder(QDir::homePath(), ::geteuid() == 0);
}

void makeParentFolder(const QString &folder)
{
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        QDir().mkpath(folder.left(slash));
}

bool isBlankFolderText(const QString &text)
{
    return text.trimmed().isEmpty();
}

QString typedFolder(const QString &text, const QString &home)
{
    const QString folder = text.trimmed();
    if (folder == QLatin1String("~"))
        return home;
    if (folder.startsWith(QLatin1String("~/")))
        return home + folder.mid(1);
    if (folder.startsWith(QLatin1Char('/')))
        return folder;
    return home + QLatin1Char('/') + folder;
}

} // namespace setup
