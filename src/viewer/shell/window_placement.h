#pragma once

#include <QList>
#include <QRect>

namespace lumipane {

// Where a window stored at `stored` opens among screens of those available areas: where it was,
// at least 200 by 150; or, when its middle is on none of them (a screen gone since), at the
// first screen's corner, no larger than that screen.
QRect placedOnScreens(QRect stored, const QList<QRect> &screens);

} // namespace lumipane
