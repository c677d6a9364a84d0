#include "shared/pictures/picture_loading.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include "shared/errors/errors.h"
#include "shared/files/file_names.h"
#include "shared/files/native_names.h"
#include "shared/files/regular_file.h"
#include "shared/metafile/metafile.h"
#include "shared/pictures/png_chunks.h"

namespace lumipane {

namespace {

// The most memory a reader may allocate for one picture, in megabytes. Qt's limit is shared by
// every reader; it is set once, before the first picture is read.
int readerMemoryLimit()
{
    static const bool limited = [] {
        QImageReader::setAllocationLimit(pictureMemoryLimitMegabytes);
        return true;
    }();
    Q_UNUSED(limited);
    return QImageReader::allocationLimit();
}

// Reads by the format alone, with the picture's own orientation applied, within the memory limit.
void configureReader(QImageReader &reader)
{
    readerMemoryLimit();
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
}

// True when the picture the reader is about to decode would take more memory than readers may
// allocate at 32 bits a pixel, the form of nearly every photograph. (The format a reader announces
// is not asked: some readers leave it unset for a damaged header.)
bool exceedsMemoryLimit(QImageReader &reader, const QSize &natural)
{
    const int limit = QImageReader::allocationLimit();
    if (limit <= 0 || !natural.isValid())
        return false;
    QSize decoded = natural;
    if (reader.scaledSize().isValid() && reader.supportsOption(QImageIOHandler::ScaledSize))
        decoded = reader.scaledSize();
    // Two sizes below 2^31 multiply within 64 bits; their bytes might not.
    const qint64 pixels = qint64(decoded.width()) * decoded.height();
    return pixels > (qint64(limit) << 20) / 4;
}

Exception pictureTooLarge(const QString &path, const QSize &size)
{
    return Exception(
        QStringLiteral("Cannot read picture %1: the picture is too large "
                       "(%2 \u00d7 %3 pixels)")
            .arg(displayName(path), QString::number(size.width()), QString::number(size.height())));
}

Exception pictureUnreadable(const QString &path, const QString &reason)
{
    return Exception(QStringLiteral("Cannot read picture %1: %2").arg(displayName(path), reason));
}

const QString damagedData = QStringLiteral("The picture data is damaged or incomplete");

// The size the header gives, as shown after the picture's own orientation; invalid when unknown.
QSize orientedSize(QImageReader &reader)
{
    QSize size = reader.size();
    // A bitmap stored top down gives its height as negative.
    if (size.height() < 0 && size.height() > INT_MIN)
        size.setHeight(-size.height());
    if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

// The size a GIF or bitmap header claims, where the reader's size falls short of what it would
// allocate: a GIF's frame may be smaller than its screen, and the bitmap reader gives no size for
// a header beyond its means. Otherwise the reader's size.
QSize claimedSize(const QByteArray &head, const QSize &readerSize)
{
    if (head.size() >= 10 && head.startsWith("GIF8")) {
        const QSize screen(qFromLittleEndian<quint16>(head.constData() + 6),
            qFromLittleEndian<quint16>(head.constData() + 8));
        if (qint64(screen.width()) * screen.height()
            > qint64(readerSize.width()) * readerSize.height())
            return screen;
    }
    if (head.size() >= 26 && head.startsWith("BM") && !readerSize.isValid()
        && qFromLittleEndian<quint32>(head.constData() + 14) >= 40) {
        const qint32 width = qFromLittleEndian<qint32>(head.constData() + 18);
        const qint32 height = qFromLittleEndian<qint32>(head.constData() + 22);
        if (width > 0 && height != 0 && height != INT32_MIN)
            return QSize(width, std::abs(height));
    }
    return readerSize;
}

// The first bytes of a picture, enough for claimedSize, taken before any reader moves on.
QByteArray headOf(QIODevice &device)
{
    return device.peek(26);
}

// Decodes the picture; natural is the size the reader gives, invalid when unknown, and head the
// picture's first bytes.
QImage readImage(
    QImageReader &reader, const QString &path, const QSize &natural, const QByteArray &head)
{
    // Asked before reading: a failed read may leave the reader unable to say.
    const QSize claimed = claimedSize(head, natural);
    const bool tooLarge = exceedsMemoryLimit(reader, claimed);
    QImage image = reader.read();
    if (image.isNull()) {
        if (tooLarge)
            throw pictureTooLarge(path, claimed);
        const QString reason = reader.errorString();
        throw pictureUnreadable(path,
            reader.error() == QImageReader::UnknownError || reason.isEmpty() ? damagedData
                                                                             : reason);
    }
    return image;
}

// Refuses a PNG whose chunks claim more than the file holds before a reader sets that aside.
void checkChunkLengths(QIODevice &device, const QByteArray &format, const QString &path)
{
    if (format == "png" && !pngChunksWithinDevice(device))
        throw pictureUnreadable(path, damagedData);
}

} // namespace

QByteArray pictureFormatForExtension(const QString &upperExtension)
{
    if (const QByteArray kind = pictureKindFormat(upperExtension); !kind.isEmpty())
        return kind;
    if (upperExtension == QLatin1String("ICO"))
        return "ico";
    if (isMetafileExtension(upperExtension))
        return upperExtension.toLower().toLatin1();
    const QByteArray lower = upperExtension.toLower().toLatin1();
    if (!lower.isEmpty() && QImageReader::supportedImageFormats().contains(lower))
        return lower;
    return {};
}

bool isPictureFileName(const QString &name)
{
    return !pictureFormatForExtension(upperExtension(name)).isEmpty();
}

bool isMetafileExtension(const QString &upperExtension)
{
    return upperExtension == QLatin1String("WMF") || upperExtension == QLatin1String("EMF");
}

QByteArray pictureKindFormat(const QString &upperExtension)
{
    if (upperExtension == QLatin1String("GIF"))
        return "gif";
    if (upperExtension == QLatin1String("JPG") || upperExtension == QLatin1String("JPEG"))
        return "jpeg";
    if (upperExtension == QLatin1String("BMP"))
        return "bmp";
    return {};
}

QSize fittedSize(const QSize &naturalSize, const QSize &box)
{
    if (naturalSize.width() <= box.width() && naturalSize.height() <= box.height())
        return naturalSize;
    QSize fitted = naturalSize.scaled(box, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

DecodeSize::DecodeSize(const QSize &fitWithin)
{
    if (fitWithin.isValid())
        m_sizeOf = [fitWithin](const QSize &natural) { return fittedSize(natural, fitWithin); };
}

DecodeSize::DecodeSize(std::function<QSize(const QSize &)> sizeOf)
    : m_sizeOf(std::move(sizeOf))
{ }

QSize DecodeSize::of(const QSize &natural) const
{
    return m_sizeOf ? m_sizeOf(natural) : natural;
}

LoadedPicture loadPictureFile(const QString &path, const DecodeSize &size)
{
    const QString extension = upperExtension(path);
    const QByteArray format = pictureFormatForExtension(extension);
    if (format.isEmpty())
        throw InvalidPictureError::unknownExtension(displayName(fileExtension(path)));

    // Opened here, only when it is a regular file, so that "cannot open" and "cannot decode"
    // stay apart.
    QFile file;
    openRegularFile(file, path);
    return loadPicture(file, format, path, size);
}

LoadedPicture loadPicture(
    QIODevice &device, const QByteArray &format, const QString &name, const DecodeSize &size)
{
    if (format == "wmf" || format == "emf")
        return loadMetafile(device, name, size);
    checkChunkLengths(device, format, name);
    const QByteArray head = headOf(device);
    QImageReader reader(&device, format);
    configureReader(reader);

    LoadedPicture picture;
    const QSize natural = orientedSize(reader);
    if (!size.isNatural() && natural.isValid()) {
        const QSize target = size.of(natural);
        if (target != natural && !target.isEmpty()) {
            // The scaled size applies before the orientation is, so ask for it unrotated.
            QSize stored = target;
            if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
                stored.transpose();
            reader.setScaledSize(stored);
        }
    }
    picture.image = readImage(reader, name, natural, head);
    picture.naturalSize = natural.isValid() ? natural : picture.image.size();
    // A reader that gave no size, or another than it decoded, is not held at full size either.
    if (!size.isNatural()) {
        const QSize target = size.of(picture.naturalSize);
        if (target != picture.image.size() && !target.isEmpty())
            picture.image
                = picture.image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return picture;
}

Metafile readMetafile(QIODevice &device, const QString &name, const MetafileLimits &limits)
{
    try {
        // A file past the limit is refused unread; of a stream, a byte past it is enough.
        if (device.isSequential())
            return Metafile::read(device.read((qint64(limits.megabytes) << 20) + 1), limits);
        Metafile::checkSize(device.size() - device.pos(), limits);
        return Metafile::read(device.readAll(), limits);
    } catch (const Exception &e) {
        throw pictureUnreadable(name, e.message());
    }
}

Metafile readMetafileFile(const QString &path)
{
    QFile file;
    openRegularFile(file, path);
    return readMetafile(file, path);
}

LoadedPicture loadMetafile(QIODevice &device, const QString &name, const DecodeSize &decodeSize)
{
    const auto metafile = std::make_shared<const Metafile>(readMetafile(device, name));
    LoadedPicture picture;
    picture.metafile = metafile;
    picture.naturalSize = metafile->naturalSize();
    // Drawn straight at the size it is shown.
    const QSize size = decodeSize.of(picture.naturalSize);
    if (qint64(size.width()) * size.height() > (qint64(readerMemoryLimit()) << 20) / 4)
        throw pictureTooLarge(name, picture.naturalSize);
    picture.image = metafile->render(size);
    return picture;
}

QImage decodePictureAs(const QString &path, const QByteArray &format)
{
    // Opened here, only when it is a regular file, so that "cannot open" and "cannot decode"
    // stay apart.
    QFile file;
    openRegularFile(file, path);
    return decodePicture(file, format, path);
}

QImage decodePicture(QIODevice &device, const QByteArray &format, const QString &name)
{
    checkChunkLengths(device, format, name);
    const QByteArray head = headOf(device);
    QImageReader reader(&device, format);
    configureReader(reader);
    return readImage(reader, name, orientedSize(reader), head);
}

} // namespace lumipane
