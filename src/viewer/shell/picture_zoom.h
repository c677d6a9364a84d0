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

// A picture shrunk to the room keeping its shape, at least a pixel each way; one that fits
// keeps its size, as a small picture enlarged only looks blurred.
QSize sizeFittedInto(const QSize &natural, const QSize &room);

// The whole percentage a picture is shown at, rounded down but never below 1, so that a zoom
// step from a fitted picture starts from what the user sees.
int shownPercent(const QSize &natural, const QSize &shown);

// The zoom steps of Ctrl+Plus and Ctrl+Minus: the next step above or below a percentage, or the
// percentage itself at either end of the steps.
int zoomStepAbove(int percent);
int zoomStepBelow(int percent);

} // namespace lumipane
