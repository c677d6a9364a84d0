#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace lumipane {

// A decoded picture and the size the file holds; the image may be smaller when decoded to fit.
struct LoadedPicture
{
    QImage image;
    QSize naturalSize;
};

// Chooses the decoder by extension (any case). Raises InvalidPictureError for an unknown extension,
// FileOpenError when the file cannot be opened, Exception with the reader's text when it cannot be
// decoded. A valid fitWithin decodes a larger picture at the largest size that fits inside it.
LoadedPicture loadPictureFile(const QString &path, const QSize &fitWithin = QSize());

// The decoder of the three picture kinds by upper-case extension ("gif", "jpeg", "bmp"); empty
// for any other extension.
QByteArray pictureKindFormat(const QString &upperExtension);

// Decodes a file as one given format ("gif", "jpeg", "bmp"), whatever its content claims.
QImage decodePictureAs(const QString &path, const QByteArray &format);

// The size a picture of naturalSize takes when shrunk to fit inside box (never enlarged).
QSize fittedSize(const QSize &naturalSize, const QSize &box);

} // namespace lumipane
