#include "shared/metafile/metafile.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>

#include "shared/errors/errors.h"
#include "shared/metafile/metafile_bytes.h"

namespace lumipane {

namespace {

constexpr quint32 placeableKey = 0x9AC6CDD7;
constexpr qsizetype placeableHeaderSize = 22;
constexpr qsizetype wmfHeaderSize = 18;
constexpr qsizetype emfHeaderMinimum = 88;
constexpr quint32 emfSignature = 0x464D4520; // " EMF"

constexpr quint16 wmfSetMapMode = 0x0103;
constexpr quint16 wmfSetWindowOrg = 0x020B;
constexpr quint16 wmfSetWindowExt = 0x020C;
constexpr quint16 wmfSetViewportOrg = 0x020D;
constexpr quint16 wmfSetViewportExt = 0x020E;

Exception damaged()
{
    return Exception(QStringLiteral("The metafile header is damaged or incomplete"));
}

Exception tooLarge(const QString &what)
{
    return Exception(QStringLiteral("the metafile is too large (more than %1)").arg(what));
}

// The points a record of a polygon, polyline or Bézier family draws: those it claims, as far as
// the record holds them. Other records draw few points of their own.
qint64 pointsOf(Metafile::Kind kind, quint32 type, const MetafileBytes &p)
{
    const auto held = [&p](qint64 claimed, qint64 at, qint64 pointSize) {
        return std::clamp(claimed, qint64(0), std::max(qint64(0), (p.size() - at) / pointSize));
    };
    if (kind == Metafile::Kind::Wmf) {
        if (type == 0x0324 || type == 0x0325) // POLYGON, POLYLINE
            return held(p.i16(0), 2, 4);
        if (type == 0x0538) { // POLYPOLYGON
            const qint64 polygons = p.u16(0);
            qint64 claimed = 0;
            for (qint64 i = 0; i < polygons && p.has(2 + i * 2, 2); ++i)
                claimed += p.u16(2 + i * 2);
            return held(claimed, 2 + polygons * 2, 4);
        }
        return 0;
    }
    if ((type >= 2 && type <= 6) || (type >= 85 && type <= 89)) // the poly records
        return held(p.u32(16), 20, type >= 85 ? 4 : 8);
    if (type == 7 || type == 8 || type == 90 || type == 91) // the poly-poly records
        return held(p.u32(20), 24 + qint64(p.u32(16)) * 4, type >= 90 ? 4 : 8);
    return 0;
}

// Logical units per inch of a WMF whose window extent gives its size, by mapping mode: the
// metric and English modes have fixed units, the others count screen pixels.
double unitsPerInch(quint16 mapMode)
{
    switch (mapMode) {
    case 2:
        return 254.0; // 0.1 mm
    case 3:
        return 2540.0; // 0.01 mm
    case 4:
        return 100.0; // 0.01 inch
    case 5:
        return 1000.0; // 0.001 inch
    case 6:
        return 1440.0; // twips
    default:
        return 96.0;
    }
}

// A length at 96 pixels per inch, kept within what a size can hold.
int pixelsOf(double inches)
{
    return int(std::clamp(std::round(std::abs(inches) * 96.0), 0.0, double(1 << 30)));
}

} // namespace

void Metafile::checkSize(qint64 bytes, const MetafileLimits &limits)
{
    if (bytes > qint64(limits.megabytes) << 20)
        throw tooLarge(QString::number(limits.megabytes) + QStringLiteral(" MB"));
}

Metafile Metafile::read(const QByteArray &bytes, const MetafileLimits &limits)
{
    checkSize(bytes.size(), limits);
    Metafile metafile;
    metafile.m_bytes = bytes;
    const MetafileBytes all(bytes, 0, bytes.size());
    if (all.u32(0) == placeableKey) {
        metafile.readWmf(placeableHeaderSize, limits);
    } else if (all.u32(0) == 1 && all.u32(40) == emfSignature) {
        metafile.readEmf(limits);
    } else {
        metafile.readWmf(0, limits);
    }
    if (metafile.m_naturalSize.isEmpty() || metafile.m_frame.isEmpty())
        throw Exception(QStringLiteral("The metafile gives no size for its picture"));
    return metafile;
}

void Metafile::addRecord(const Record &record, const MetafileLimits &limits, qint64 &points)
{
    if (m_records.size() >= limits.records)
        throw tooLarge(QString::number(limits.records) + QStringLiteral(" records"));
    points += pointsOf(m_kind, record.type, MetafileBytes(m_bytes, record.offset, record.size));
    if (points > limits.points)
        throw tooLarge(QString::number(limits.points) + QStringLiteral(" points"));
    m_records.append(record);
}

void Metafile::readWmf(qsizetype start, const MetafileLimits &limits)
{
    m_kind = Kind::Wmf;
    const MetafileBytes all(m_bytes, 0, m_bytes.size());
    const MetafileBytes header = all.sub(start, wmfHeaderSize);
    const quint16 type = header.u16(0);
    const quint16 version = header.u16(4);
    if (header.size() < wmfHeaderSize || (type != 1 && type != 2) || header.u16(2) != 9
        || (version != 0x0100 && version != 0x0300))
        throw damaged();
    m_objectCount = header.u16(10);

    // Records: a size in 16-bit words (at least the size and the function), then the function.
    qsizetype at = start + wmfHeaderSize;
    qint64 points = 0;
    while (all.has(at, 6)) {
        const quint32 words = all.u32(at);
        const quint16 function = all.u16(at + 4);
        if (function == 0 || words < 3 || !all.has(at, qint64(words) * 2))
            break;
        addRecord({ function, at + 6, qsizetype(words) * 2 - 6 }, limits, points);
        at += qsizetype(words) * 2;
    }

    // The window and the viewport the records first set: a plain WMF is as large as its window,
    // and every WMF is drawn on the device through its viewport.
    quint16 mapMode = 1;
    QPointF windowOrigin;
    std::optional<QSizeF> windowExtent, viewportExtent;
    std::optional<QPointF> viewportOrigin;
    for (const Record &record : std::as_const(m_records)) {
        const MetafileBytes params(m_bytes, record.offset, record.size);
        if (!params.has(0, record.type == wmfSetMapMode ? 2 : 4))
            continue;
        const QPointF point(params.i16(2), params.i16(0));
        const QSizeF extent(params.i16(2), params.i16(0));
        if (!windowExtent && record.type == wmfSetMapMode)
            mapMode = params.u16(0);
        else if (!windowExtent && record.type == wmfSetWindowOrg)
            windowOrigin = point;
        else if (!windowExtent && record.type == wmfSetWindowExt)
            windowExtent = extent;
        else if (!viewportExtent && record.type == wmfSetViewportOrg)
            viewportOrigin = point;
        // A zero extent is refused, as GDI refuses it.
        else if (!viewportExtent && record.type == wmfSetViewportExt && !extent.isNull())
            viewportExtent = extent;
        if (windowExtent && viewportExtent)
            break;
    }

    if (start > 0) {
        const MetafileBytes placeable = all.sub(0, placeableHeaderSize);
        const double left = placeable.i16(6), top = placeable.i16(8);
        const double right = placeable.i16(10), bottom = placeable.i16(12);
        const double inch = placeable.u16(14);
        m_frame = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
        if (inch > 0)
            m_naturalSize
                = QSize(pixelsOf(m_frame.width() / inch), pixelsOf(m_frame.height() / inch));
    } else if (windowExtent) {
        m_frame = QRectF(windowOrigin, *windowExtent).normalized();
        const double perInch = unitsPerInch(mapMode);
        m_naturalSize = QSize(
            pixelsOf(windowExtent->width() / perInch), pixelsOf(windowExtent->height() / perInch));
    }

    // The device's units are pixels; the frame's logical units stand for them until the records
    // set a viewport.
    m_deviceFrame = m_frame;
    if (viewportOrigin || viewportExtent) {
        m_deviceFrame = QRectF(
            viewportOrigin.value_or(m_frame.topLeft()), viewportExtent.value_or(m_frame.size()))
                            .normalized();
        const QSize onDevice(
            pixelsOf(m_deviceFrame.width() / 96.0), pixelsOf(m_deviceFrame.height() / 96.0));
        if (viewportExtent && !onDevice.isEmpty())
            m_naturalSize = onDevice;
    }
}

void Metafile::readEmf(const MetafileLimits &limits)
{
    m_kind = Kind::Emf;
    const MetafileBytes all(m_bytes, 0, m_bytes.size());
    const quint32 headerSize = all.u32(4);
    if (headerSize < emfHeaderMinimum || headerSize % 4 != 0 || !all.has(0, headerSize))
        throw damaged();
    m_objectCount = all.u16(56);

    // The reference device's size in pixels and millimetres; the screen's when it gives none.
    const double devicePixelsX = all.i32(72), devicePixelsY = all.i32(76);
    const double deviceMmX = all.i32(80), deviceMmY = all.i32(84);
    m_pixelsPerMillimetre = devicePixelsX > 0 && devicePixelsY > 0 && deviceMmX > 0 && deviceMmY > 0
        ? QSizeF(devicePixelsX / deviceMmX, devicePixelsY / deviceMmY)
        : QSizeF(96.0 / 25.4, 96.0 / 25.4);

    // The frame, in hundredths of a millimetre. Its far edges are inclusive, as GDI gives them:
    // they name the last pixel of the reference device inside the picture, which thus reaches a
    // pixel beyond them.
    const double left = all.i32(24), top = all.i32(28), right = all.i32(32), bottom = all.i32(36);
    QRectF frameMm = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    if (!frameMm.isEmpty()) {
        const QSizeF pixel(
            100.0 / m_pixelsPerMillimetre.width(), 100.0 / m_pixelsPerMillimetre.height());
        frameMm.setSize(frameMm.size() + pixel);
    }
    m_naturalSize = QSize(pixelsOf(frameMm.width() / 2540.0), pixelsOf(frameMm.height() / 2540.0));
    m_frame = QRectF(frameMm.x() / 100.0 * m_pixelsPerMillimetre.width(),
        frameMm.y() / 100.0 * m_pixelsPerMillimetre.height(),
        frameMm.width() / 100.0 * m_pixelsPerMillimetre.width(),
        frameMm.height() / 100.0 * m_pixelsPerMillimetre.height());
    m_deviceFrame = m_frame;

    // Records: type, size in bytes (a multiple of 4, at least the two fields), parameters.
    qsizetype at = headerSize;
    qint64 points = 0;
    while (all.has(at, 8)) {
        const quint32 type = all.u32(at);
        const quint32 size = all.u32(at + 4);
        if (type == 14 || size < 8 || size % 4 != 0 || !all.has(at, size))
            break; // the end record, or one that does not fit
        addRecord({ type, at + 8, qsizetype(size) - 8 }, limits, points);
        at += size;
    }
}

QImage Metafile::render(const QSize &size, const std::atomic_bool *stop) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    play(painter, QRectF(QPointF(0, 0), QSizeF(size)), 1.0, stop);
    return image;
}

} // namespace lumipane
