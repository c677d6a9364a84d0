#include "viewer/shell/picture_kinds.h"

namespace lumipane {

const QList<PictureKind> &pictureKinds()
{
    static const QList<PictureKind> kinds = {
        { QStringLiteral("&GIFs"), QStringLiteral("GIFs"), QStringLiteral("*.gif") },
        { QStringLiteral("&JPGs"), QStringLiteral("JPGs"), QStringLiteral("*.jpg;*.jpeg") },
        { QStringLiteral("&BMPs"), QStringLiteral("BMPs"), QStringLiteral("*.bmp") },
        { QStringLiteral("&All"), QStringLiteral("ALL"), QStringLiteral("*.*") },
    };
    return kinds;
}

int defaultTabIndex(const QString &defaultTab)
{
    const QList<PictureKind> &kinds = pictureKinds();
    for (int i = 0; i < kinds.size(); ++i) {
        if (kinds[i].defaultTabValue == defaultTab)
            return i;
    }
    return 0;
}

} // namespace lumipane
