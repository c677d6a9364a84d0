// Records that draw shapes, lines and curves, and those that build a path to fill or stroke.
#include "shared/metafile/metafile_player.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace lumipane {

namespace {

// count points of 32 or 16 bits each from at; empty when they are not all there.
QPolygonF emfPoints(const MetafileBytes &p, qint64 at, qint64 count, bool small)
{
    const qint64 size = small ? 4 : 8;
    QPolygonF points;
    if (count <= 0 || !p.has(at, count * size))
        return points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 o = at + i * size;
        points.append(small ? QPointF(p.i16(o), p.i16(o + 2)) : emfPointAt(p, o));
    }
    return points;
}

// The points of a poly record: a bounding box, a count, then the points, 16-bit in the types
// numbered from 85.
QPolygonF emfPolyPoints(quint32 type, const MetafileBytes &p)
{
    return emfPoints(p, 20, p.u32(16), type >= 85);
}

// The polygons of a poly-polyline or poly-polygon record.
QList<QPolygonF> emfPolygons(quint32 type, const MetafileBytes &p)
{
    const bool small = type >= 90;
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

QPolygonF wmfPoints(const MetafileBytes &p, qint64 at, qint64 count)
{
    QPolygonF points;
    if (count <= 0 || !p.has(at, count * 4))
        return points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        points.append(QPointF(p.i16(at + i * 4), p.i16(at + i * 4 + 2)));
    return points;
}

} // namespace

void MetafilePlayer::draw(const QPainterPath &outline, bool fill)
{
    if (m_inPath) {
        m_path.addPath(outline);
        return;
    }
    if (prepare(true, fill))
        m_painter.drawPath(outline);
}

void MetafilePlayer::drawRectangle(const QRectF &rect)
{
    if (m_inPath) {
        m_path.addRect(rect.normalized());
    } else if (prepare()) {
        m_painter.drawRect(rect.normalized());
    }
}

void MetafilePlayer::drawEllipse(const QRectF &rect)
{
    if (m_inPath) {
        m_path.addEllipse(rect.normalized());
    } else if (prepare()) {
        m_painter.drawEllipse(rect.normalized());
    }
}

