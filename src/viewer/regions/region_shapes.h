#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>

namespace lumipane {

// Window systems take outlines in 16-bit coordinates; every shape is cut to that square, so a
// text with huge numbers cannot make a region of billions of rows.
inline constexpr QRect ShapeLimit { -32768, -32768, 65536, 65536 };

// Right and bottom are exclusive; the corners may come in any order.
QRegion rectangleShape(int x1, int y1, int x2, int y2);
// The ellipse inscribed in the rectangle.
QRegion ellipseShape(int x1, int y1, int x2, int y2);
// A rectangle with corners rounded by an ellipse of cornerWidth × cornerHeight.
QRegion roundedRectangleShape(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
QRegion polygonShape(const QList<QPoint> &points, Qt::FillRule rule);
// The shape moved by (dx, dy); whatever would land outside ShapeLimit is left out.
QRegion movedShape(const QRegion &shape, int dx, int dy);

} // namespace lumipane
