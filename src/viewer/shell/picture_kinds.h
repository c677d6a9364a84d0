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

// The tab that lists a file of that name: the current one when its mask takes the name, else
// the first that does, else the last ("&All").
int kindTabListing(int current, const QString &name);

} // namespace lumipane
