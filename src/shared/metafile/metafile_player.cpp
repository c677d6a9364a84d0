// Plays the records of a metafile on a QPainter, keeping the drawing state a Windows device
// context keeps: mapping, objects, colours, current position, path and clip.
#include "shared/metafile/metafile.h"

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "shared/metafile/metafile_bytes.h"

namespace lumipane {

namespace {

// Mapping modes.
enum : quint32 {
    mmText = 1,
    mmLoMetric,
    mmHiMetric,
    mmLoEnglish,
    mmHiEnglish,
    mmTwips,
    mmIsotropic,
    mmAnisotropic
};

// Text alignment and output options.
enum : quint32 {
    taUpdateCp = 1,
    taRight = 2,
    taCenter = 6,
    taBottom = 8,
    taBaseline = 24,
    etoOpaque = 2,
    etoClipped = 4,
    etoGlyphIndex = 0x10
};

// Raster operations drawn without a source bitmap, and the copy of one.
enum : quint32 {
    ropBlackness = 0x00000042,
    ropPatCopy = 0x00F00021,
    ropWhiteness = 0x00FF0062,
    ropSrcCopy = 0x00CC0020
};

// Deeper saves than this are not kept: a file of nothing but saves would otherwise hold a copy
// of the state for each.
constexpr std::size_t maxSavedStates = 4096;

struct LogicalPen
{
    quint32 style = 0;
    double width = 0;
    QColor color = Qt::black;
};

struct LogicalFont
{
    QString face;
    double height = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// A WMF region, in logical units.
struct LogicalRegion
{
    QPainterPath area;
};

using GdiObject = std::variant<std::monostate, LogicalPen, QBrush, LogicalFont, LogicalRegion>;

struct DrawingState
{
    LogicalPen pen;
    QBrush brush = QBrush(Qt::white);
    LogicalFont font;
    QColor textColor = Qt::black;
    QColor backgroundColor = Qt::white;
    bool opaqueBackground = true;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    quint32 textAlign = 0;
    quint32 mapMode = mmText;
    QPointF windowOrigin, viewportOrigin;
    QSizeF windowExtent = QSizeF(1, 1), viewportExtent = QSizeF(1, 1);
    QTransform world;
    std::optional<QPainterPath> clip; // in the painter's coordinates
    QPointF position;
    bool clockwise = false;
};

QColor colorOf(quint32 ref)
{
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

bool isUsable(const QTransform &t)
{
    const double values[] = { t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy() };
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    const double det = t.determinant();
    return std::isfinite(det) && det != 0.0;
}

Qt::BrushStyle hatchOf(quint32 hatch)
{
    switch (hatch) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    case 5:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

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

class Player
{
public:
    Player(const Metafile &metafile, QPainter &painter, const QRectF &target)
        : m_metafile(metafile)
        , m_painter(painter)
        , m_objects(metafile.objectCount())
    {
        const QRectF frame = metafile.frame();
        // Drawn in the painter's coordinates: its transform applies after the metafile's own.
        m_base = painter.transform();
        if (metafile.kind() == Metafile::Kind::Wmf) {
            // The frame's logical units map onto the target until the records set their own
            // window.
            m_state.mapMode = mmAnisotropic;
            m_state.windowOrigin = frame.topLeft();
            m_state.windowExtent = frame.size();
            m_state.viewportOrigin = target.topLeft();
            m_state.viewportExtent = target.size();
        } else {
            m_base = QTransform::fromTranslate(-frame.x(), -frame.y())
                * QTransform::fromScale(
                    target.width() / frame.width(), target.height() / frame.height())
                * QTransform::fromTranslate(target.x(), target.y()) * m_base;
        }
        m_painter.save();
        m_painter.setClipping(false);
        m_painter.setBackground(m_state.backgroundColor);
    }
    ~Player() { m_painter.restore(); }

    void play()
    {
        const bool wmf = m_metafile.kind() == Metafile::Kind::Wmf;
        for (const Metafile::Record &record : m_metafile.records()) {
            const MetafileBytes params(m_metafile.bytes(), record.offset, record.size);
            if (wmf)
                playWmf(record.type, params);
            else
                playEmf(record.type, params);
        }
    }

private:
    // --- state -------------------------------------------------------------------------------

    QTransform pageTransform() const
    {
        const DrawingState &s = m_state;
        double sx = 1, sy = 1;
        const QSizeF perMm = m_metafile.devicePixelsPerMillimetre();
        auto fixed = [&](double mm) {
            sx = mm * perMm.width();
            sy = -mm * perMm.height();
        };
        switch (s.mapMode) {
        case mmLoMetric:
            fixed(0.1);
            break;
        case mmHiMetric:
            fixed(0.01);
            break;
        case mmLoEnglish:
            fixed(0.254);
            break;
        case mmHiEnglish:
            fixed(0.0254);
            break;
        case mmTwips:
            fixed(25.4 / 1440);
            break;
        case mmIsotropic:
        case mmAnisotropic:
            sx = s.viewportExtent.width() / s.windowExtent.width();
            sy = s.viewportExtent.height() / s.windowExtent.height();
            if (s.mapMode == mmIsotropic) {
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
            break;
        default:
            break;
        }
        return QTransform(sx, 0, 0, sy, s.viewportOrigin.x() - s.windowOrigin.x() * sx,
            s.viewportOrigin.y() - s.windowOrigin.y() * sy);
    }

    void mappingChanged() { m_transformDirty = true; }

    // Sets the painter up for drawing with the current state; false when nothing can be drawn.
    bool prepare(bool withPen = true, bool withBrush = true)
    {
        if (m_transformDirty) {
            m_transform = m_state.world * pageTransform() * m_base;
            m_transformUsable = isUsable(m_transform);
            m_transformDirty = false;
            m_painter.setTransform(m_transform);
        }
        if (!m_transformUsable)
            return false;
        m_painter.setPen(withPen ? qtPen() : QPen(Qt::NoPen));
        m_painter.setBrush(withBrush ? m_state.brush : QBrush());
        m_painter.setBackgroundMode(
            m_state.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
        m_painter.setBackground(m_state.backgroundColor);
        return true;
    }

    QPen qtPen() const
    {
        const LogicalPen &logical = m_state.pen;
        const quint32 kind = logical.style & 0xF;
        if (kind == 5)
            return QPen(Qt::NoPen);
        QPen pen(logical.color);
        static const Qt::PenStyle styles[]
            = { Qt::SolidLine, Qt::DashLine, Qt::DashDotLine, Qt::DashDotLine, Qt::DashDotDotLine };
        pen.setStyle(kind == 2 || kind == 8 ? Qt::DotLine
                : kind < 5                  ? styles[kind]
                                            : Qt::SolidLine);
        switch (logical.style & 0xF00) {
        case 0x100:
            pen.setCapStyle(Qt::SquareCap);
            break;
        case 0x200:
            pen.setCapStyle(Qt::FlatCap);
            break;
        default:
            pen.setCapStyle(Qt::RoundCap);
            break;
        }
        switch (logical.style & 0xF000) {
        case 0x1000:
            pen.setJoinStyle(Qt::BevelJoin);
            break;
        case 0x2000:
            pen.setJoinStyle(Qt::MiterJoin);
            break;
        default:
            pen.setJoinStyle(Qt::RoundJoin);
            break;
        }
        // Never thinner than a pixel, as on a screen.
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        const bool cosmetic = (logical.style & 0xF0000) == 0 && logical.width <= 1;
        if (cosmetic || !std::isfinite(logical.width * scale) || logical.width * scale < 1.0) {
            pen.setCosmetic(true);
            pen.setWidthF(1.0);
        } else {
            pen.setWidthF(logical.width);
        }
        return pen;
    }

    void save()
    {
        if (m_saved.size() < maxSavedStates)
            m_saved.push_back(m_state);
        else
            ++m_unsavedLevels;
    }

    // Back to the state saved `levels` saves ago.
    void restore(qint64 levels)
    {
        if (levels <= 0)
            return;
        const qint64 skipped = std::min<qint64>(levels, m_unsavedLevels);
        m_unsavedLevels -= skipped;
        levels -= skipped;
        if (levels == 0 || levels > qint64(m_saved.size()))
            return;
        m_state = m_saved[m_saved.size() - std::size_t(levels)];
        m_saved.resize(m_saved.size() - std::size_t(levels));
        mappingChanged();
        applyClip();
    }

    // --- objects -----------------------------------------------------------------------------

    void store(qint64 index, GdiObject object)
    {
        if (index >= 0 && index < qint64(m_objects.size()))
            m_objects[std::size_t(index)] = std::move(object);
    }

    // A WMF object takes the first free place of the table.
    void storeInFreePlace(GdiObject object)
    {
        for (GdiObject &place : m_objects) {
            if (std::holds_alternative<std::monostate>(place)) {
                place = std::move(object);
                return;
            }
        }
    }

    void select(const GdiObject &object)
    {
        if (const auto *pen = std::get_if<LogicalPen>(&object))
            m_state.pen = *pen;
        else if (const auto *brush = std::get_if<QBrush>(&object))
            m_state.brush = *brush;
        else if (const auto *font = std::get_if<LogicalFont>(&object))
            m_state.font = *font;
        else if (const auto *region = std::get_if<LogicalRegion>(&object); region && prepare())
            combineClip(m_transform.map(region->area), 5); // a region selected is the clip
    }

    void selectIndex(qint64 index)
    {
        if (index >= 0 && index < qint64(m_objects.size()))
            select(m_objects[std::size_t(index)]);
    }

    void selectStock(quint32 which)
    {
        switch (which) {
        case 0:
            select(QBrush(Qt::white));
            break;
        case 1:
            select(QBrush(QColor(0xC0, 0xC0, 0xC0)));
            break;
        case 2:
            select(QBrush(QColor(0x80, 0x80, 0x80)));
            break;
        case 3:
            select(QBrush(QColor(0x40, 0x40, 0x40)));
            break;
        case 4:
            select(QBrush(Qt::black));
            break;
        case 5:
            select(QBrush());
            break;
        case 6:
            select(LogicalPen { 0, 0, Qt::white });
            break;
        case 7:
            select(LogicalPen { 0, 0, Qt::black });
            break;
        case 8:
            select(LogicalPen { 5, 0, Qt::black });
            break;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
            select(LogicalFont {});
            break;
        default:
            break;
        }
    }

    static QBrush brushOf(quint32 style, quint32 color, quint32 hatch)
    {
        switch (style) {
        case 1:
            return QBrush();
        case 2:
            return QBrush(colorOf(color), hatchOf(hatch));
        default:
            return QBrush(colorOf(color));
        }
    }

    // --- clip --------------------------------------------------------------------------------

    void applyClip()
    {
        if (!m_state.clip) {
            m_painter.setClipping(false);
            return;
        }
        const QTransform kept = m_painter.transform();
        m_painter.resetTransform();
        m_painter.setClipPath(*m_state.clip);
        m_painter.setTransform(kept);
    }

    // Combines a region given in the painter's coordinates with the clip.
    void combineClip(const QPainterPath &region, quint32 mode)
    {
        QPainterPath whole;
        whole.addRect(QRectF(-1e9, -1e9, 2e9, 2e9));
        const QPainterPath current = m_state.clip.value_or(whole);
        switch (mode) {
        case 1:
            m_state.clip = current.intersected(region);
            break;
        case 2:
            m_state.clip = current.united(region);
            break;
        case 3:
            m_state.clip = current.subtracted(region).united(region.subtracted(current));
            break;
        case 4:
            m_state.clip = current.subtracted(region);
            break;
        case 5:
            m_state.clip = region;
            break;
        default:
            return;
        }
        applyClip();
    }

    void clipToLogicalRect(const QRectF &rect, bool exclude)
    {
        if (!prepare())
            return;
        QPainterPath path;
        path.addRect(rect.normalized());
        combineClip(m_transform.map(path), exclude ? 4 : 1);
    }

    // The rectangles of an EMF region, in the painter's coordinates.
    std::optional<QPainterPath> regionOf(const MetafileBytes &data) const
    {
        const quint32 count = data.u32(8);
        if (data.u32(0) != 32 || !data.has(32, qint64(count) * 16))
            return std::nullopt;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (quint32 i = 0; i < count; ++i) {
            const qint64 at = 32 + qint64(i) * 16;
            path.addRect(QRectF(QPointF(data.i32(at), data.i32(at + 4)),
                QPointF(data.i32(at + 8), data.i32(at + 12))));
        }
        return m_base.map(path);
    }

    void offsetClip(const QPointF &logical)
    {
        if (m_state.clip && prepare(false, false)) {
            m_state.clip->translate(m_transform.map(logical) - m_transform.map(QPointF()));
            applyClip();
        }
    }

    // A WMF region object: scans of a top, a bottom and pairs of left and right edges.
    static LogicalRegion wmfRegion(const MetafileBytes &p)
    {
        LogicalRegion region;
        region.area.setFillRule(Qt::WindingFill);
        const qint64 scans = p.i16(10);
        qint64 at = 22;
        for (qint64 i = 0; i < scans && p.has(at, 6); ++i) {
            const qint64 count = p.u16(at);
            const double top = p.i16(at + 2), bottom = p.i16(at + 4);
            if (!p.has(at + 6, count * 2 + 2))
                break;
            for (qint64 k = 0; k + 1 < count; k += 2)
                region.area.addRect(QRectF(
                    QPointF(p.i16(at + 6 + k * 2), top), QPointF(p.i16(at + 8 + k * 2), bottom)));
            at += 6 + count * 2 + 2;
        }
        return region;
    }

    const LogicalRegion *regionAt(qint64 index) const
    {
        if (index < 0 || index >= qint64(m_objects.size()))
            return nullptr;
        return std::get_if<LogicalRegion>(&m_objects[std::size_t(index)]);
    }

    void fillLogicalRegion(const LogicalRegion &region, const QBrush &brush)
    {
        if (prepare(false, false))
            fillRegion(m_transform.map(region.area), brush);
    }

    // --- drawing -----------------------------------------------------------------------------

    // Either adds the outline to the open path or draws it.
    void draw(const QPainterPath &outline, bool fill)
    {
        if (m_inPath) {
            m_path.addPath(outline);
            return;
        }
        if (prepare(true, fill))
            m_painter.drawPath(outline);
    }

    void drawRectangle(const QRectF &rect)
    {
        if (m_inPath) {
            m_path.addRect(rect.normalized());
        } else if (prepare()) {
            m_painter.drawRect(rect.normalized());
        }
    }

    void drawEllipse(const QRectF &rect)
    {
        if (m_inPath) {
            m_path.addEllipse(rect.normalized());
        } else if (prepare()) {
            m_painter.drawEllipse(rect.normalized());
        }
    }

    void drawRoundedRectangle(const QRectF &rect, const QSizeF &corner)
    {
        QPainterPath path;
        path.addRoundedRect(
            rect.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
        draw(path, true);
    }

    enum class ArcKind { Open, Chord, Pie, Joined };

    // An arc of the ellipse in box from the radial through start to the one through end.
    QPainterPath arc(const QRectF &rect, const QPointF &start, const QPointF &end, ArcKind kind)
    {
        const QRectF box = rect.normalized();
        const QPointF c = box.center();
        auto angleOf = [&](const QPointF &p) {
            return std::atan2(-(p.y() - c.y()) * box.width(), (p.x() - c.x()) * box.height())
                * 180.0 / M_PI;
        };
        const double from = angleOf(start);
        double sweep = angleOf(end) - from;
        if (m_state.clockwise) {
            if (sweep >= 0)
                sweep -= 360;
        } else if (sweep <= 0) {
            sweep += 360;
        }
        QPainterPath path;
        if (kind == ArcKind::Joined) {
            path.moveTo(m_state.position);
            QPainterPath arcStart;
            arcStart.arcMoveTo(box, from);
            path.lineTo(arcStart.currentPosition());
        } else {
            path.arcMoveTo(box, from);
        }
        path.arcTo(box, from, sweep);
        if (kind == ArcKind::Pie)
            path.lineTo(c);
        if (kind == ArcKind::Chord || kind == ArcKind::Pie)
            path.closeSubpath();
        return path;
    }

    void drawArc(const QRectF &box, const QPointF &start, const QPointF &end, ArcKind kind)
    {
        const QPainterPath path = arc(box, start, end, kind);
        if (kind == ArcKind::Joined)
            m_state.position = path.currentPosition();
        draw(path, kind == ArcKind::Chord || kind == ArcKind::Pie);
    }

    void drawLineTo(const QPointF &to)
    {
        if (m_inPath) {
            if (m_path.elementCount() == 0)
                m_path.moveTo(m_state.position);
            m_path.lineTo(to);
        } else if (prepare(true, false)) {
            m_painter.drawLine(m_state.position, to);
        }
        m_state.position = to;
    }

    void moveTo(const QPointF &to)
    {
        m_state.position = to;
        if (m_inPath)
            m_path.moveTo(to);
    }

    void drawPolygon(const QPolygonF &points)
    {
        if (m_inPath) {
            m_path.addPolygon(points);
            m_path.closeSubpath();
        } else if (prepare()) {
            m_painter.drawPolygon(points, m_state.fillRule);
        }
    }

    void drawPolyline(const QPolygonF &points)
    {
        if (m_inPath)
            m_path.addPolygon(points);
        else if (prepare(true, false))
            m_painter.drawPolyline(points);
    }

    void drawPolyPolygon(const QList<QPolygonF> &polygons)
    {
        QPainterPath path;
        path.setFillRule(m_state.fillRule);
        for (const QPolygonF &polygon : polygons) {
            path.addPolygon(polygon);
            path.closeSubpath();
        }
        draw(path, true);
    }

    // Bézier segments of three points each after a start point; `to` starts at the position.
    void drawBeziers(const QPolygonF &points, bool fromPosition)
    {
        QPainterPath path;
        qsizetype i = 0;
        if (fromPosition) {
            path.moveTo(m_state.position);
        } else if (!points.isEmpty()) {
            path.moveTo(points[0]);
            i = 1;
        }
        for (; i + 2 < points.size(); i += 3)
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
        if (fromPosition)
            m_state.position = path.currentPosition();
        if (m_inPath) {
            if (fromPosition && m_path.elementCount() > 0)
                m_path.connectPath(path);
            else
                m_path.addPath(path);
        } else if (prepare(true, false)) {
            m_painter.drawPath(path);
        }
    }

    void fillPath(bool fill, bool stroke)
    {
        m_inPath = false;
        QPainterPath path = m_path;
        m_path = QPainterPath();
        path.setFillRule(m_state.fillRule);
        if (prepare(stroke, fill))
            m_painter.drawPath(path);
    }

    void fillRegion(const QPainterPath &region, const QBrush &brush)
    {
        if (!prepare(false, false))
            return;
        m_painter.resetTransform();
        m_painter.fillPath(region, brush);
        m_painter.setTransform(m_transform);
    }

    // A raster operation on the destination rectangle that needs no source bitmap.
    void fillWithoutSource(const QRectF &rect, quint32 rop)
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

    void drawBitmap(const QRectF &target, const QImage &image, const QRectF &source)
    {
        if (image.isNull() || target.width() == 0 || target.height() == 0 || source.isEmpty()
            || !prepare(false, false))
            return;
        // Negative extents mirror the bitmap.
        m_painter.setTransform(QTransform::fromScale(target.width() / source.width(),
                                   target.height() / source.height())
            * QTransform::fromTranslate(target.x(), target.y()) * m_transform);
        if (isUsable(m_painter.transform()))
            m_painter.drawImage(QRectF(QPointF(0, 0), source.size()), image, source);
        m_painter.setTransform(m_transform);
    }

    void drawText(QPointF reference, const QString &text, const QList<double> &advances,
        quint32 options, const std::optional<QRectF> &rect)
    {
        // Fonts need a GUI application; a program without one draws no text.
        if (m_inPath || !qobject_cast<QGuiApplication *>(QCoreApplication::instance())
            || !prepare(false, false))
            return;
        if (m_state.textAlign & taUpdateCp)
            reference = m_state.position;
        if (rect && (options & etoOpaque))
            m_painter.fillRect(rect->normalized(), m_state.backgroundColor);
        if (text.isEmpty())
            return;

        // Drawn in device pixels so that the font is made at the size it is shown.
        const QTransform &t = m_transform;
        const double xScale = std::hypot(t.m11(), t.m12());
        const double yScale = std::hypot(t.m21(), t.m22());
        const LogicalFont &logical = m_state.font;
        QFont font(logical.face.isEmpty() ? QFont().family() : logical.face);
        font.setWeight(
            QFont::Weight(std::clamp(logical.weight == 0 ? 400 : logical.weight, 1, 1000)));
        font.setItalic(logical.italic);
        font.setUnderline(logical.underline);
        font.setStrikeOut(logical.strikeOut);
        // A negative height is the characters' own, a positive one their cell's.
        double height = std::abs(logical.height == 0 ? 12.0 : logical.height) * yScale;
        if (logical.height > 0) {
            QFont probe = font;
            probe.setPixelSize(256);
            const QFontMetricsF metrics(probe);
            height *= 256.0 / std::max(1.0, metrics.ascent() + metrics.descent());
        }
        if (!std::isfinite(height) || height < 0.5 || height > 1e5)
            return;
        font.setPixelSize(std::max(1, int(std::lround(height))));
        const QFontMetricsF metrics(font);

        double width = 0;
        QList<double> steps;
        if (advances.size() >= text.size()) {
            for (qsizetype i = 0; i < text.size(); ++i)
                steps.append(advances[i] * xScale);
            for (double step : steps)
                width += step;
        } else {
            width = metrics.horizontalAdvance(text);
        }
        double x = 0, y = 0;
        if ((m_state.textAlign & taCenter) == taCenter)
            x = -width / 2;
        else if (m_state.textAlign & taRight)
            x = -width;
        if ((m_state.textAlign & taBaseline) == taBaseline)
            y = 0;
        else if (m_state.textAlign & taBottom)
            y = -metrics.descent();
        else
            y = metrics.ascent();

        m_painter.save();
        if (rect && (options & etoClipped)) {
            QPainterPath clip;
            clip.addRect(rect->normalized());
            m_painter.setClipPath(
                clip, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        }
        m_painter.resetTransform();
        m_painter.translate(t.map(reference));
        m_painter.rotate(-logical.escapement / 10.0);
        m_painter.setFont(font);
        if (m_state.opaqueBackground && !(options & etoOpaque))
            m_painter.fillRect(
                QRectF(x, y - metrics.ascent(), width, metrics.height()), m_state.backgroundColor);
        m_painter.setPen(m_state.textColor);
        // Large letters are filled as outlines: the glyph cache would hold each as an image.
        const auto drawRun = [&](const QPointF &at, const QString &run) {
            if (font.pixelSize() <= 256) {
                m_painter.drawText(at, run);
                return;
            }
            QPainterPath outline;
            outline.addText(at, font, run);
            m_painter.fillPath(outline, m_state.textColor);
        };
        if (steps.isEmpty()) {
            drawRun(QPointF(x, y), text);
        } else {
            for (qsizetype i = 0; i < text.size(); ++i) {
                drawRun(QPointF(x, y), text.mid(i, 1));
                x += steps[i];
            }
        }
        m_painter.restore();
        if (m_state.textAlign & taUpdateCp)
            m_state.position = reference + QPointF(xScale > 0 ? width / xScale : 0, 0);
    }

    void setWindowOrigin(const QPointF &p)
    {
        m_state.windowOrigin = p;
        mappingChanged();
    }
    void setViewportOrigin(const QPointF &p)
    {
        m_state.viewportOrigin = p;
        mappingChanged();
    }
    // A zero extent is refused, as GDI refuses it.
    void setWindowExtent(const QSizeF &s)
    {
        if (s.width() != 0 && s.height() != 0) {
            m_state.windowExtent = s;
            mappingChanged();
        }
    }
    void setViewportExtent(const QSizeF &s)
    {
        if (s.width() != 0 && s.height() != 0) {
            m_state.viewportExtent = s;
            mappingChanged();
        }
    }
    static QSizeF scaled(const QSizeF &s, double xNum, double xDenom, double yNum, double yDenom)
    {
        if (xDenom == 0 || yDenom == 0)
            return QSizeF();
        return QSizeF(s.width() * xNum / xDenom, s.height() * yNum / yDenom);
    }

    // --- EMF ---------------------------------------------------------------------------------

    static QPointF pointL(const MetafileBytes &p, qint64 at)
    {
        return QPointF(p.i32(at), p.i32(at + 4));
    }
    static QRectF rectL(const MetafileBytes &p, qint64 at)
    {
        return QRectF(pointL(p, at), pointL(p, at + 8));
    }

    // count points of 32 or 16 bits each from at; empty when they are not all there.
    static QPolygonF emfPoints(const MetafileBytes &p, qint64 at, qint64 count, bool small)
    {
        const qint64 size = small ? 4 : 8;
        QPolygonF points;
        if (count <= 0 || !p.has(at, count * size))
            return points;
        points.reserve(count);
        for (qint64 i = 0; i < count; ++i) {
            const qint64 o = at + i * size;
            points.append(small ? QPointF(p.i16(o), p.i16(o + 2)) : pointL(p, o));
        }
        return points;
    }

    // The polygons of a poly-polyline or poly-polygon record.
    static QList<QPolygonF> emfPolygons(const MetafileBytes &p, bool small)
    {
        const qint64 polygons = p.u32(16);
        const qint64 total = p.u32(20);
        QList<QPolygonF> result;
        const qint64 pointsAt = 24 + polygons * 4;
        if (!p.has(24, polygons * 4) || !p.has(pointsAt, total * (small ? 4 : 8)))
            return result;
        const QPolygonF all = emfPoints(p, pointsAt, total, small);
        qint64 next = 0;
        for (qint64 i = 0; i < polygons; ++i) {
            const qint64 count = p.u32(24 + i * 4);
            if (count > total - next)
                break;
            result.append(all.mid(next, count));
            next += count;
        }
        return result;
    }

    static QImage emfBitmap(const MetafileBytes &p, qint64 infoAt, qint64 bitsAt)
    {
        // Offsets count from the record's start, before the eight bytes of type and size.
        const MetafileBytes info = p.sub(qint64(p.u32(infoAt)) - 8, p.u32(infoAt + 4));
        const MetafileBytes bits = p.sub(qint64(p.u32(bitsAt)) - 8, p.u32(bitsAt + 4));
        return dibImage(info, bits);
    }

    void emfText(const MetafileBytes &p, bool wide)
    {
        if (!p.has(0, 68))
            return;
        const qint64 count = p.u32(36);
        const qint64 textAt = qint64(p.u32(40)) - 8;
        const quint32 options = p.u32(44);
        const qint64 advancesAt = qint64(p.u32(64)) - 8;
        const char *chars = p.data(textAt, count * (wide ? 2 : 1));
        if (!chars || (options & etoGlyphIndex))
            return;
        // Read letter by letter: the text need not lie on an even offset.
        QString text;
        text.reserve(count);
        for (qint64 i = 0; i < count; ++i)
            text.append(wide ? QChar(p.u16(textAt + i * 2)) : QChar::fromLatin1(chars[i]));
        QList<double> advances;
        if (advancesAt > 0 && p.has(advancesAt, count * 4)) {
            for (qint64 i = 0; i < count; ++i)
                advances.append(p.i32(advancesAt + i * 4));
        }
        std::optional<QRectF> rect;
        if (options & (etoOpaque | etoClipped))
            rect = rectL(p, 48);
        drawText(pointL(p, 28), text, advances, options, rect);
    }

    static LogicalFont fontOf(const MetafileBytes &p, qint64 at, bool wide)
    {
        LogicalFont font;
        font.height = p.i32(at);
        font.escapement = p.i32(at + 8) % 3600;
        font.weight = std::clamp(p.i32(at + 16), 0, 1000);
        font.italic = p.u8(at + 20);
        font.underline = p.u8(at + 21);
        font.strikeOut = p.u8(at + 22);
        const qint64 faceAt = at + 28;
        if (wide) {
            QString face;
            for (qint64 i = 0; i < 32 && p.has(faceAt + i * 2, 2) && p.u16(faceAt + i * 2); ++i)
                face.append(QChar(p.u16(faceAt + i * 2)));
            font.face = face;
        } else {
            QByteArray face;
            for (qint64 i = 0; i < 32 && p.u8(faceAt + i); ++i)
                face.append(char(p.u8(faceAt + i)));
            font.face = QString::fromLatin1(face);
        }
        return font;
    }

    void playEmf(quint32 type, const MetafileBytes &p)
    {
        switch (type) {
        case 2:
        case 85: // POLYBEZIER
            drawBeziers(emfPoints(p, 20, p.u32(16), type == 85), false);
            break;
        case 3:
        case 86: // POLYGON
            drawPolygon(emfPoints(p, 20, p.u32(16), type == 86));
            break;
        case 4:
        case 87: // POLYLINE
            drawPolyline(emfPoints(p, 20, p.u32(16), type == 87));
            break;
        case 5:
        case 88: // POLYBEZIERTO
            drawBeziers(emfPoints(p, 20, p.u32(16), type == 88), true);
            break;
        case 6:
        case 89: // POLYLINETO
            for (const QPointF &point : emfPoints(p, 20, p.u32(16), type == 89))
                drawLineTo(point);
            break;
        case 7:
        case 90: // POLYPOLYLINE
            for (const QPolygonF &line : emfPolygons(p, type == 90))
                drawPolyline(line);
            break;
        case 8:
        case 91: // POLYPOLYGON
            drawPolyPolygon(emfPolygons(p, type == 91));
            break;
        case 9:
            if (p.has(0, 8))
                setWindowExtent(QSizeF(p.i32(0), p.i32(4)));
            break;
        case 10:
            if (p.has(0, 8))
                setWindowOrigin(pointL(p, 0));
            break;
        case 11:
            if (p.has(0, 8))
                setViewportExtent(QSizeF(p.i32(0), p.i32(4)));
            break;
        case 12:
            if (p.has(0, 8))
                setViewportOrigin(pointL(p, 0));
            break;
        case 15: // SETPIXELV
            if (p.has(0, 12) && prepare(false, false))
                m_painter.fillRect(QRectF(pointL(p, 0), QSizeF(1, 1)), colorOf(p.u32(8)));
            break;
        case 17: // SETMAPMODE
            if (p.u32(0) >= mmText && p.u32(0) <= mmAnisotropic) {
                m_state.mapMode = p.u32(0);
                mappingChanged();
            }
            break;
        case 18:
            m_state.opaqueBackground = p.u32(0) == 2;
            break;
        case 19:
            m_state.fillRule = p.u32(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 22:
            m_state.textAlign = p.u32(0);
            break;
        case 24:
            if (p.has(0, 4))
                m_state.textColor = colorOf(p.u32(0));
            break;
        case 25:
            if (p.has(0, 4))
                m_state.backgroundColor = colorOf(p.u32(0));
            break;
        case 26: // OFFSETCLIPRGN
            offsetClip(pointL(p, 0));
            break;
        case 27:
            if (p.has(0, 8))
                moveTo(pointL(p, 0));
            break;
        case 29:
        case 30: // EXCLUDECLIPRECT, INTERSECTCLIPRECT
            if (p.has(0, 16))
                clipToLogicalRect(rectL(p, 0), type == 29);
            break;
        case 31:
        case 32: { // SCALEVIEWPORTEXTEX, SCALEWINDOWEXTEX
            const bool viewport = type == 31;
            const QSizeF s = scaled(viewport ? m_state.viewportExtent : m_state.windowExtent,
                p.i32(0), p.i32(4), p.i32(8), p.i32(12));
            viewport ? setViewportExtent(s) : setWindowExtent(s);
            break;
        }
        case 33:
            save();
            break;
        case 34: { // RESTOREDC: negative counts back, positive names a saved level
            const qint64 n = p.i32(0);
            restore(n < 0 ? -n : qint64(m_saved.size() + m_unsavedLevels) - n + 1);
            break;
        }
        case 35:
        case 36: { // SETWORLDTRANSFORM, MODIFYWORLDTRANSFORM
            if (!p.has(0, 24))
                break;
            const QTransform x(p.f32(0), p.f32(4), p.f32(8), p.f32(12), p.f32(16), p.f32(20));
            const quint32 mode = type == 35 ? 4 : p.u32(24);
            if (mode == 1)
                m_state.world = QTransform();
            else if (mode == 2)
                m_state.world = x * m_state.world;
            else if (mode == 3)
                m_state.world = m_state.world * x;
            else if (mode == 4)
                m_state.world = x;
            mappingChanged();
            break;
        }
        case 37: { // SELECTOBJECT
            const quint32 handle = p.u32(0);
            if (handle & 0x80000000)
                selectStock(handle & 0x7FFFFFFF);
            else
                selectIndex(handle);
            break;
        }
        case 38: // CREATEPEN
            if (p.has(0, 20))
                store(p.u32(0), LogicalPen { p.u32(4), double(p.i32(8)), colorOf(p.u32(16)) });
            break;
        case 39: // CREATEBRUSHINDIRECT
            if (p.has(0, 16))
                store(p.u32(0), brushOf(p.u32(4), p.u32(8), p.u32(12)));
            break;
        case 40:
            store(p.u32(0), std::monostate());
            break;
        case 41: { // ANGLEARC
            if (!p.has(0, 20))
                break;
            const QPointF c = pointL(p, 0);
            const double r = p.u32(8);
            const double from = p.f32(12), sweep = p.f32(16);
            if (!std::isfinite(from) || !std::isfinite(sweep))
                break;
            const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
            QPainterPath path;
            path.moveTo(m_state.position);
            QPainterPath arcStart;
            arcStart.arcMoveTo(box, from);
            path.lineTo(arcStart.currentPosition());
            path.arcTo(box, from, std::clamp(sweep, -360.0, 360.0));
            m_state.position = path.currentPosition();
            draw(path, false);
            break;
        }
        case 42:
            if (p.has(0, 16))
                drawEllipse(rectL(p, 0));
            break;
        case 43:
            if (p.has(0, 16))
                drawRectangle(rectL(p, 0));
            break;
        case 44:
            if (p.has(0, 24))
                drawRoundedRectangle(rectL(p, 0), QSizeF(p.i32(16), p.i32(20)));
            break;
        case 45:
        case 46:
        case 47:
        case 55: { // ARC, CHORD, PIE, ARCTO
            if (!p.has(0, 32))
                break;
            const ArcKind kind = type == 45 ? ArcKind::Open
                : type == 46                ? ArcKind::Chord
                : type == 47                ? ArcKind::Pie
                                            : ArcKind::Joined;
            drawArc(rectL(p, 0), pointL(p, 16), pointL(p, 24), kind);
            break;
        }
        case 54:
            if (p.has(0, 8))
                drawLineTo(pointL(p, 0));
            break;
        case 57:
            m_state.clockwise = p.u32(0) == 2;
            break;
        case 59: // BEGINPATH
            m_inPath = true;
            m_path = QPainterPath();
            break;
        case 60:
            m_inPath = false;
            break;
        case 61:
            if (m_inPath)
                m_path.closeSubpath();
            break;
        case 62:
            fillPath(true, false);
            break;
        case 63:
            fillPath(true, true);
            break;
        case 64:
            fillPath(false, true);
            break;
        case 67: // SELECTCLIPPATH
            if (prepare(false, false)) {
                QPainterPath path = m_path;
                path.setFillRule(m_state.fillRule);
                combineClip(m_transform.map(path), p.u32(0));
            }
            m_inPath = false;
            m_path = QPainterPath();
            break;
        case 68: // ABORTPATH
            m_inPath = false;
            m_path = QPainterPath();
            break;
        case 71: { // FILLRGN
            const auto region = regionOf(p.sub(24, p.u32(16)));
            const quint32 handle = p.u32(20);
            if (region && handle < m_objects.size())
                if (const auto *brush = std::get_if<QBrush>(&m_objects[handle]))
                    fillRegion(*region, *brush);
            break;
        }
        case 74: // PAINTRGN
            if (const auto region = regionOf(p.sub(20, p.u32(16))))
                fillRegion(*region, m_state.brush);
            break;
        case 75: { // EXTSELECTCLIPRGN: no region with the copy mode clears the clip
            const quint32 mode = p.u32(4);
            if (mode == 5 && p.u32(0) == 0) {
                m_state.clip.reset();
                applyClip();
            } else if (const auto region = regionOf(p.sub(8, p.u32(0)))) {
                combineClip(*region, mode);
            }
            break;
        }
        case 76:
        case 77: { // BITBLT, STRETCHBLT
            if (!p.has(0, type == 76 ? 92 : 100))
                break;
            const QRectF target(p.i32(16), p.i32(20), p.i32(24), p.i32(28));
            const quint32 rop = p.u32(32);
            if (p.u32(80) == 0) {
                fillWithoutSource(target, rop);
                break;
            }
            const QImage image = emfBitmap(p, 76, 84);
            const QSizeF sourceSize
                = type == 77 ? QSizeF(p.i32(92), p.i32(96)) : QSizeF(target.size());
            drawBitmap(target, image, QRectF(QPointF(p.i32(36), p.i32(40)), sourceSize));
            break;
        }
        case 114:
        case 116: { // ALPHABLEND, TRANSPARENTBLT: laid out as STRETCHBLT
            if (!p.has(0, 100))
                break;
            QImage image = emfBitmap(p, 76, 84);
            if (image.isNull())
                break;
            const quint32 special = p.u32(32);
            const double opacity = type == 114 ? ((special >> 16) & 0xFF) / 255.0 : 1.0;
            if (type == 116) {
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
            break;
        }
        case 80:
        case 81: { // SETDIBITSTODEVICE, STRETCHDIBITS
            if (!p.has(0, type == 80 ? 68 : 72))
                break;
            const QImage image = emfBitmap(p, 40, 48);
            const QSizeF sourceSize(p.i32(32), p.i32(36));
            const QSizeF targetSize = type == 81 ? QSizeF(p.i32(64), p.i32(68)) : sourceSize;
            // Bottom-up bitmaps count their source rows from the bottom.
            const double top = double(image.height()) - p.i32(28) - sourceSize.height();
            drawBitmap(QRectF(QPointF(p.i32(16), p.i32(20)), targetSize), image,
                QRectF(QPointF(p.i32(24), top), sourceSize));
            break;
        }
        case 82: // EXTCREATEFONTINDIRECTW
            if (p.has(0, 4 + 28))
                store(p.u32(0), fontOf(p, 4, true));
            break;
        case 83:
        case 84:
            emfText(p, type == 84);
            break;
        case 93:
        case 94: { // CREATEMONOBRUSH, CREATEDIBPATTERNBRUSHPT
            if (!p.has(0, 24))
                break;
            const QImage pattern = emfBitmap(p, 8, 16);
            store(p.u32(0), pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern));
            break;
        }
        case 95: { // EXTCREATEPEN
            if (!p.has(0, 40))
                break;
            const quint32 brushStyle = p.u32(28);
            store(p.u32(0),
                LogicalPen {
                    brushStyle == 1 ? 5u : p.u32(20), double(p.u32(24)), colorOf(p.u32(32)) });
            break;
        }
        default:
            break; // other records, EMF+ comments among them, draw nothing of their own
        }
    }

    // --- WMF ---------------------------------------------------------------------------------

    // WMF parameters come in reverse order: the last argument first.
    static QRectF wmfRect(const MetafileBytes &p, qint64 at)
    {
        return QRectF(QPointF(p.i16(at + 6), p.i16(at + 4)), QPointF(p.i16(at + 2), p.i16(at)));
    }
    static QPointF wmfPoint(const MetafileBytes &p, qint64 at)
    {
        return QPointF(p.i16(at + 2), p.i16(at));
    }

    void wmfText(const MetafileBytes &p, bool extended)
    {
        qint64 length, textAt;
        QPointF reference;
        quint32 options = 0;
        std::optional<QRectF> rect;
        if (extended) {
            length = p.i16(4);
            options = p.u16(6);
            textAt = 8;
            if (options & (etoOpaque | etoClipped)) {
                rect = QRectF(QPointF(p.i16(8), p.i16(10)), QPointF(p.i16(12), p.i16(14)));
                textAt = 16;
            }
            reference = QPointF(p.i16(2), p.i16(0));
        } else {
            length = p.i16(0);
            textAt = 2;
            const qint64 after = textAt + (length + 1) / 2 * 2;
            reference = QPointF(p.i16(after + 2), p.i16(after));
            if (!p.has(after, 4))
                return;
        }
        const char *chars = p.data(textAt, length);
        if (length < 0 || !chars)
            return;
        QList<double> advances;
        const qint64 advancesAt = textAt + (length + 1) / 2 * 2;
        if (extended && p.has(advancesAt, length * 2)) {
            for (qint64 i = 0; i < length; ++i)
                advances.append(p.i16(advancesAt + i * 2));
        }
        drawText(reference, QString::fromLatin1(chars, length), advances, options, rect);
    }

    QPolygonF wmfPoints(const MetafileBytes &p, qint64 at, qint64 count) const
    {
        QPolygonF points;
        if (count <= 0 || !p.has(at, count * 4))
            return points;
        points.reserve(count);
        for (qint64 i = 0; i < count; ++i)
            points.append(QPointF(p.i16(at + i * 4), p.i16(at + i * 4 + 2)));
        return points;
    }

    void playWmf(quint32 function, const MetafileBytes &p)
    {
        switch (function) {
        case 0x001E:
            save();
            break;
        case 0x0127: { // RESTOREDC
            const qint64 n = p.i16(0);
            restore(n < 0 ? -n : qint64(m_saved.size() + m_unsavedLevels) - n + 1);
            break;
        }
        case 0x0102:
            m_state.opaqueBackground = p.u16(0) == 2;
            break;
        case 0x0106:
            m_state.fillRule = p.u16(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 0x012E:
            m_state.textAlign = p.u16(0);
            break;
        case 0x0201:
            if (p.has(0, 4))
                m_state.backgroundColor = colorOf(p.u32(0));
            break;
        case 0x0209:
            if (p.has(0, 4))
                m_state.textColor = colorOf(p.u32(0));
            break;
        case 0x020B:
            if (p.has(0, 4))
                setWindowOrigin(wmfPoint(p, 0));
            break;
        case 0x020C:
            if (p.has(0, 4))
                setWindowExtent(QSizeF(p.i16(2), p.i16(0)));
            break;
        case 0x020F: // OFFSETWINDOWORG
            if (p.has(0, 4))
                setWindowOrigin(m_state.windowOrigin + wmfPoint(p, 0));
            break;
        case 0x0410: // SCALEWINDOWEXT
            if (p.has(0, 8))
                setWindowExtent(
                    scaled(m_state.windowExtent, p.i16(6), p.i16(4), p.i16(2), p.i16(0)));
            break;
        case 0x0213:
            if (p.has(0, 4))
                drawLineTo(wmfPoint(p, 0));
            break;
        case 0x0214:
            if (p.has(0, 4))
                moveTo(wmfPoint(p, 0));
            break;
        case 0x0415:
        case 0x0416: // EXCLUDECLIPRECT, INTERSECTCLIPRECT
            if (p.has(0, 8))
                clipToLogicalRect(wmfRect(p, 0), function == 0x0415);
            break;
        case 0x041B:
            if (p.has(0, 8))
                drawRectangle(wmfRect(p, 0));
            break;
        case 0x0418:
            if (p.has(0, 8))
                drawEllipse(wmfRect(p, 0));
            break;
        case 0x061C:
            if (p.has(0, 12))
                drawRoundedRectangle(wmfRect(p, 4), QSizeF(p.i16(2), p.i16(0)));
            break;
        case 0x0817:
        case 0x0830:
        case 0x081A: // ARC, CHORD, PIE
            if (p.has(0, 16)) {
                const ArcKind kind = function == 0x0817 ? ArcKind::Open
                    : function == 0x0830                ? ArcKind::Chord
                                                        : ArcKind::Pie;
                drawArc(wmfRect(p, 8), wmfPoint(p, 4), wmfPoint(p, 0), kind);
            }
            break;
        case 0x041F: // SETPIXEL
            if (p.has(0, 8) && prepare(false, false))
                m_painter.fillRect(QRectF(wmfPoint(p, 4), QSizeF(1, 1)), colorOf(p.u32(0)));
            break;
        case 0x0324:
            drawPolygon(wmfPoints(p, 2, p.i16(0)));
            break;
        case 0x0325:
            drawPolyline(wmfPoints(p, 2, p.i16(0)));
            break;
        case 0x0538: { // POLYPOLYGON
            const qint64 polygons = p.u16(0);
            QList<QPolygonF> list;
            qint64 at = 2 + polygons * 2;
            for (qint64 i = 0; i < polygons && p.has(2 + i * 2, 2); ++i) {
                const qint64 count = p.u16(2 + i * 2);
                if (!p.has(at, count * 4))
                    break;
                list.append(wmfPoints(p, at, count));
                at += count * 4;
            }
            drawPolyPolygon(list);
            break;
        }
        case 0x0521:
            wmfText(p, false);
            break;
        case 0x0A32:
            wmfText(p, true);
            break;
        case 0x012D:
            selectIndex(p.u16(0));
            break;
        case 0x01F0:
            store(p.u16(0), std::monostate());
            break;
        case 0x02FA: // CREATEPENINDIRECT
            storeInFreePlace(p.has(0, 10)
                    ? GdiObject(LogicalPen { p.u16(0), double(p.i16(2)), colorOf(p.u32(6)) })
                    : GdiObject(LogicalPen {}));
            break;
        case 0x02FC: // CREATEBRUSHINDIRECT
            storeInFreePlace(p.has(0, 8) ? GdiObject(brushOf(p.u16(0), p.u32(2), p.u16(6)))
                                         : GdiObject(QBrush()));
            break;
        case 0x02FB: { // CREATEFONTINDIRECT: the EMF form's fields at 16 bits
            LogicalFont font;
            font.height = p.i16(0);
            font.escapement = p.i16(4) % 3600;
            font.weight = std::clamp<int>(p.i16(8), 0, 1000);
            font.italic = p.u8(10);
            font.underline = p.u8(11);
            font.strikeOut = p.u8(12);
            QByteArray face;
            for (qint64 i = 18; i < 18 + 32 && p.u8(i); ++i)
                face.append(char(p.u8(i)));
            font.face = QString::fromLatin1(face);
            storeInFreePlace(font);
            break;
        }
        case 0x0142: { // DIBCREATEPATTERNBRUSH: style, usage, bitmap
            const QImage pattern = packedDib(p.sub(4, p.size() - 4));
            storeInFreePlace(pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern));
            break;
        }
        case 0x01F9:
        case 0x00F7: // pattern brush, palette: hold a place
            storeInFreePlace(QBrush(Qt::gray));
            break;
        case 0x06FF: // CREATEREGION
            storeInFreePlace(wmfRegion(p));
            break;
        case 0x012C: { // SELECTCLIPREGION: no region clears the clip
            const LogicalRegion *region = regionAt(p.u16(0));
            if (!region) {
                m_state.clip.reset();
                applyClip();
            } else if (prepare(false, false)) {
                combineClip(m_transform.map(region->area), 5);
            }
            break;
        }
        case 0x0228: // FILLREGION
            if (const LogicalRegion *region = regionAt(p.u16(0))) {
                const qint64 brush = p.u16(2);
                if (brush < qint64(m_objects.size()))
                    if (const auto *b = std::get_if<QBrush>(&m_objects[std::size_t(brush)]))
                        fillLogicalRegion(*region, *b);
            }
            break;
        case 0x012B: // PAINTREGION
            if (const LogicalRegion *region = regionAt(p.u16(0)))
                fillLogicalRegion(*region, m_state.brush);
            break;
        case 0x0220: // OFFSETCLIPRGN
            if (p.has(0, 4))
                offsetClip(wmfPoint(p, 0));
            break;
        case 0x061D: // PATBLT
            if (p.has(0, 12))
                fillWithoutSource(QRectF(p.i16(10), p.i16(8), p.i16(6), p.i16(4)), p.u32(0));
            break;
        case 0x0940:
        case 0x0B41:
        case 0x0F43:
        case 0x0D33:
            wmfBitmap(function, p);
            break;
        default:
            break;
        }
    }

    // The length of a DIB's info header with its colour table.
    static qint64 dibInfoSize(const MetafileBytes &dib)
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
    static QImage packedDib(const MetafileBytes &dib)
    {
        const qint64 infoSize = dibInfoSize(dib);
        return dibImage(dib.sub(0, infoSize), dib.sub(infoSize, dib.size() - infoSize));
    }

    void wmfBitmap(quint32 function, const MetafileBytes &p)
    {
        QRectF target, source;
        qint64 dibAt;
        quint32 rop = ropSrcCopy;
        switch (function) {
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

    const Metafile &m_metafile;
    QPainter &m_painter;
    std::vector<GdiObject> m_objects;
    DrawingState m_state;
    std::vector<DrawingState> m_saved;
    qint64 m_unsavedLevels = 0;
    QTransform m_base;
    QTransform m_transform;
    bool m_transformDirty = true;
    bool m_transformUsable = false;
    bool m_inPath = false;
    QPainterPath m_path;
};

} // namespace

void Metafile::play(QPainter &painter, const QRectF &target) const
{
    if (target.isEmpty() || m_frame.isEmpty())
        return;
    Player(*this, painter, target).play();
}

} // namespace lumipane
