#include "shared/file_names.h"

namespace lumipane {

QString UpperExtension(const QString &name)
{
    QString extension = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    for (QChar &c : extension) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return extension;
}

QString ProgramDirOf(const QString &path)
{
    return WithTrailingSeparator(path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
}

QString WithTrailingSeparator(const QString &directory)
{
    if (directory.endsWith(QLatin1Char('/')))
        return directory;
    return directory + QLatin1Char('/');
}

} // namespace lumipane
