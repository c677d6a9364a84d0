#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lumipane {

// One of the picture-kind tabs of the file browser, in tab order.
struct PictureKind
{
    QString caption;
    QString defaultTabValue;
    QString mask;
};

const QList<PictureKind> &pictureKinds();

// The index of the "&All" tab.
inline constexpr int allKindsTab = 3;

// The files of a folder that the thumbnail view shows and "Files: N" counts with a kind tab
// chosen: those of pictureMasks(), in their order, on every tab; on the "&All" tab then every other
// file the picture loader reads, in natural order.
QStringList kindTabPictureFiles(const QString &directory, int kindTab);
int countKindTabPictures(const QString &directory, int kindTab);

// The tab a "DefaultTab" setting names (exact text); the first tab for anything else.
int defaultTabIndex(const QString &defaultTab);

// The tab that lists a file of that name: the current one when its mask takes the name, else
// the first that does, else the last ("&All").
int kindTabListing(int current, const QString &name);

} // namespace lumipane
