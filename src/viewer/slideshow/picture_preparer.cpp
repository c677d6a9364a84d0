#include "viewer/slideshow/picture_preparer.h"

#include "shared/metafile/metafile.h"
#include "shared/pictures/picture_loading.h"
#include "viewer/slideshow/player_layout.h"

namespace lumipane {

PreparedPicture PicturePreparer::decode(const QString &path, const QSize &screen)
{
    // Decoded straight to the size it is shown, so that showing it is a plain copy.
    LoadedPicture loaded = loadPictureFile(
        path, DecodeSize([screen](const QSize &natural) { return fitPicture(natural, screen); }));
    PreparedPicture picture;
    picture.naturalSize = loaded.naturalSize;
    picture.shownSize = fitPicture(loaded.naturalSize, screen);
    picture.image = std::move(loaded.image);
    return picture;
}

void PicturePreparer::prepare(const QString &path, const QSize &screen)
{
    m_pictures.prepare(path, screen, [path, screen] { return decode(path, screen); });
}

std::optional<PreparedPicture> PicturePreparer::take(
    const QString &path, const QSize &screen, const std::function<bool()> &cancelled)
{
    return m_pictures.take(
        path, screen, [path, screen] { return decode(path, screen); }, cancelled);
}

} // namespace lumipane
