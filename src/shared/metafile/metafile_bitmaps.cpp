// Records of bitmaps: device-independent bitmaps drawn, blits with and without a source, and
// pattern brushes.
#include "shared/metafile/metafile_player.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QImageReader>
#include <QPainter>

namespace lumipane {

namespace {

// A device-independent bitmap (its info header with colours, then its pixels) as an image;
// null when the header claims more than the pixels hold or than a picture may take.
QImage dibImage(const MetafileBytes &info, const MetafileBytes &bits)
{
    const quint32 headerSize = info.u32(0);
    qint64 width, height;
    quint32 depth, compression = 0;
    if (headerSize == 12 && info.has(0, 12)) {
        width = info.u16(4);
        height = info.u16(6);
        depth = info.u16(10);
    } else if (headerSize >= 40 && info.has(0, headerSize)) {
        width = info.i32(4);
        height = std::abs(qint64(info.i32(8)));
        depth = info.u16(14);
        compression = info.u32(16);
    } else {
        return {};
    }
    if (width <= 0 || height <= 0 || depth == 0 || depth > 32 || bits.size() == 0)
        return {};
    if (compression == 4 || compression == 5) // JPEG, PNG: their readers keep the memory limit
        return QImage::fromData(
            QByteArray(bits.data(0, bits.size()), bits.size()), compression == 4 ? "JPEG" : "PNG");
    const qint64 limitBytes = qint64(std::max(QImageReader::allocationLimit(), 1)) << 20;
    if (width * height > limitBytes / 4)
        return {};
    const qint64 stride = (width * depth + 31) / 32 * 4;
    const bool compressed = compression == 1 || compression == 2; // RLE8, RLE4
    if (!compressed && stride * height > bits.size())
        return {};
    if (compressed && width * height > qint64(bits.size()) * 512)
        return {};

    QByteArray file;
    const qsizetype total = 14 + info.size() + bits.size();
    if (total > INT_MAX)
        return {};
    file.reserve(total);
    file.append("BM", 2);
    char field[4];
    qToLittleEndian<quint32>(quint32(total), field);
    file.append(field, 4);
    file.append(4, '\0');
    qToLittleEndian<quint32>(quint32(14 + info.size()), field);
    file.append(field, 4);
    file.append(info.data(0, info.size()), info.size());
    file.append(bits.data(0, bits.size()), bits.size());
    return QImage::fromData(file, "BMP");
}

// The length of a DIB's info header with its colour table.
qint64 dibInfoSize(const MetafileBytes &dib)
{
    const quint32 header = dib.u32(0);
    if (header == 12) {
        const quint32 depth = dib.u16(10);
        return 12 + (depth <= 8 ? (qint64(1) << depth) * 3 : 0);
    }
    if (header < 40 || header > 1024)
        return dib.size();
    const quint32 depth = dib.u16(14);
    const quint32 compression = dib.u32(16);
    qint64 colors = dib.u32(32);
    if (colors == 0 && depth <= 8)
        colors = qint64(1) << depth;
    const qint64 masks = header == 40 && compression == 3 ? 12 : 0;
    return std::min<qint64>(header + masks + colors * 4, dib.size());
}

// A bitmap whose pixels follow its info header and colours.
QImage packedDib(const MetafileBytes &dib)
{
    const qint64 infoSize = dibInfoSize(dib);
    return dibImage(dib.sub(0, infoSize), dib.sub(infoSize, dib.size() - infoSize));
}

// An EMF record's bitmap, given where the record keeps the offsets and sizes of its info header
// and its pixels.
QImage emfBitmap(const MetafileBytes &p, qint64 infoAt, qint64 bitsAt)
{
    // Offsets count from the record's start, before the eight bytes of type and size.
    const MetafileBytes info = p.sub(qint64(p.u32(infoAt)) - 8, p.u32(infoAt + 4));
    const MetafileBytes bits = p.sub(qint64(p.u32(bitsAt)) - 8, p.u32(bitsAt + 4));
    return dibImage(info, bits);
}

} // namespace

void MetafilePlayer::fillWithoutSource(const QRectF &rect, quint32 rop)
{
    QBrush brush;
    if (rop == ropPatCopy)
        brush = m_state.brush;
    else if (rop == ropBlackness)
        brush = QBrush(Qt::black);
    else if (rop == ropWhiteness)
        brush = QBrush(Qt::white);
    else
        return;
    if (prepare(false, false))
        m_painter.fillRect(rect.normalized(), brush);
}

void MetafilePlayer::drawBitmap(const QRectF &target, const QImage &image, const QRectF &source)
{
    if (image.isNull() || target.width() == 0 || target.height() == 0 || source.isEmpty()
        || !prepare(false, false))
        return;
    // Negative extents mirror the bitmap.
    m_painter.setTransform(
        QTransform::fromScale(target.width() / source.width(), target.height() / source.height())
        * QTransform::fromTranslate(target.x(), target.y()) * m_transform);
    if (isUsable(m_painter.transform()))
        m_painter.drawImage(QRectF(QPointF(0, 0), source.size()), image, source);
    m_painter.setTransform(m_transform);
}

// --- EMF ---------------------------------------------------------------------------------------

void MetafilePlayer::emfBlit(quint32 type, const MetafileBytes &p)
{
    const bool stretched = type == 77;
    if (!p.has(0, stretched ? 100 : 92))
        return;
    const QRectF target(p.i32(16), p.i32(20), p.i32(24), p.i32(28));
    const quint32 rop = p.u32(32);
    if (p.u32(80) == 0) {
        fillWithoutSource(target, rop);
        return;
    }
    const QImage image = emfBitmap(p, 76, 84);
    const QSizeF sourceSize = stretched ? QSizeF(p.i32(92), p.i32(96)) : QSizeF(target.size());
    drawBitmap(target, image, QRectF(QPointF(p.i32(36), p.i32(40)), sourceSize));
}

// ALPHABLEND and TRANSPARENTBLT, laid out as STRETCHBLT.
void MetafilePlayer::emfBlendedBlit(quint32 type, const MetafileBytes &p)
{
    if (!p.has(0, 100))
        return;
    QImage image = emfBitmap(p, 76, 84);
    if (image.isNull())
        return;
    const bool alphaBlend = type == 114;
    const quint32 special = p.u32(32);
    const double opacity = alphaBlend ? ((special >> 16) & 0xFF) / 255.0 : 1.0;
    if (!alphaBlend) {
        // The transparent colour's pixels let the destination through.
        image = image.convertToFormat(QImage::Format_ARGB32);
        const QRgb clear = colorOf(special).rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (line[x] == clear)
                    line[x] = 0;
        }
    }
    m_painter.setOpacity(opacity);
    drawBitmap(QRectF(p.i32(16), p.i32(20), p.i32(24), p.i32(28)), image,
        QRectF(p.i32(36), p.i32(40), p.i32(92), p.i32(96)));
    m_painter.setOpacity(1.0);
}

