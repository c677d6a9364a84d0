/*
 * Converts between the file system's bytes for names and the QStrings the program carries, and
 * builds the path and stat helpers on that pair. nameFromNative turns incoming bytes into text and
 * nativeName undoes it, so names that are not UTF-8 still reach system calls intact. Both
 * directions must agree on which lone surrogates stand for bytes.
 */
#include "shared/files/native_names.h"

#include <cerrno>
#include <vector>

#include <QDir>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace lumipane {

namespace {

constexpr char16_t firstEscape = 0xDC80;
constexpr char16_t lastEscape = 0xDCFF;

// A lone surrogate that stands for one byte; the low half of a real surrogate pair is not one.
bool isEscapedByte(QStringView name, qsizetype i)
{
    // U+1F480 is stored as D83D DC80: its second unit lies in the escape range but belongs to a
    // pair, so the unit before it decides.
    const char16_t c = name[i].unicode();
    return c >= firstEscape && c <= lastEscape
        && (i == 0 || !QChar::isHighSurrogate(name[i - 1].unicode()));
}

// Length of the valid UTF-8 sequence at the start of bytes and its code point; 0 when invalid.
int validSequence(QByteArrayView bytes, char32_t &codePoint)
{
    const uchar lead = uchar(bytes[0]);
    int length = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    // For C3 A9 the lead byte gives 3 and this step (3 << 6) | 0x29 = 0xE9.
    for (int k = 1; k < length; ++k) {
        const uchar next = uchar(bytes[k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are not UTF-8.
    if (codePoint < smallest || codePoint > 0x10FFFF
        || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString nameFromNative(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar byte = uchar(bytes[i]);
        char32_t codePoint = byte;
        const int length = byte < 0x80 ? 1 : validSequence(bytes.sliced(i), codePoint);
        if (length == 0) {
            // Only this byte is escaped and the next one is tried afresh: E2 82 41 becomes U+DCE2,
            // U+DC82 and "A", with no byte swallowed.
            name += QChar(char16_t(0xDC00 + byte));
            ++i;
            continue;
        }
        const char32_t units[] = { codePoint };
        name += QString::fromUcs4(units, 1);
        i += length;
    }
    return name;
}

QByteArray nativeName(QStringView name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapedByte(name, i))
            continue;
        // Text between escapes is encoded in runs, since toUtf8 would not turn a lone surrogate
        // back into its byte.
        bytes += name.sliced(start, i - start).toUtf8();
        bytes += char(name[i].unicode() - 0xDC00);
        start = i + 1;
    }
    bytes += name.sliced(start).toUtf8();
    return bytes;
}

QString localFileName(const QUrl &url)
{
    // The fully encoded path is plain ASCII, so %E9 reaches the decoder intact and becomes the
    // single byte E9.
    return nameFromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString displayName(QStringView name)
{
    QString text = name.toString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isEscapedByte(text, i))
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QString currentDirectory()
{
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        // Only a buffer that is too small is worth another try; a working directory that was
        // deleted gives "/".
        if (errno != ERANGE)
            return QStringLiteral("/");
        buffer.resize(buffer.size() * 2);
    }
    return nameFromNative(buffer.data());
}

QString absoluteCleanPath(const QString &path)
{
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    const QString base = currentDirectory();
    return QDir::cleanPath(path.isEmpty() ? base : base + QLatin1Char('/') + path);
}

std::pair<QByteArray, QByteArray> nativeFolderAndName(const QString &path)
{
    const QByteArray full = nativeName(absoluteCleanPath(path));
    const qsizetype slash = full.lastIndexOf('/');
    // For "/a.jpg" the text before the slash is empty, so the root is named outright. The path is
    // absolute, so a slash is found.
    return { slash == 0 ? QByteArray("/") : full.left(slash), full.mid(slash + 1) };
}

bool statPath(const QString &path, struct stat &info)
{
    return !path.isEmpty() && ::stat(nativeName(path).constData(), &info) == 0;
}

bool isDirectory(const QString &path)
{
    struct stat info;
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

} // namespace lumipane
