#pragma once

#include <QList>
#include <QString>

namespace lumipane {

// One of the picture-kind tabs of the file browser, in tab order.
struct PictureKind
{
    QString caption;
    QString defaultTabValue;
    QString mask;
};

const QList<PictureKind> &pictureKinds();

// The tab a "DefaultTab" setting names (exact text); the first tab for anything else.
int defaultTabIndex(const QString &defaultTab);

} // namespace lumipane