// SETDIBITSTODEVICE and STRETCHDIBITS.
void MetafilePlayer::emfDeviceBitmap(quint32 type, const MetafileBytes &p)
{
    const bool stretched = type == 81;
    if (!p.has(0, stretched ? 72 : 68))
        return;
    const QImage image = emfBitmap(p, 40, 48);
    const QSizeF sourceSize(p.i32(32), p.i32(36));
    const QSizeF targetSize = stretched ? QSizeF(p.i32(64), p.i32(68)) : sourceSize;
    // Bottom-up bitmaps count their source rows from the bottom.
    const double top = double(image.height()) - p.i32(28) - sourceSize.height();
    drawBitmap(QRectF(QPointF(p.i32(16), p.i32(20)), targetSize), image,
        QRectF(QPointF(p.i32(24), top), sourceSize));
}

void MetafilePlayer::emfCreatePatternBrush(quint32, const MetafileBytes &p)
{
    if (!p.has(0, 24))
        return;
    const QImage pattern = emfBitmap(p, 8, 16);
    store(p.u32(0), pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern));
}

// --- WMF ---------------------------------------------------------------------------------------

// Style, usage, then the bitmap.
void MetafilePlayer::wmfCreatePatternBrush(quint32, const MetafileBytes &p)
{
    const QImage pattern = packedDib(p.sub(4, p.size() - 4));
    storeInFreePlace(pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern));
}

void MetafilePlayer::wmfPatternBlit(quint32, const MetafileBytes &p)
{
    if (p.has(0, 12))
        fillWithoutSource(QRectF(p.i16(10), p.i16(8), p.i16(6), p.i16(4)), p.u32(0));
}

void MetafilePlayer::wmfBitmap(quint32 type, const MetafileBytes &p)
{
    QRectF target, source;
    qint64 dibAt;
    quint32 rop = ropSrcCopy;
    switch (type) {
    case 0x0940: // DIBBITBLT: rop, ySrc, xSrc, height, width, yDest, xDest, bitmap
        if (p.size() == 18) { // without a bitmap, a reserved word after the source
            fillWithoutSource(QRectF(p.i16(16), p.i16(14), p.i16(12), p.i16(10)), p.u32(0));
            return;
        }
        rop = p.u32(0);
        target = QRectF(p.i16(14), p.i16(12), p.i16(10), p.i16(8));
        source = QRectF(p.i16(6), p.i16(4), p.i16(10), p.i16(8));
        dibAt = 16;
        break;
    case 0x0B41: // DIBSTRETCHBLT: rop, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest
        if (p.size() == 22) {
            fillWithoutSource(QRectF(p.i16(20), p.i16(18), p.i16(16), p.i16(14)), p.u32(0));
            return;
        }
        rop = p.u32(0);
        target = QRectF(p.i16(18), p.i16(16), p.i16(14), p.i16(12));
        source = QRectF(p.i16(10), p.i16(8), p.i16(6), p.i16(4));
        dibAt = 20;
        break;
    case 0x0F43: // STRETCHDIB: rop, usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest
        rop = p.u32(0);
        target = QRectF(p.i16(20), p.i16(18), p.i16(16), p.i16(14));
        source = QRectF(p.i16(12), p.i16(10), p.i16(8), p.i16(6));
        dibAt = 22;
        break;
    default: // SETDIBTODEV: usage, scans, start, yDib, xDib, height, width, yDest, xDest
        target = QRectF(p.i16(16), p.i16(14), p.i16(12), p.i16(10));
        source = QRectF(p.i16(8), p.i16(6), p.i16(12), p.i16(10));
        dibAt = 18;
        break;
    }
    if (!p.has(0, dibAt))
        return;
    const QImage image = packedDib(p.sub(dibAt, p.size() - dibAt));
    if (rop != ropSrcCopy && image.isNull())
        return;
    // Bottom-up bitmaps count their source rows from the bottom.
    source.moveTop(image.height() - source.y() - source.height());
    drawBitmap(target, image, source);
}

} // namespace lumipane
