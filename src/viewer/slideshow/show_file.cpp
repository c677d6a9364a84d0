#include "viewer/slideshow/show_file.h"

#include <QFile>
#include <QSaveFile>

#include "shared/errors/errors.h"
#include "shared/files/file_replacement.h"
#include "shared/files/native_names.h"
#include "shared/files/regular_file.h"
#include "viewer/slideshow/show_prefs.h"

namespace lumipane {

QStringList splitShowFileText(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArrayView text = QByteArrayView(bytes).first(nul < 0 ? bytes.size() : nul);
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines << nameFromNative(text.sliced(start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size())
        lines << nameFromNative(text.sliced(start));
    return lines;
}

QStringList readShowFileLines(const QString &path)
{
    QFile file;
    openRegularFile(file, path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileOpenError(path);
    return splitShowFileText(bytes);
}

QByteArray showFileText(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += nativeName(line) + "\r\n";
    return bytes;
}

void writeShowFile(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = showFileText(lines);
    removeLeftoversBeside(path);
    QSaveFile file(path);
    // Unbuffered, so a short write shows in write()'s count instead of vanishing in a flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || file.write(bytes) != bytes.size() || !file.commit())
        throw FileCreateError(path);
}

QStringList takeShowPrefs(const QStringList &lines, ShowPrefs &prefs)
{
    if (lines.isEmpty())
        throw ListIndexError(0);
    prefs.parseCode(lines.first());
    return lines.mid(1);
}

} // namespace lumipane
