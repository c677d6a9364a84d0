#pragma once

#include <deque>
#include <functional>
#include <future>
#include <optional>

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

#include "shared/pictures/picture_loading.h"
#include "shared/pictures/thumbnail_cache.h"
#include "shared/pictures/worker_pool.h"

namespace lumipane {

// "Generating Thumbnail View... %" and the whole percentage of counter out of pictureCount.
QString thumbnailProgressText(int counter, int pictureCount);

// Moves the next tile position past a tile of tileSize in an area areaWidth wide: 5 pixels
// apart, and to a new row when the next tile of that size would stick out.
void advanceTileFlow(int &nextTileLeft, int &nextTileTop, const QSize &tileSize, int areaWidth);

// Where a key moves the current tile of a grid laid out by advanceTileFlow (in order, row by
// row): Left and Right to the tile before or after, Up and Down to the tile of the row above or
// below nearest across, Home and End to the first and last; it stays for any other key and at
// an edge. With no current tile (-1) the first; -1 when there are no tiles.
int tileAfterKey(const QList<QRect> &tiles, int current, int key);

// The kind tab (0 GIFs, 1 JPGs, 2 BMPs) of a file name; -1 for other names.
int kindTabOfName(const QString &name);

// Decodes the pictures of a build ahead of the tiles on a few worker threads; the pictures are
// taken in the order of the paths, and a decoding error is raised when its picture is taken.
// Taking a picture waits in the event loop. Decodes not yet started are dropped with the loader.
// With a cache, the workers take kept thumbnails that cover fitWithin and keep what they decode.
class TilePictureLoader
{
public:
    TilePictureLoader(const QStringList &paths, const QSize &fitWithin,
        std::optional<ThumbnailCache> cache = std::nullopt, int threads = 2);

    // The next picture in order, which must be that of path; none once cancelled() is true.
    std::optional<LoadedPicture> take(
        const QString &path, const std::function<bool()> &cancelled = [] { return false; });

private:
    std::shared_future<LoadedPicture> decode(const QString &path);
    void startNext();

    QStringList m_paths;
    QSize m_fitWithin;
    std::optional<ThumbnailCache> m_cache;
    WorkerPool m_workers;
    qsizetype m_started = 0;
    std::deque<std::shared_future<LoadedPicture>> m_pending;
};

} // namespace lumipane
