#include "shared/worker_pool.h"

#include <QThreadPool>

#include "shared/native_names.h"

namespace lumipane {

StalledReadError::StalledReadError(const QString &path, std::chrono::milliseconds limit)
    : Exception(QStringLiteral("Cannot read file %1: the file system did not answer for %2 seconds")
                    .arg(displayName(path))
                    .arg(double(limit.count()) / 1000))
{ }

namespace {

QThreadPool *newPool(int threads)
{
    auto *pool = new QThreadPool;
    pool->setMaxThreadCount(threads);
    return pool;
}

} // namespace

WorkerPool::WorkerPool(int threads, std::chrono::milliseconds limit)
    : m_threads(threads)
    , m_limit(limit)
    , m_pool(newPool(threads))
{ }

WorkerPool::~WorkerPool()
{
    m_pool->clear();
    retire(m_pool, int(m_limit.count()));
}

void WorkerPool::start(std::function<void()> job)
{
    m_pool->start(std::move(job));
}

void WorkerPool::clear()
{
    m_pool->clear();
}

void WorkerPool::waitForDone()
{
    m_pool->waitForDone();
}

void WorkerPool::leaveStuckWorkers()
{
    // The jobs queued behind the stuck one stay with it; their results are awaited as any.
    retire(m_pool, 0);
    m_pool = newPool(m_threads);
}

void WorkerPool::retire(QThreadPool *pool, int waitMs)
{
    if (pool->waitForDone(waitMs))
        delete pool;
    // Otherwise a worker is stuck in a read that may never return. The pool stays allocated for
    // it; the threads end with the process.
}

} // namespace lumipane
