#include "viewer/slideshow/player_layout.h"

#include <algorithm>

#include "shared/pictures/picture_math.h"

namespace lumipane {

ArrowPlacement placeArrows(const QSize &screen, int arrowCorner, bool timed, bool singlePicture,
    const PlayerControlSizes &sizes)
{
    const int width = screen.width();
    const int height = screen.height();
    const int b1 = sizes.previous.width();
    const int g = sizes.previous.height();
    const int b2 = sizes.next.width();
    const int lift = timed ? sizes.stop.height() + 5 : 5;
    ArrowPlacement placement;
    switch (arrowCorner) {
    case 2:
        placement.previous = { width - b2 - b1, 0 };
        placement.next = { width - b2, 0 };
        break;
    case 3:
        placement.previous = { 0, height - g - lift };
        placement.next = { b1, height - g - lift };
        break;
    case 4:
        placement.previous = { width - b2 - b1, height - g - lift };
        placement.next = { width - b2, height - g - lift };
        break;
    default:
        placement.previous = { 0, 0 };
        placement.next = { b1, 0 };
        break;
    }
    placement.stopVisible = timed && !singlePicture;
    placement.stop = { placement.previous.x(), placement.previous.y() + g + 5 };
    return placement;
}

int statsCornerTop(int statsCorner, int screenHeight, bool timed, const PlayerControlSizes &sizes)
{
    const int g = sizes.previous.height();
    const int s = timed ? sizes.stop.height() : 0;
    switch (statsCorner) {
    case 1:
    case 2:
        return g + 5 + s;
    case 3:
    case 4:
        return screenHeight - g - 52 - s;
    default:
        return 0;
    }
}

int statsValueOffset(const PlayerControlSizes &sizes)
{
    return std::max(76, sizes.widestCaption);
}

QPoint placeStats(const QSize &screen, int arrowCorner, int statsCorner, bool timed,
    const PlayerControlSizes &sizes, int widestValue)
{
    const int width = screen.width();
    const int height = screen.height();
    const bool shared = arrowCorner == statsCorner;
    const int cornerTop = statsCornerTop(statsCorner, height, timed, sizes);
    const int fitted = std::max(0, width - statsValueOffset(sizes) - widestValue);
    const int right = std::min(width - sizes.captionWidth - 150, fitted);
    switch (statsCorner) {
    case 2:
        return { right, shared ? cornerTop : 5 };
    case 3:
        return { 0, shared ? cornerTop : height - 52 };
    case 4:
        return { right, shared ? cornerTop : height - 52 };
    default:
        // Any other corner value sits top left, below the arrows only when they are there too.
        return { 0, arrowCorner == 1 ? cornerTop : 5 };
    }
}

StatsRows arrangeStats(const QPoint &topLeft, int valueOffset)
{
    StatsRows rows;
    for (int i = 0; i < 3; ++i) {
        rows.captions[i] = topLeft + QPoint(0, 16 * i);
        rows.values[i] = topLeft + QPoint(valueOffset, 16 * i);
    }
    return rows;
}

QSize fitPicture(const QSize &natural, const QSize &screen)
{
    return fitByWholePercent(natural, screen - QSize(4, 4));
}

QPoint centerPicture(const QSize &picture, const QSize &screen)
{
    return { (screen.width() - picture.width()) / 2, (screen.height() - picture.height()) / 2 };
}

} // namespace lumipane
