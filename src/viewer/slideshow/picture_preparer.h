#pragma once

#include <exception>

#include <QFuture>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace lumipane {

// A picture decoded for the player: at the size it is shown on a given screen.
struct PreparedPicture
{
    QImage image;      // exactly shownSize
    QSize naturalSize;
    QSize shownSize;   // fitPicture of the natural size
};

// Decodes pictures at their shown size, in the background ahead of time, so that the player's
// next move finds its picture ready. Holds only the few pictures it was told to keep.
class PicturePreparer
{
public:
    PicturePreparer();
    ~PicturePreparer();
    PicturePreparer(const PicturePreparer &) = delete;
    PicturePreparer &operator=(const PicturePreparer &) = delete;

    // Decodes the file ahead of time unless it is already prepared or under way.
    void prepare(const QString &path, const QSize &screen);
    // The picture of the file, prepared or decoded now; raises the loader's errors.
    PreparedPicture take(const QString &path, const QSize &screen);
    // Forgets every picture whose path is not listed.
    void keepOnly(const QStringList &paths);
    void clear() { m_jobs.clear(); }
    // Blocks until the pictures under way are ready.
    void waitForDone() { m_pool.waitForDone(); }

    // Decodes one file for a screen on the calling thread.
    static PreparedPicture decode(const QString &path, const QSize &screen);

private:
    struct Outcome
    {
        PreparedPicture picture;
        std::exception_ptr error;
    };
    struct Job
    {
        QString path;
        QSize screen;
        QFuture<Outcome> future;
    };

    QThreadPool m_pool;
    QList<Job> m_jobs;
};

} // namespace lumipane
