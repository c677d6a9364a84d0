#include "shared/pictures/thumbnail_cache.h"

#include <cerrno>
#include <mutex>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/file_names.h"
#include "shared/files/file_replacement.h"
#include "shared/files/native_names.h"
#include "shared/files/regular_file.h"
#include "shared/pictures/png_chunks.h"

namespace lumipane {

namespace {

constexpr int normalEdge = 128;
constexpr int largeEdge = 256;

const char *const uriKey = "Thumb::URI";
const char *const modifiedKey = "Thumb::MTime";
const char *const sizeKey = "Thumb::Size";
const char *const widthKey = "Thumb::Image::Width";
const char *const heightKey = "Thumb::Image::Height";
const char *const stampKey = "X-Lumipane::Stamp";

// "seconds.nanoseconds size": the modification time to the nanosecond and the size in bytes.
QString stampText(const FileStamp &stamp)
{
    return QStringLiteral("%1.%2 %3")
        .arg(stamp.modified)
        .arg(stamp.modifiedNanoseconds, 9, 10, QLatin1Char('0'))
        .arg(stamp.size);
}

// A whole number written by the standard's keys; none for anything else.
std::optional<qint64> numberText(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Makes a folder and its missing parents, each readable by the user alone.
bool makeFolder(const QByteArray &folder)
{
    if (::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    const qsizetype slash = folder.lastIndexOf('/');
    if (errno != ENOENT || slash <= 0)
        return false;
    return makeFolder(folder.first(slash))
        && (::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST);
}

// True when a folder of the cache, or the file in it, is the user's and nobody else may change
// it: owned by the user, and writable by neither group nor others.
bool ownedAlone(const struct stat &info)
{
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool folderOwnedAlone(const QString &folder, bool followLink)
{
    struct stat info;
    const QByteArray name = nativeName(folder);
    return (followLink ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) == 0
        && S_ISDIR(info.st_mode) && ownedAlone(info);
}

// Said once a run: the user is not asked, as the pictures are shown all the same.
void warnOfUntrustedCache(const QString &folder)
{
    static std::once_flag warned;
    std::call_once(warned, [&] {
        qWarning("Lumipane: thumbnails are neither read from nor kept in %s: a folder of it is "
                 "a link, another user's or writable by others",
            qPrintable(displayName(folder)));
    });
}

// A kept thumbnail's name: the MD5 of a URI in hexadecimal, and ".png".
bool isThumbnailName(QByteArrayView name)
{
    if (name.size() != 36 || !name.endsWith(".png"))
        return false;
    for (const char c : name.first(32)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// What killed writers left in a folder of the cache goes the first time this run uses it.
void removeLeftoversOnce(const QString &folder)
{
    static QMutex mutex;
    static QSet<QString> cleaned;
    const QMutexLocker lock(&mutex);
    if (!cleaned.contains(folder)) {
        cleaned.insert(folder);
        removeLeftovers(folder, isThumbnailName);
    }
}

// True when the original's stated size, fitted into edge as a thumbnail is made, gives the
// thumbnail's shape, within the pixel that rounding of a short side may take.
bool shapeAgrees(const QSize &stated, const QSize &thumbnail, int edge)
{
    const QSize expected = fittedSize(stated, QSize(edge, edge));
    return qAbs(expected.width() - thumbnail.width()) <= 1
        && qAbs(expected.height() - thumbnail.height()) <= 1;
}

// The picture at the size of its original fitted into box, as a decode to that box gives it.
LoadedPicture fittedInto(LoadedPicture picture, const QSize &box)
{
    const QSize target = fittedSize(picture.naturalSize, box);
    if (target != picture.image.size())
        picture.image
            = picture.image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}

// True when the picture has as many pixels as the original would take when fitted into box.
bool covers(const LoadedPicture &picture, const QSize &box)
{
    const QSize needed = fittedSize(picture.naturalSize, box);
    return picture.image.width() >= needed.width() && picture.image.height() >= needed.height();
}

} // namespace

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat info;
    if (!statPath(path, info))
        return std::nullopt;
    return FileStamp { qint64(info.st_mtim.tv_sec), qint64(info.st_size),
        qint64(info.st_mtim.tv_nsec) };
}

ThumbnailCache::ThumbnailCache(const QString &thumbnailsFolder)
    : m_folder(thumbnailsFolder)
{ }

ThumbnailCache ThumbnailCache::standard()
{
    return ThumbnailCache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/thumbnails"));
}

int ThumbnailCache::edgeCovering(const QSize &box)
{
    if (!box.isValid())
        return 0;
    for (const int edge : { normalEdge, largeEdge }) {
        if (box.width() <= edge && box.height() <= edge)
            return edge;
    }
    return 0;
}

QByteArray ThumbnailCache::fileUri(const QString &path)
{
    // As QUrl::fromLocalFile encodes a path, but from its bytes, which need not be UTF-8.
    return "file://" + nativeName(path).toPercentEncoding("/!$&'()*+,;=:@[]");
}

QString ThumbnailCache::folderOf(int edge) const
{
    return m_folder + (edge == normalEdge ? QStringLiteral("/normal") : QStringLiteral("/large"));
}

QString ThumbnailCache::thumbnailPath(const QString &path, int edge) const
{
    const QByteArray hash = QCryptographicHash::hash(fileUri(path), QCryptographicHash::Md5);
    return folderOf(edge) + QLatin1Char('/') + QLatin1String(hash.toHex()) + QStringLiteral(".png");
}

bool ThumbnailCache::trusted(int edge) const
{
    // The cache home may be a link of the user's; below it, a link could lead anywhere.
    if (folderOwnedAlone(m_folder.section(QLatin1Char('/'), 0, -2), true)
        && folderOwnedAlone(m_folder, false) && folderOwnedAlone(folderOf(edge), false)) {
        removeLeftoversOnce(folderOf(edge));
        return true;
    }
    warnOfUntrustedCache(m_folder);
    return false;
}

std::optional<LoadedPicture> ThumbnailCache::find(
    const QString &path, const FileStamp &stamp, int edge) const
{
    struct stat folder;
    // A cache not made yet is no warning.
    if (::lstat(nativeName(folderOf(edge)).constData(), &folder) != 0 || !trusted(edge))
        return std::nullopt;
    // Opened only when it is a regular file: a pipe put there would make the reader wait.
    RegularFile opened(thumbnailPath(path, edge), RegularFile::Links::Refuse);
    if (!opened.isOpen() || opened.owner() != ::geteuid()
        || (opened.permissions() & (S_IWGRP | S_IWOTH)) != 0)
        return std::nullopt;
    QFile file;
    if (!file.open(opened.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return std::nullopt;
    return read(file, path, stamp, edge);
}

std::optional<LoadedPicture> ThumbnailCache::read(
    QIODevice &file, const QString &path, const FileStamp &stamp, int edge)
{
    if (!pngChunksWithinDevice(file))
        return std::nullopt;
    QImageReader reader(&file, "png");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > edge || size.height() > edge)
        return std::nullopt;
    LoadedPicture picture;
    picture.image = reader.read();
    const QImage &image = picture.image;
    if (image.isNull() || image.size() != size)
        return std::nullopt;
    if (image.text(QLatin1String(uriKey)) != QLatin1String(fileUri(path))
        || numberText(image.text(QLatin1String(modifiedKey))) != stamp.modified)
        return std::nullopt;
    if (const QString fileSize = image.text(QLatin1String(sizeKey));
        !fileSize.isEmpty() && numberText(fileSize) != stamp.size)
        return std::nullopt;
    if (const QString ownStamp = image.text(QLatin1String(stampKey));
        !ownStamp.isEmpty() && ownStamp != stampText(stamp))
        return std::nullopt;
    const auto width = numberText(image.text(QLatin1String(widthKey)));
    const auto height = numberText(image.text(QLatin1String(heightKey)));
    if (width && height && *width > 0 && *height > 0 && *width <= INT_MAX && *height <= INT_MAX)
        picture.naturalSize = QSize(int(*width), int(*height));
    else if (image.width() < edge && image.height() < edge)
        picture.naturalSize = image.size(); // a smaller original is kept at its own size
    else if (const QSize header = QImageReader(path).size(); header.isValid())
        // Other programs leave the size out for some formats (GIF): the original's header has it,
        // at a fraction of the cost of decoding it again.
        picture.naturalSize = header;
    else
        return std::nullopt; // the original's size is unknown, and the tile lays out by it
    // A stated size of another shape would stretch the thumbnail into a strip.
    if (!shapeAgrees(picture.naturalSize, image.size(), edge))
        return std::nullopt;
    return picture;
}

bool ThumbnailCache::store(
    const QString &path, const FileStamp &stamp, int edge, const LoadedPicture &picture) const
{
    QImage image = picture.image;
    image.setText(QLatin1String(uriKey), QLatin1String(fileUri(path)));
    image.setText(QLatin1String(modifiedKey), QString::number(stamp.modified));
    image.setText(QLatin1String(sizeKey), QString::number(stamp.size));
    image.setText(QLatin1String(stampKey), stampText(stamp));
    image.setText(QLatin1String(widthKey), QString::number(picture.naturalSize.width()));
    image.setText(QLatin1String(heightKey), QString::number(picture.naturalSize.height()));
    image.setText(QStringLiteral("Software"), QStringLiteral("Lumipane"));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!QImageWriter(&png, "png").write(image))
        return false;
    return makeFolder(nativeName(folderOf(edge))) && trusted(edge)
        && !replaceFileContent(
            thumbnailPath(path, edge), png.data(), 0600, FileReplacement::Flush::Later);
}

LoadedPicture loadThumbnailPicture(
    const QString &path, const QSize &box, const ThumbnailCache &cache)
{
    // Metafiles are drawn straight at the tile's size, sharper than any kept copy.
    const int edge
        = isMetafileExtension(upperExtension(path)) ? 0 : ThumbnailCache::edgeCovering(box);
    const std::optional<FileStamp> before = edge > 0 ? fileStamp(path) : std::nullopt;
    if (!before)
        return loadPictureFile(path, box);
    if (const auto kept = cache.find(path, *before, edge); kept && covers(*kept, box))
        return fittedInto(*kept, box);
    const LoadedPicture picture = loadPictureFile(path, QSize(edge, edge));
    // A file that changed while it was read would be kept under the stamp of another content.
    if (fileStamp(path) == before)
        cache.store(path, *before, edge, picture);
    return fittedInto(picture, box);
}

} // namespace lumipane
