#include "viewer/shell/viewed_picture_loader.h"

#include "shared/files/file_names.h"
#include "shared/pictures/picture_loading.h"

namespace lumipane {

std::optional<ViewedPicture> ViewedPictureLoader::load(const QString &path)
{
    const quint64 request = ++m_requests;
    return m_pictures.take(
        path, QSize(), [path] { return decode(path); },
        [this, request] { return m_requests != request; });
}

void ViewedPictureLoader::prepareAround(const QString &shown, const QStringList &neighbours)
{
    m_pictures.keepOnly(QStringList { shown } + neighbours.mid(0, 2));
    for (const QString &path : neighbours.mid(0, 2))
        m_pictures.prepare(path, QSize(), [path] { return decode(path); });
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
