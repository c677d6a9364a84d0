#include "viewer/shell/picture_zoom.h"

#include <algorithm>

#include "shared/pictures/picture_math.h"

namespace lumipane {

QSize zoomedSize(const QSize &natural, int percent)
{
    return QSize(std::max(0, applyPercent(natural.width(), percent)),
        std::max(0, applyPercent(natural.height(), percent)));
}

QRectF visibleSourceRect(const QRect &exposed, const QSize &shown, const QSize &natural)
{
    const QRect visible = exposed.intersected(QRect(QPoint(0, 0), shown));
    if (visible.isEmpty() || natural.isEmpty())
        return {};
    const double sx = double(natural.width()) / shown.width();
    const double sy = double(natural.height()) / shown.height();
    return QRectF(visible.x() * sx, visible.y() * sy, visible.width() * sx, visible.height() * sy);
}

} // namespace lumipane
