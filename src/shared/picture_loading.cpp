#include "shared/picture_loading.h"

#include <QFile>
#include <QImageReader>

#include "shared/errors.h"
#include "shared/file_names.h"
#include "shared/native_names.h"
#include "shared/regular_file.h"

namespace lumipane {

namespace {

QByteArray formatForExtension(const QString &upperExtension)
{
    if (const QByteArray kind = pictureKindFormat(upperExtension); !kind.isEmpty())
        return kind;
    if (upperExtension == QLatin1String("ICO"))
        return "ico";
    if (upperExtension == QLatin1String("WMF") || upperExtension == QLatin1String("EMF"))
        throw Exception(QStringLiteral("Metafile pictures (.%1) cannot be shown yet")
                                .arg(upperExtension.toLower()));
    const QByteArray lower = upperExtension.toLower().toLatin1();
    if (!lower.isEmpty() && QImageReader::supportedImageFormats().contains(lower))
        return lower;
    return {};
}

QImage readImage(QImageReader &reader, const QString &path)
{
    QImage image = reader.read();
    if (image.isNull()) {
        QString reason = reader.errorString();
        if (reader.error() == QImageReader::UnknownError || reason.isEmpty())
            reason = QStringLiteral("The picture data is damaged or incomplete");
        throw Exception(
            QStringLiteral("Cannot read picture %1: %2").arg(displayName(path), reason));
    }
    return image;
}

} // namespace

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

LoadedPicture loadPictureFile(const QString &path, const QSize &fitWithin)
{
    const QString extension = upperExtension(path);
    const QByteArray format = formatForExtension(extension);
    if (format.isEmpty())
        throw InvalidPictureError::unknownExtension(displayName(fileExtension(path)));

    // Opened here, only when it is a regular file, so that "cannot open" and "cannot decode"
    // stay apart.
    QFile file;
    openRegularFile(file, path);
    QImageReader reader(&file, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);

    LoadedPicture picture;
    QSize natural = reader.size();
    if (natural.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        natural.transpose();
    if (fitWithin.isValid() && natural.isValid()) {
        const QSize target = fittedSize(natural, fitWithin);
        if (target != natural) {
            // The scaled size applies before the orientation is, so ask for it unrotated.
            QSize stored = target;
            if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
                stored.transpose();
            reader.setScaledSize(stored);
        }
    }
    picture.image = readImage(reader, path);
    picture.naturalSize = natural.isValid() ? natural : picture.image.size();
    return picture;
}

QImage decodePictureAs(const QString &path, const QByteArray &format)
{
    QFile file;
    openRegularFile(file, path);
    QImageReader reader(&file, format);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    return readImage(reader, path);
}

} // namespace lumipane
