#include "shared/files/file_names.h"

namespace lumipane {

namespace {

// Only the last component of a path counts: a dot in a folder name is no extension.
QStringView fileNameOf(const QString &path)
{
    return QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString upperExtension(const QString &name)
{
    const QStringView fileName = fileNameOf(name);
    QString extension = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toString();
    for (QChar &c : extension) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return extension;
}

QString fileExtension(const QString &name)
{
    const QStringView fileName = fileNameOf(name);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1).toString();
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
