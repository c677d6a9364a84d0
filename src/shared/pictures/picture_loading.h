#pragma once

#include <functional>
#include <memory>

#include <QImage>
#include <QSize>
#include <QString>

#include "shared/metafile/metafile.h"

class QIODevice;

namespace lumipane {

// The most memory one decoded picture may take, in megabytes: a 100-megapixel photograph takes
// 400. Larger pictures, such as a header that claims 60000 x 60000 pixels, are refused as too
// large before anything of their size is allocated.
inline constexpr int pictureMemoryLimitMegabytes = 1024;

// The size a picture is decoded at, chosen from its natural size: the whole picture, the largest
// size that fits inside a box (an invalid box meaning the whole picture), or the size a layout
// works out, so that the picture is decoded straight to the size it is shown.
class DecodeSize
{
public:
    DecodeSize() = default;
    DecodeSize(const QSize &fitWithin); // NOLINT(google-explicit-constructor): a box reads as one
    explicit DecodeSize(std::function<QSize(const QSize &natural)> sizeOf);

    bool isNatural() const { return !m_sizeOf; }
    QSize of(const QSize &natural) const;

private:
    std::function<QSize(const QSize &)> m_sizeOf;
};

// A decoded picture and the size the file holds; the image may be smaller when decoded to fit.
struct LoadedPicture
{
    QImage image;
    QSize naturalSize;
    // Set for a metafile, which can be drawn again at any other size.
    std::shared_ptr<const Metafile> metafile;
};

// Chooses the decoder by extension (any case). Raises InvalidPictureError for an unknown extension,
// FileOpenError when the file cannot be opened, Exception with the reader's text when it cannot be
// decoded, or saying that it is too large with its size in pixels.
LoadedPicture loadPictureFile(const QString &path, const DecodeSize &size = {});

// The reader format loadPictureFile takes for an upper-case extension ("wmf" and "emf" for the
// metafiles); empty for an extension it does not know.
QByteArray pictureFormatForExtension(const QString &upperExtension);

// loadPictureFile on an open device, read with the given format; name stands for the picture in
// messages.
LoadedPicture loadPicture(
    QIODevice &device, const QByteArray &format, const QString &name, const DecodeSize &size = {});

// A metafile drawn on transparent pixels at its natural size, or at the largest size that fits
// inside a valid fitWithin. Raises Exception as loadPicture does.
LoadedPicture loadMetafile(QIODevice &device, const QString &name, const DecodeSize &size = {});

// Reads the metafile's records, for drawing at any size. Raises FileOpenError when the file cannot
// be opened, Exception with the reason when it is not a metafile or passes the limits.
Metafile readMetafileFile(const QString &path);
Metafile readMetafile(QIODevice &device, const QString &name, const MetafileLimits &limits = {});

// True when loadPictureFile reads a file of that name by its extension.
bool isPictureFileName(const QString &name);

// True for the extensions of the metafiles, "WMF" and "EMF" (upper case).
bool isMetafileExtension(const QString &upperExtension);

// The decoder of the three picture kinds by upper-case extension ("gif", "jpeg", "bmp"); empty
// for any other extension.
QByteArray pictureKindFormat(const QString &upperExtension);

// Decodes a file as one given format ("gif", "jpeg", "bmp"), whatever its content claims.
QImage decodePictureAs(const QString &path, const QByteArray &format);

// decodePictureAs on an open device; name stands for the picture in messages.
QImage decodePicture(QIODevice &device, const QByteArray &format, const QString &name);

// The size a picture of naturalSize takes when shrunk to fit inside box (never enlarged).
QSize fittedSize(const QSize &naturalSize, const QSize &box);

} // namespace lumipane
