#include "viewer/slideshow/picture_preparer.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QFutureInterface>

#include "shared/picture_loading.h"
#include "viewer/slideshow/player_layout.h"

namespace lumipane {

PicturePreparer::PicturePreparer()
{
    // One picture ahead is all the player asks for; keep the other core for the user interface.
    m_pool.setMaxThreadCount(1);
}

PicturePreparer::~PicturePreparer()
{
    m_jobs.clear();
    m_pool.waitForDone();
}

PreparedPicture PicturePreparer::decode(const QString &path, const QSize &screen)
{
    const QSize box(screen.width() - 4, screen.height() - 4); // as fitPicture's room
    LoadedPicture loaded = loadPictureFile(path, box);
    PreparedPicture picture;
    picture.naturalSize = loaded.naturalSize;
    picture.shownSize = fitPicture(loaded.naturalSize, screen);
    picture.image = std::move(loaded.image);
    // Whole-percent fitting may differ from the decoder's size by a few pixels; settle it here
    // so that showing the picture is a plain copy.
    if (picture.image.size() != picture.shownSize && !picture.shownSize.isEmpty())
        picture.image = picture.image.scaled(picture.shownSize, Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
    return picture;
}

void PicturePreparer::prepare(const QString &path, const QSize &screen)
{
    for (const Job &job : std::as_const(m_jobs)) {
        if (job.path == path && job.screen == screen)
            return;
    }
    QFuture<Outcome> future = QtConcurrent::run(&m_pool, [path, screen] {
        Outcome outcome;
        try {
            outcome.picture = decode(path, screen);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    m_jobs.append({ path, screen, std::move(future) });
}

PreparedPicture PicturePreparer::take(const QString &path, const QSize &screen)
{
    for (qsizetype i = 0; i < m_jobs.size(); ++i) {
        if (m_jobs[i].path != path || m_jobs[i].screen != screen)
            continue;
        const Outcome outcome = m_jobs[i].future.result();
        if (outcome.error) {
            // The file may be there next time; do not keep the failure.
            m_jobs.removeAt(i);
            std::rethrow_exception(outcome.error);
        }
        return outcome.picture;
    }
    Outcome outcome;
    outcome.picture = decode(path, screen);
    // Kept, so that going back to it later finds it ready.
    m_jobs.append({ path, screen, QtFuture::makeReadyFuture(outcome) });
    return outcome.picture;
}

void PicturePreparer::keepOnly(const QStringList &paths)
{
    m_jobs.removeIf([&paths](const Job &job) { return !paths.contains(job.path); });
}

} // namespace lumipane
