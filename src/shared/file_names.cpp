#include "shared/file_names.h"

namespace lumipane {

QString upperExtension(const QString &name)
{
    // Only the last component of a path counts: a dot in a folder name is no extension.
    const QStringView fileName = QStringView(name).mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toString();
    for (QChar &c : extension) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return extension;
}

QString programDirOf(const QString &path)
{
    return withTrailingSeparator(path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
}

QString withTrailingSeparator(const QString &directory)
{
    if (directory.endsWith(QLatin1Char('/')))
        return directory;
    return directory + QLatin1Char('/');
}

} // namespace lumipane