void MetafilePlayer::drawRoundedRectangle(const QRectF &rect, const QSizeF &corner)
{
    QPainterPath path;
    path.addRoundedRect(
        rect.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    draw(path, true);
}

QPainterPath MetafilePlayer::arc(
    const QRectF &rect, const QPointF &start, const QPointF &end, ArcKind kind)
{
    const QRectF box = rect.normalized();
    const QPointF c = box.center();
    auto angleOf = [&](const QPointF &p) {
        return std::atan2(-(p.y() - c.y()) * box.width(), (p.x() - c.x()) * box.height()) * 180.0
            / M_PI;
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

void MetafilePlayer::drawArc(
    const QRectF &box, const QPointF &start, const QPointF &end, ArcKind kind)
{
    const QPainterPath path = arc(box, start, end, kind);
    if (kind == ArcKind::Joined)
        m_state.position = path.currentPosition();
    draw(path, kind == ArcKind::Chord || kind == ArcKind::Pie);
}

void MetafilePlayer::drawLineTo(const QPointF &to)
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

void MetafilePlayer::moveTo(const QPointF &to)
{
    m_state.position = to;
    if (m_inPath)
        m_path.moveTo(to);
}

void MetafilePlayer::drawPolygon(const QPolygonF &points)
{
    if (m_inPath) {
        m_path.addPolygon(points);
        m_path.closeSubpath();
    } else if (prepare()) {
        m_painter.drawPolygon(points, m_state.fillRule);
    }
}

void MetafilePlayer::drawPolyline(const QPolygonF &points)
{
    if (m_inPath)
        m_path.addPolygon(points);
    else if (prepare(true, false))
        m_painter.drawPolyline(points);
}

void MetafilePlayer::drawPolyPolygon(const QList<QPolygonF> &polygons)
{
    QPainterPath path;
    path.setFillRule(m_state.fillRule);
    for (const QPolygonF &polygon : polygons) {
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    draw(path, true);
}

void MetafilePlayer::drawBeziers(const QPolygonF &points, bool fromPosition)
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

void MetafilePlayer::fillPath(bool fill, bool stroke)
{
    m_inPath = false;
    QPainterPath path = m_path;
    m_path = QPainterPath();
    path.setFillRule(m_state.fillRule);
    if (prepare(stroke, fill))
        m_painter.drawPath(path);
}

void MetafilePlayer::drawPixel(const QPointF &at, quint32 color)
{
    if (prepare(false, false))
        m_painter.fillRect(QRectF(at, QSizeF(1, 1)), colorOf(color));
}

// --- EMF ---------------------------------------------------------------------------------------

void MetafilePlayer::emfPolyBezier(quint32 type, const MetafileBytes &p)
{
    drawBeziers(emfPolyPoints(type, p), false);
}

void MetafilePlayer::emfPolygon(quint32 type, const MetafileBytes &p)
{
    drawPolygon(emfPolyPoints(type, p));
}

void MetafilePlayer::emfPolyline(quint32 type, const MetafileBytes &p)
{
    drawPolyline(emfPolyPoints(type, p));
}

void MetafilePlayer::emfPolyBezierTo(quint32 type, const MetafileBytes &p)
{
    drawBeziers(emfPolyPoints(type, p), true);
}

void MetafilePlayer::emfPolylineTo(quint32 type, const MetafileBytes &p)
{
    for (const QPointF &point : emfPolyPoints(type, p))
        drawLineTo(point);
}

void MetafilePlayer::emfPolyPolyline(quint32 type, const MetafileBytes &p)
{
    for (const QPolygonF &line : emfPolygons(type, p))
        drawPolyline(line);
}

void MetafilePlayer::emfPolyPolygon(quint32 type, const MetafileBytes &p)
{
    drawPolyPolygon(emfPolygons(type, p));
}

void MetafilePlayer::emfSetPixel(quint32, const MetafileBytes &p)
{
    if (p.has(0, 12))
        drawPixel(emfPointAt(p, 0), p.u32(8));
}

void MetafilePlayer::emfMoveTo(quint32, const MetafileBytes &p)
{
    if (p.has(0, 8))
        moveTo(emfPointAt(p, 0));
}

void MetafilePlayer::emfLineTo(quint32, const MetafileBytes &p)
{
    if (p.has(0, 8))
        drawLineTo(emfPointAt(p, 0));
}

void MetafilePlayer::emfAngleArc(quint32, const MetafileBytes &p)
{
    if (!p.has(0, 20))
        return;
    const QPointF c = emfPointAt(p, 0);
    const double r = p.u32(8);
    const double from = p.f32(12), sweep = p.f32(16);
    if (!std::isfinite(from) || !std::isfinite(sweep))
        return;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath path;
    path.moveTo(m_state.position);
    QPainterPath arcStart;
    arcStart.arcMoveTo(box, from);
    path.lineTo(arcStart.currentPosition());
    path.arcTo(box, from, std::clamp(sweep, -360.0, 360.0));
    m_state.position = path.currentPosition();
    draw(path, false);
}

void MetafilePlayer::emfEllipse(quint32, const MetafileBytes &p)
{
    if (p.has(0, 16))
        drawEllipse(emfRectAt(p, 0));
}

void MetafilePlayer::emfRectangle(quint32, const MetafileBytes &p)
{
    if (p.has(0, 16))
        drawRectangle(emfRectAt(p, 0));
}

void MetafilePlayer::emfRoundRectangle(quint32, const MetafileBytes &p)
{
    if (p.has(0, 24))
        drawRoundedRectangle(emfRectAt(p, 0), QSizeF(p.i32(16), p.i32(20)));
}

void MetafilePlayer::emfArc(quint32 type, const MetafileBytes &p)
{
    if (!p.has(0, 32))
        return;
    const ArcKind kind = type == 45 ? ArcKind::Open
        : type == 46                ? ArcKind::Chord
        : type == 47                ? ArcKind::Pie
                                    : ArcKind::Joined;
    drawArc(emfRectAt(p, 0), emfPointAt(p, 16), emfPointAt(p, 24), kind);
}

void MetafilePlayer::emfBeginPath(quint32, const MetafileBytes &)
{
    m_inPath = true;
    m_path = QPainterPath();
}

void MetafilePlayer::emfEndPath(quint32, const MetafileBytes &)
{
    m_inPath = false;
}

void MetafilePlayer::emfCloseFigure(quint32, const MetafileBytes &)
{
    if (m_inPath)
        m_path.closeSubpath();
}

void MetafilePlayer::emfFillPath(quint32 type, const MetafileBytes &)
{
    fillPath(type != 64, type != 62);
}

void MetafilePlayer::emfAbortPath(quint32, const MetafileBytes &)
{
    m_inPath = false;
    m_path = QPainterPath();
}

// --- WMF ---------------------------------------------------------------------------------------

void MetafilePlayer::wmfLineTo(quint32, const MetafileBytes &p)
{
    if (p.has(0, 4))
        drawLineTo(wmfPointAt(p, 0));
}

void MetafilePlayer::wmfMoveTo(quint32, const MetafileBytes &p)
{
    if (p.has(0, 4))
        moveTo(wmfPointAt(p, 0));
}

void MetafilePlayer::wmfRectangle(quint32, const MetafileBytes &p)
{
    if (p.has(0, 8))
        drawRectangle(wmfRectAt(p, 0));
}

void MetafilePlayer::wmfEllipse(quint32, const MetafileBytes &p)
{
    if (p.has(0, 8))
        drawEllipse(wmfRectAt(p, 0));
}

void MetafilePlayer::wmfRoundRectangle(quint32, const MetafileBytes &p)
{
    if (p.has(0, 12))
        drawRoundedRectangle(wmfRectAt(p, 4), QSizeF(p.i16(2), p.i16(0)));
}

void MetafilePlayer::wmfArc(quint32 type, const MetafileBytes &p)
{
    if (!p.has(0, 16))
        return;
    const ArcKind kind = type == 0x0817 ? ArcKind::Open
        : type == 0x0830                ? ArcKind::Chord
                                        : ArcKind::Pie;
    drawArc(wmfRectAt(p, 8), wmfPointAt(p, 4), wmfPointAt(p, 0), kind);
}

void MetafilePlayer::wmfSetPixel(quint32, const MetafileBytes &p)
{
    if (p.has(0, 8))
        drawPixel(wmfPointAt(p, 4), p.u32(0));
}

void MetafilePlayer::wmfPolygon(quint32, const MetafileBytes &p)
{
    drawPolygon(wmfPoints(p, 2, p.i16(0)));
}

void MetafilePlayer::wmfPolyline(quint32, const MetafileBytes &p)
{
    drawPolyline(wmfPoints(p, 2, p.i16(0)));
}

void MetafilePlayer::wmfPolyPolygon(quint32, const MetafileBytes &p)
{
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
}

} // namespace lumipane
