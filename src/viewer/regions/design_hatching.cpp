/*
 * Subtracts the outline from the window's rectangle, shifts the remainder by the design offsets
 * and hatches it rectangle by rectangle, leaving the painter's state as it was.
 */
#include "viewer/regions/design_hatching.h"

#include <QPainter>

namespace lumipane {

void paintDesignHatching(
    QPainter &painter, QSize windowSize, const QRegion &outline, const DesignOffsets &offsets)
{
    const QRegion cutAway = QRegion(QRect(QPoint(0, 0), windowSize))
                                .subtracted(outline)
                                .translated(offsets.dx, offsets.dy);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    // Keeps the window visible between the hatching lines.
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const QRect &rect : cutAway)
        painter.drawRect(rect);
    painter.restore();
}

} // namespace lumipane
