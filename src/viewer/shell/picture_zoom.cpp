#include "viewer/shell/picture_zoom.h"

#include <algorithm>
#include <array>

#include "shared/pictures/picture_math.h"

namespace lumipane {

namespace {

// The steps of the common viewers: about a third apart, with the round figures users know.
constexpr std::array zoomSteps { 5, 10, 15, 20, 25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400,
    500, 600, 800, 1000, 1200, 1600, 2000, 3200 };

} // namespace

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

QSize sizeFittedInto(const QSize &natural, const QSize &room)
{
    if (natural.isEmpty() || room.isEmpty()
        || (natural.width() <= room.width() && natural.height() <= room.height()))
        return natural;
    return natural.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

int shownPercent(const QSize &natural, const QSize &shown)
{
    if (natural.isEmpty())
        return 100;
    const qint64 percent = qint64(shown.width()) * 100 / natural.width();
    return int(std::clamp<qint64>(percent, 1, zoomSteps.back()));
}

int zoomStepAbove(int percent)
{
    const auto step = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), percent);
    return step == zoomSteps.end() ? std::max(percent, zoomSteps.back()) : *step;
}

int zoomStepBelow(int percent)
{
    const auto step = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), percent);
    return step == zoomSteps.begin() ? std::min(percent, zoomSteps.front()) : *(step - 1);
}

} // namespace lumipane
