#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include "shared/pictures/thumbnail_cache.h"
#include "shared/pictures/worker_pool.h"

namespace lumipane {

// Pictures decoded on a worker ahead of time, so that the next one asked for is ready. Each is
// known by its file and the size it is decoded for; it is held until forgotten, and decoded afresh
// when its file changed after it was asked for.
template <typename Picture> class DecodeAhead
{
public:
    using Decode = std::function<Picture()>;

    // Starts decoding unless the picture is prepared or under way.
    void prepare(const QString &path, const QSize &size, Decode decode)
    {
        const std::optional<FileStamp> stamp = fileStamp(path);
        if (const auto job = find(path, size); job != m_jobs.end()) {
            // A file gone since is shown as it was.
            if (!stamp || stamp == job->stamp)
                return;
            m_jobs.erase(job);
        }
        auto started = std::make_shared<std::atomic<bool>>(false);
        m_jobs.append(
            { path, size, stamp, started, m_workers.run([started, decode = std::move(decode)] {
                 *started = true;
                 return decode();
             }) });
    }

    // The picture, prepared or decoded now, waited for in the event loop (see
    // WorkerPool::awaitInEventLoop); none once cancelled() is true. Raises the decoder's errors,
    // and StalledReadError when the file does not come.
    std::optional<Picture> take(const QString &path, const QSize &size, Decode decode,
        const std::function<bool()> &cancelled)
    {
        // A picture not prepared goes before those prepared in case.
        if (find(path, size) == m_jobs.end())
            dropUnstarted();
        prepare(path, size, std::move(decode));
        // Held apart from the list, which events handled during the wait may change.
        const std::shared_future<Picture> future = find(path, size)->future;
        try {
            // Kept afterwards, so that going back to it later finds it ready.
            return m_workers.awaitInEventLoop(future, path, cancelled, quickResultWait);
        } catch (const StalledReadError &) {
            // The pictures under way wait behind the stuck read; they are decoded afresh when
            // asked.
            clear();
            throw;
        } catch (...) {
            // The file may be there next time; do not keep the failure.
            m_jobs.removeIf([&](const Job &job) { return job.path == path && job.size == size; });
            throw;
        }
    }

    // Forgets every picture whose file is not listed.
    void keepOnly(const QStringList &paths)
    {
        m_jobs.removeIf([&paths](const Job &job) { return !paths.contains(job.path); });
    }
    void clear()
    {
        m_jobs.clear();
        m_workers.clear();
    }
    // Blocks until the pictures under way are ready; for tests and benchmarks.
    void waitForDone() { m_workers.waitForDone(); }

private:
    struct Job
    {
        QString path;
        QSize size;
        std::optional<FileStamp> stamp; // when it was asked for
        std::shared_ptr<std::atomic<bool>> started;
        std::shared_future<Picture> future;
    };

    void dropUnstarted()
    {
        m_workers.clear();
        m_jobs.removeIf([](const Job &job) { return !*job.started; });
    }

    typename QList<Job>::iterator find(const QString &path, const QSize &size)
    {
        return std::find_if(m_jobs.begin(), m_jobs.end(),
            [&](const Job &job) { return job.path == path && job.size == size; });
    }

    // One picture at a time: the other core stays with the user interface.
    WorkerPool m_workers { 1 };
    QList<Job> m_jobs;
};

} // namespace lumipane
