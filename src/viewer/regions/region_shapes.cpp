#include "viewer/regions/region_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QPainterPath>
#include <QPolygonF>

namespace lumipane {

namespace {

struct Box
{
    std::int64_t left, top, right, bottom; // right and bottom exclusive
    bool isEmpty() const { return left >= right || top >= bottom; }
};

Box limitBox()
{
    return { ShapeLimit.left(), ShapeLimit.top(), ShapeLimit.left() + ShapeLimit.width(),
        ShapeLimit.top() + ShapeLimit.height() };
}

Box intersect(const Box &a, const Box &b)
{
    return { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

Box normalized(int x1, int y1, int x2, int y2)
{
    return { std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2) };
}

// Only for boxes within the limit, so widths fit in an int.
QRect rectOf(const Box &b)
{
    return QRect(int(b.left), int(b.top), int(b.right - b.left), int(b.bottom - b.top));
}

// Sutherland–Hodgman against one side of the limit; winding numbers of the points on the kept
// side are unchanged, so both fill rules give the same pixels there.
template <typename Inside, typename Cross>
QPolygonF clipSide(const QPolygonF &polygon, Inside inside, Cross cross)
{
    QPolygonF out;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF &from = polygon[i];
        const QPointF &to = polygon[(i + 1) % polygon.size()];
        const bool fromIn = inside(from);
        const bool toIn = inside(to);
        if (fromIn)
            out << from;
        if (fromIn != toIn)
            out << cross(from, to);
    }
    return out;
}

QPolygonF clipToLimit(QPolygonF polygon)
{
    const double left = ShapeLimit.left(), top = ShapeLimit.top();
    const double right = left + ShapeLimit.width(), bottom = top + ShapeLimit.height();
    const auto atX = [](double x) {
        return [x](const QPointF &a, const QPointF &b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    const auto atY = [](double y) {
        return [y](const QPointF &a, const QPointF &b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    polygon = clipSide(
        polygon, [&](const QPointF &p) { return p.x() >= left; }, atX(left));
    polygon = clipSide(
        polygon, [&](const QPointF &p) { return p.x() <= right; }, atX(right));
    polygon = clipSide(
        polygon, [&](const QPointF &p) { return p.y() >= top; }, atY(top));
    polygon = clipSide(
        polygon, [&](const QPointF &p) { return p.y() <= bottom; }, atY(bottom));
    return polygon;
}

QRegion regionOfPolygon(const QPolygonF &polygon, Qt::FillRule rule)
{
    const QPolygonF clipped = clipToLimit(polygon);
    if (clipped.size() < 3)
        return QRegion();
    return QRegion(clipped.toPolygon(), rule);
}

QRegion regionOfPath(const QPainterPath &path)
{
    QRegion shape;
    for (const QPolygonF &polygon : path.toSubpathPolygons())
        shape += regionOfPolygon(polygon, Qt::OddEvenFill);
    return shape;
}

QRectF rectFOf(const Box &b)
{
    return QRectF(
        double(b.left), double(b.top), double(b.right - b.left), double(b.bottom - b.top));
}

} // namespace

QRegion rectangleShape(int x1, int y1, int x2, int y2)
{
    const Box box = intersect(normalized(x1, y1, x2, y2), limitBox());
    return box.isEmpty() ? QRegion() : QRegion(rectOf(box));
}

QRegion ellipseShape(int x1, int y1, int x2, int y2)
{
    const Box box = normalized(x1, y1, x2, y2);
    if (box.isEmpty() || intersect(box, limitBox()).isEmpty())
        return QRegion();
    QPainterPath path;
    path.addEllipse(rectFOf(box));
    return regionOfPath(path);
}

QRegion roundedRectangleShape(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    const Box box = normalized(x1, y1, x2, y2);
    if (box.isEmpty() || intersect(box, limitBox()).isEmpty())
        return QRegion();
    const double width = double(box.right - box.left), height = double(box.bottom - box.top);
    const double radiusX = std::min(std::abs(double(cornerWidth)), width) / 2;
    const double radiusY = std::min(std::abs(double(cornerHeight)), height) / 2;
    if (radiusX <= 0 || radiusY <= 0)
        return rectangleShape(x1, y1, x2, y2);
    QPainterPath path;
    path.addRoundedRect(rectFOf(box), radiusX, radiusY);
    return regionOfPath(path);
}

QRegion polygonShape(const QList<QPoint> &points, Qt::FillRule rule)
{
    QPolygonF polygon;
    polygon.reserve(points.size());
    for (const QPoint &p : points)
        polygon << QPointF(p);
    return regionOfPolygon(polygon, rule);
}

QRegion movedShape(const QRegion &shape, int dx, int dy)
{
    if (shape.isEmpty())
        return QRegion();
    const QRect bounds = shape.boundingRect();
    const Box moved { std::int64_t(bounds.left()) + dx, std::int64_t(bounds.top()) + dy,
        std::int64_t(bounds.left()) + bounds.width() + dx,
        std::int64_t(bounds.top()) + bounds.height() + dy };
    const Box kept = intersect(moved, limitBox());
    if (kept.isEmpty())
        return QRegion();
    // Cut before moving, in the shape's own coordinates, so no coordinate leaves the int range.
    const Box keptBefore { kept.left - dx, kept.top - dy, kept.right - dx, kept.bottom - dy };
    return shape.intersected(rectOf(keptBefore)).translated(dx, dy);
}

} // namespace lumipane
