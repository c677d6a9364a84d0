#include "viewer/shell/window_placement.h"

#include <algorithm>

namespace lumipane {

QRect placedOnScreens(QRect stored, const QList<QRect> &screens)
{
    stored.setSize(stored.size().expandedTo(QSize(200, 150)));
    const bool seen = std::any_of(screens.begin(), screens.end(),
        [&](const QRect &screen) { return screen.contains(stored.center()); });
    if (seen || screens.isEmpty())
        return stored;
    const QRect &first = screens.first();
    stored.setSize(stored.size().boundedTo(first.size()));
    stored.moveTopLeft(first.topLeft());
    return stored;
}

} // namespace lumipane
