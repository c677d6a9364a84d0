#include "viewer/slideshow/picture_preparer.h"

#include <algorithm>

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
    for (const Job &job : std::as_const(m_jobs)) {
        if (job.path == path && job.screen == screen)
            return;
    }
    m_jobs.append({ path, screen, m_workers.run([path, screen] { return decode(path, screen); }) });
}

std::optional<PreparedPicture> PicturePreparer::take(
    const QString &path, const QSize &screen, const std::function<bool()> &cancelled)
{
    prepare(path, screen);
    // Held apart from the list, which events handled during the wait may change.
    const auto matches = [&](const Job &job) { return job.path == path && job.screen == screen; };
    const std::shared_future<PreparedPicture> future
        = std::find_if(m_jobs.cbegin(), m_jobs.cend(), matches)->future;
    try {
        // Kept afterwards, so that going back to it later finds it ready.
        return m_workers.awaitInEventLoop(future, path, cancelled, quickResultWait);
    } catch (const StalledReadError &) {
        // The pictures under way wait behind the stuck read; they are decoded afresh when asked.
        clear();
        throw;
    } catch (...) {
        // The file may be there next time; do not keep the failure.
        m_jobs.removeIf(matches);
        throw;
    }
}

void PicturePreparer::keepOnly(const QStringList &paths)
{
    m_jobs.removeIf([&paths](const Job &job) { return !paths.contains(job.path); });
}

void PicturePreparer::clear()
{
    m_jobs.clear();
    m_workers.clear();
}

} // namespace lumipane
