#include "viewer/shell/thumbnail_build.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "shared/files/directory_listing.h"
#include "shared/pictures/picture_math.h"
#include "viewer/shell/picture_kinds.h"

namespace lumipane {

QString thumbnailProgressText(int counter, int pictureCount)
{
    return QStringLiteral("Generating Thumbnail View... %")
        + QString::number(percentOf(counter, pictureCount));
}

void advanceTileFlow(int &nextTileLeft, int &nextTileTop, const QSize &tileSize, int areaWidth)
{
    nextTileLeft += tileSize.width() + 5;
    if (nextTileLeft + tileSize.width() > areaWidth) {
        nextTileLeft = 0;
        nextTileTop += tileSize.height() + 5;
    }
}

int tileAfterKey(const QList<QRect> &tiles, int current, int key)
{
    const int last = int(tiles.size()) - 1;
    if (current < 0 || current > last)
        return last < 0 ? -1 : 0;
    const QRect at = tiles[current];
    // The nearest tile across in the nearest row on that side.
    const auto acrossRow = [&](bool below) {
        int found = current;
        std::pair<int, int> nearest;
        for (int i = 0; i <= last; ++i) {
            const QRect &r = tiles[i];
            const int apart = below ? r.top() - at.top() : at.top() - r.top();
            const std::pair<int, int> distance { apart, std::abs(r.left() - at.left()) };
            if (apart > 0 && (found == current || distance < nearest)) {
                found = i;
                nearest = distance;
            }
        }
        return found;
    };
    switch (key) {
    case Qt::Key_Left:
        return std::max(current - 1, 0);
    case Qt::Key_Right:
        return std::min(current + 1, last);
    case Qt::Key_Up:
        return acrossRow(false);
    case Qt::Key_Down:
        return acrossRow(true);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return last;
    default:
        return current;
    }
}

int kindTabOfName(const QString &name)
{
    const QList<PictureKind> &kinds = pictureKinds();
    for (int tab = 0; tab < 3; ++tab) {
        if (NameMask(kinds[tab].mask).matches(name))
            return tab;
    }
    return -1;
}

namespace {

// Enough decodes ahead that a slow picture at the head of the order leaves the workers others to
// decode meanwhile; the pictures are tile-sized, so those that wait cost little memory.
constexpr int decodesAhead = 32;

} // namespace

TilePictureLoader::TilePictureLoader(const QStringList &paths, const QSize &fitWithin,
    std::optional<ThumbnailCache> cache, int threads)
    : m_paths(paths)
    , m_fitWithin(fitWithin)
    , m_cache(std::move(cache))
    , m_workers(threads)
{
    while (m_started < m_paths.size() && m_pending.size() < decodesAhead)
        startNext();
}

std::shared_future<LoadedPicture> TilePictureLoader::decode(const QString &path)
{
    return m_workers.run([path, fit = m_fitWithin, cache = m_cache] {
        return cache ? loadThumbnailPicture(path, fit, *cache) : loadPictureFile(path, fit);
    });
}

void TilePictureLoader::startNext()
{
    m_pending.push_back(decode(m_paths[m_started++]));
}

std::optional<LoadedPicture> TilePictureLoader::take(
    const QString &path, const std::function<bool()> &cancelled)
{
    if (m_pending.empty() || m_paths[m_started - qsizetype(m_pending.size())] != path)
        return m_workers.awaitInEventLoop(decode(path), path, cancelled);
    const std::shared_future<LoadedPicture> next = m_pending.front();
    m_pending.pop_front();
    if (m_started < m_paths.size())
        startNext();
    return m_workers.awaitInEventLoop(next, path, cancelled);
}

} // namespace lumipane
