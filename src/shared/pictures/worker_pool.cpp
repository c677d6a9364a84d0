#include "shared/pictures/worker_pool.h"

#include <mutex>
#include <utility>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThreadPool>
#include <QTimer>

#include "shared/files/native_names.h"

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
    , m_waiter(std::make_shared<Waiter>())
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

struct WorkerPool::Waiter
{
    std::mutex mutex;
    QObject *wakeTarget = nullptr; // lives in the waiting thread, set only while it waits
};

bool WorkerPool::waitInEventLoop(
    const std::function<bool()> &ready, const std::function<bool()> &cancelled, const QString &path)
{
    // A wait begun by an event handled during another wait hands the target back when it ends.
    QObject wakeTarget;
    QObject *outerTarget = nullptr;
    {
        const std::lock_guard lock(m_waiter->mutex);
        outerTarget = std::exchange(m_waiter->wakeTarget, &wakeTarget);
    }
    const auto stopWaking = qScopeGuard([this, outerTarget] {
        const std::lock_guard lock(m_waiter->mutex);
        m_waiter->wakeTarget = outerTarget;
    });
    const QDeadlineTimer deadline(m_limit);
    // Ends the wait at the deadline when no other event does.
    QTimer deadlineWake;
    deadlineWake.setSingleShot(true);
    deadlineWake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        if (cancelled())
            return false;
        if (ready())
            return true;
        if (deadline.hasExpired()) {
            leaveStuckWorkers();
            throw StalledReadError(path, m_limit);
        }
        if (!deadlineWake.isActive())
            deadlineWake.start(int(deadline.remainingTime()) + 1);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void WorkerPool::wake(Waiter &waiter)
{
    // Posted after the job's result is set, so a wait that missed the result wakes for it.
    const std::lock_guard lock(waiter.mutex);
    if (waiter.wakeTarget)
        QMetaObject::invokeMethod(
            waiter.wakeTarget, [] {}, Qt::QueuedConnection);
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
