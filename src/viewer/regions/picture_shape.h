#pragma once

#include <QImage>
#include <QRegion>

namespace lumipane {

// The pixels of a picture whose colour differs from the transparent one (or, inverted, equals
// it), in the picture's own coordinates: the union of one rectangle per run of such pixels in
// each row. Alpha is not looked at.
QRegion pictureShape(const QImage &picture, QRgb transparent, bool inverted);

} // namespace lumipane
