#include "viewer/shell/thumbnail_build.h"

#include <QtConcurrent/QtConcurrentRun>

#include "shared/directory_listing.h"
#include "shared/errors.h"
#include "shared/picture_math.h"
#include "viewer/shell/picture_kinds.h"

namespace lumipane {

QStringList thumbnailBuildNames(const QString &directory)
{
    const QStringList all = listDirectoryNames(directory);
    QStringList names;
    for (const QString &mask : pictureMasks()) {
        const NameMask matcher(mask);
        for (const QString &name : all) {
            if (matcher.matches(name))
                names.append(name);
        }
    }
    return names;
}

QString thumbnailProgressText(int counter, int pictureCount)
{
    return QStringLiteral("Generating Thumbnail View... %") + QString::number(percentOf(counter, pictureCount));
}

void advanceTileFlow(int &nextTileLeft, int &nextTileTop, const QSize &tileSize, int areaWidth)
{
    nextTileLeft += tileSize.width() + 5;
    if (nextTileLeft + tileSize.width() > areaWidth) {
        nextTileLeft = 0;
        nextTileTop += tileSize.height() + 5;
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

struct TilePictureLoader::Result
{
    LoadedPicture picture;
    QString error;
};

namespace {

// Enough decodes ahead to keep the workers busy while the tiles are made, few enough that only
// small pictures wait.
constexpr int decodesAhead = 8;

} // namespace

TilePictureLoader::TilePictureLoader(const QStringList &paths, const QSize &fitWithin, int threads)
    : m_paths(paths)
    , m_fitWithin(fitWithin)
{
    m_pool.setMaxThreadCount(threads);
    while (m_started < m_paths.size() && m_pending.size() < decodesAhead)
        startNext();
}

TilePictureLoader::~TilePictureLoader()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void TilePictureLoader::startNext()
{
    const QString path = m_paths[m_started++];
    const QSize fit = m_fitWithin;
    m_pending.push_back(QtConcurrent::run(&m_pool, [path, fit] {
        auto result = std::make_shared<Result>();
        try {
            result->picture = loadPictureFile(path, fit);
        } catch (const Exception &e) {
            result->error = e.message();
        } catch (const std::exception &e) {
            result->error = QString::fromLocal8Bit(e.what());
        }
        return result;
    }));
}

LoadedPicture TilePictureLoader::take(const QString &path)
{
    if (m_pending.empty() || m_paths[m_started - qsizetype(m_pending.size())] != path)
        return loadPictureFile(path, m_fitWithin);
    const std::shared_ptr<Result> result = m_pending.front().result();
    m_pending.pop_front();
    if (m_started < m_paths.size())
        startNext();
    if (!result->error.isEmpty())
        throw Exception(result->error);
    return std::move(result->picture);
}

} // namespace lumipane
