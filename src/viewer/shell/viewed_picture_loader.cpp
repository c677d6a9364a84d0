#include "viewer/shell/viewed_picture_loader.h"

#include "shared/files/file_names.h"
#include "shared/pictures/picture_loading.h"

namespace lumipane {

std::optional<ViewedPicture> ViewedPictureLoader::load(const QString &path)
{
    const quint64 request = ++m_requests;
    // Jobs that have not started belong to pictures no longer wanted.
    m_workers.clear();
    return m_workers.awaitInEventLoop(
        m_workers.run([path] { return decode(path); }), path,
        [this, request] { return m_requests != request; }, quickResultWait);
}

ViewedPicture ViewedPictureLoader::decode(const QString &path)
{
    const QString extension = upperExtension(path);
    ViewedPicture picture;
    if (const QByteArray kind = pictureKindFormat(extension); !kind.isEmpty())
        picture.image = decodePictureAs(path, kind);
    else if (isMetafileExtension(extension))
        picture.metafile = readMetafileFile(path);
    else
        picture.image = loadPictureFile(path).image;
    return picture;
}

} // namespace lumipane
