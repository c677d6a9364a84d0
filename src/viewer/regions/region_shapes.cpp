#include "viewer/regions/region_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "viewer/regions/row_spans.h"

namespace lumipane {

namespace {

struct Box
{
    std::int64_t left, top, right, bottom; // right and bottom exclusive
    bool isEmpty() const { return left >= right || top >= bottom; }
};

const Box Limit { ShapeLimit.left(), ShapeLimit.top(), ShapeLimit.left() + ShapeLimit.width(),
    ShapeLimit.top() + ShapeLimit.height() };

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

// The pixels whose centres lie in [from, to), cut to the limit; appended when not empty and
// joined to the span before when they touch it.
void addSpan(std::vector<int> &spans, double from, double to)
{
    const double left = double(Limit.left), right = double(Limit.right);
    const int x0 = int(std::ceil(std::clamp(from - 0.5, left, right)));
    const int x1 = int(std::ceil(std::clamp(to - 0.5, left, right)));
    if (x0 >= x1)
        return;
    if (!spans.empty() && spans.back() >= x0) {
        spans.back() = std::max(spans.back(), x1);
    } else {
        spans.push_back(x0);
        spans.push_back(x1);
    }
}

// The rows of the box within the limit; spansOfRow adds the spans of the row whose centre is
// at the given y.
template <typename SpansOfRow> QRegion rowByRow(const Box &box, SpansOfRow spansOfRow)
{
    const Box rows = intersect(box, Limit);
    RowSpans shape;
    std::vector<int> spans;
    for (std::int64_t y = rows.top; y < rows.bottom; ++y) {
        spans.clear();
        spansOfRow(double(y) + 0.5, spans);
        shape.addRow(int(y), spans);
    }
    return shape.region();
}

// Half the width of an ellipse of radii rx, ry at dy from its centre line.
double halfWidth(double rx, double ry, double dy)
{
    const double t = dy / ry;
    return t >= 1 ? -1 : rx * std::sqrt(1 - t * t);
}

} // namespace

QRegion rectangleShape(int x1, int y1, int x2, int y2)
{
    const Box box = intersect(normalized(x1, y1, x2, y2), Limit);
    return box.isEmpty() ? QRegion() : QRegion(rectOf(box));
}

QRegion ellipseShape(int x1, int y1, int x2, int y2)
{
    const Box box = normalized(x1, y1, x2, y2);
    if (intersect(box, Limit).isEmpty())
        return QRegion();
    const double cx = (double(box.left) + double(box.right)) / 2;
    const double cy = (double(box.top) + double(box.bottom)) / 2;
    const double rx = double(box.right - box.left) / 2, ry = double(box.bottom - box.top) / 2;
    return rowByRow(box, [&](double y, std::vector<int> &spans) {
        const double half = halfWidth(rx, ry, std::abs(y - cy));
        if (half > 0)
            addSpan(spans, cx - half, cx + half);
    });
}

QRegion roundedRectangleShape(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    const Box box = normalized(x1, y1, x2, y2);
    if (intersect(box, Limit).isEmpty())
        return QRegion();
    const double left = double(box.left), right = double(box.right);
    const double top = double(box.top), bottom = double(box.bottom);
    const double rx = std::min(std::abs(double(cornerWidth)), right - left) / 2;
    const double ry = std::min(std::abs(double(cornerHeight)), bottom - top) / 2;
    if (rx <= 0 || ry <= 0)
        return rectangleShape(x1, y1, x2, y2);
    return rowByRow(box, [&](double y, std::vector<int> &spans) {
        // Distance into the corner ellipses, 0 between them.
        const double dy = std::max({ top + ry - y, y - (bottom - ry), 0.0 });
        const double half = halfWidth(rx, ry, dy);
        if (half > 0)
            addSpan(spans, left + rx - half, right - rx + half);
    });
}

QRegion polygonShape(const QList<QPoint> &points, Qt::FillRule rule)
{
    struct Edge
    {
        double x0, y0, x1, y1;
        int direction;
    };
    std::vector<Edge> edges;
    Box box { Limit.right, Limit.bottom, Limit.left, Limit.top };
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPoint &a = points[i];
        const QPoint &b = points[(i + 1) % points.size()];
        box = { std::min<std::int64_t>(box.left, a.x()), std::min<std::int64_t>(box.top, a.y()),
            std::max<std::int64_t>(box.right, a.x()), std::max<std::int64_t>(box.bottom, a.y()) };
        if (a.y() < b.y())
            edges.push_back({ double(a.x()), double(a.y()), double(b.x()), double(b.y()), 1 });
        else if (a.y() > b.y())
            edges.push_back({ double(b.x()), double(b.y()), double(a.x()), double(a.y()), -1 });
    }
    // Edges by their top, so each row looks only at those that cross it.
    std::sort(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) { return a.y0 < b.y0; });
    std::vector<const Edge *> active;
    std::size_t nextEdge = 0;
    std::vector<std::pair<double, int>> crossings;
    crossings.reserve(edges.size());
    const bool alternate = rule == Qt::OddEvenFill;
    return rowByRow(box, [&](double y, std::vector<int> &spans) {
        while (nextEdge < edges.size() && edges[nextEdge].y0 <= y)
            active.push_back(&edges[nextEdge++]);
        std::erase_if(active, [y](const Edge *e) { return e->y1 <= y; });
        crossings.clear();
        for (const Edge *e : active)
            crossings.emplace_back(
                e->x0 + (y - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->direction);
        std::sort(crossings.begin(), crossings.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
        // Alternate filling counts every crossing the same way.
        int winding = 0;
        double spanStart = 0;
        for (const auto &[x, direction] : crossings) {
            const bool wasInside = winding != 0;
            winding = alternate ? winding ^ 1 : winding + direction;
            if (!wasInside && winding != 0)
                spanStart = x;
            else if (wasInside && winding == 0)
                addSpan(spans, spanStart, x);
        }
    });
}

QRegion movedShape(const QRegion &shape, int dx, int dy)
{
    if (shape.isEmpty())
        return QRegion();
    const QRect bounds = shape.boundingRect();
    const Box moved { std::int64_t(bounds.left()) + dx, std::int64_t(bounds.top()) + dy,
        std::int64_t(bounds.left()) + bounds.width() + dx,
        std::int64_t(bounds.top()) + bounds.height() + dy };
    const Box kept = intersect(moved, Limit);
    if (kept.isEmpty())
        return QRegion();
    // Cut before moving, in the shape's own coordinates, so no coordinate leaves the int range.
    const Box keptBefore { kept.left - dx, kept.top - dy, kept.right - dx, kept.bottom - dy };
    return shape.intersected(rectOf(keptBefore)).translated(dx, dy);
}

} // namespace lumipane
