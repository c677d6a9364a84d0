#pragma once

#include <QRegion>
#include <QSize>

#include "viewer/regions/region_text.h"

class QPainter;

namespace lumipane {

// Shows an outline on a window that is being designed rather than cutting the window: the part
// of the window outside the outline is crossed with black diagonal hatching, moved by the
// design offsets.
void paintDesignHatching(
    QPainter &painter, QSize windowSize, const QRegion &outline, const DesignOffsets &offsets);

} // namespace lumipane
