#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

namespace lumipane {

// The size of a picture shown at a percentage of its natural size (never negative).
QSize zoomedSize(const QSize &natural, int percent);

// The part of a picture of size natural that lands in exposed, when the picture is stretched
// over a rectangle of size shown at the origin. Empty when nothing of the picture is visible.
QRectF visibleSourceRect(const QRect &exposed, const QSize &shown, const QSize &natural);

} // namespace lumipane
