#include "viewer/shell/picture_kinds.h"

#include "shared/files/directory_listing.h"
#include "shared/pictures/picture_loading.h"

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

int kindTabListing(int current, const QString &name)
{
    const QList<PictureKind> &kinds = pictureKinds();
    const auto lists = [&](int index) { return NameMask(kinds[index].mask).matches(name); };
    if (current >= 0 && current < kinds.size() && lists(current))
        return current;
    for (int i = 0; i < kinds.size(); ++i) {
        if (lists(i))
            return i;
    }
    return int(kinds.size()) - 1;
}

QStringList kindTabPictureFiles(const QString &directory, int kindTab)
{
    QStringList names = listPictureFiles(directory);
    if (kindTab != allKindsTab)
        return names;
    for (const QString &name : listMatchingFiles(directory, NameMask())) {
        if (!matchesPictureMask(name) && isPictureFileName(name))
            names << name;
    }
    return names;
}

int countKindTabPictures(const QString &directory, int kindTab)
{
    // The three kinds are counted without sorting: the count comes with every folder change.
    return kindTab == allKindsTab ? int(kindTabPictureFiles(directory, kindTab).size())
                                  : countPictures(directory);
}

} // namespace lumipane
