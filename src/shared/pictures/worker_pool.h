#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include <QString>

#include "shared/errors/errors.h"

class QThreadPool;

namespace lumipane {

// How long the user-interface thread waits for a worker's file: a read that takes longer hangs
// on a file system that stopped answering (a network share that went away).
inline constexpr std::chrono::milliseconds stalledReadLimit { 30000 };
// How long a picture the user asked for is waited for before the windows handle other events
// meanwhile: less than a frame.
inline constexpr std::chrono::milliseconds quickResultWait { 10 };

// A worker did not finish reading a file within the limit.
class StalledReadError : public Exception
{
public:
    StalledReadError(const QString &path, std::chrono::milliseconds limit);
};

// Worker threads that read outside files. The user-interface thread never waits on them
// without a way out: a result is awaited at most the limit, a worker that is stuck is left
// behind with its pool while later jobs go to fresh threads, and a pool is never waited for on
// destruction beyond the limit.
class WorkerPool
{
public:
    explicit WorkerPool(int threads, std::chrono::milliseconds limit = stalledReadLimit);
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // Runs a job on a worker; its result, or the error it raised, comes through the future.
    template <typename Job> auto run(Job job) -> std::shared_future<decltype(job())>
    {
        using Result = decltype(job());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::shared_future<Result> future = task->get_future().share();
        start([task, waiter = m_waiter] {
            (*task)();
            wake(*waiter);
        });
        return future;
    }

    // The result of a job of this pool, or the error it raised; StalledReadError, naming the
    // file at path, when it has not ended within the limit.
    template <typename Result>
    Result await(const std::shared_future<Result> &future, const QString &path)
    {
        if (future.wait_for(m_limit) != std::future_status::ready) {
            leaveStuckWorkers();
            throw StalledReadError(path, m_limit);
        }
        return future.get();
    }

    // As await, but waits in the event loop, so the windows keep painting and answering while
    // the job runs; no result once cancelled() is true, which events handled meanwhile may cause.
    // A result that comes within firstWait comes without handling any event, as a plain call's
    // would: a picture shown at once, or its error raised, in the order the user acted.
    template <typename Result>
    std::optional<Result> awaitInEventLoop(const std::shared_future<Result> &future,
        const QString &path, const std::function<bool()> &cancelled,
        std::chrono::milliseconds firstWait = std::chrono::milliseconds(0))
    {
        const auto ready
            = [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
        if (cancelled()
            || (future.wait_for(firstWait) != std::future_status::ready
                && !waitInEventLoop(ready, cancelled, path)))
            return std::nullopt;
        return future.get();
    }

    // Drops the jobs that have not started.
    void clear();
    // Waits until every started job has ended; for tests and benchmarks.
    void waitForDone();

private:
    void start(std::function<void()> job);
    bool waitInEventLoop(const std::function<bool()> &ready, const std::function<bool()> &cancelled,
        const QString &path);
    // The thread waiting in its event loop for a job of the pool, if one is.
    struct Waiter;
    // Ends that wait for a job that has ended.
    static void wake(Waiter &waiter);
    void leaveStuckWorkers();
    // Deletes the pool once its jobs end, or leaves it to a worker that does not return within
    // waitMs, since deleting a pool waits for its workers.
    static void retire(QThreadPool *pool, int waitMs);

    int m_threads;
    std::chrono::milliseconds m_limit;
    QThreadPool *m_pool;
    // Shared with the jobs, which may outlive the pool.
    std::shared_ptr<Waiter> m_waiter;
};

} // namespace lumipane
