#include <future>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "shared/files/native_names.h"
#include "shared/pictures/worker_pool.h"

using namespace lumipane;
using namespace std::chrono_literals;

class WorkerPoolTest : public QObject
{
    Q_OBJECT
private slots:
    void resultsAndErrorsComeThrough()
    {
        WorkerPool pool(2);
        const auto answer = pool.run([] { return 42; });
        const auto failure
            = pool.run([]() -> int { throw Exception(QStringLiteral("no picture")); });
        QCOMPARE(pool.await(answer, QStringLiteral("/a.gif")), 42);
        try {
            pool.await(failure, QStringLiteral("/b.gif"));
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("no picture"));
        }
    }

    // A read that never returns (a network share gone away) is given up after the limit; later
    // jobs run on fresh workers, and the pool is not waited for when it goes.
    void aStuckWorkerIsNotWaitedFor()
    {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        QElapsedTimer waited;
        waited.start();
        {
            WorkerPool pool(1, 200ms);
            const auto stuck = pool.run([released] {
                released.wait();
                return 1;
            });
            try {
                pool.await(stuck, nameFromNative("/net/share/caf\xe9.jpg"));
                QFAIL("no error");
            } catch (const StalledReadError &e) {
                QCOMPARE(e.message(),
                    QStringLiteral("Cannot read file /net/share/caf\uFFFD.jpg: the file "
                                   "system did not answer for 0.2 seconds"));
            }
            QCOMPARE(pool.await(pool.run([] { return 2; }), QStringLiteral("/local.jpg")), 2);
        }
        QVERIFY(waited.elapsed() < 5000);
        release.set_value();
    }

    // Waiting in the event loop: events are handled while the job runs, an event may cancel the
    // wait, and a job that never ends is given up after the limit as with a plain wait.
    void waitsInTheEventLoop()
    {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        WorkerPool pool(1, 500ms);
        const auto blocked = [released] {
            released.wait();
            return 7;
        };

        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (++ticks == 3)
                release.set_value();
        });
        ticker.start(10);
        QCOMPARE(pool.awaitInEventLoop(
                     pool.run(blocked), QStringLiteral("/a.jpg"), [] { return false; }),
            std::optional<int>(7));
        QVERIFY(ticks >= 3);
        ticker.stop();

        std::promise<void> never;
        std::shared_future<void> neverReleased = never.get_future().share();
        const auto stuck = pool.run([neverReleased] {
            neverReleased.wait();
            return 8;
        });
        bool cancelled = false;
        QTimer::singleShot(20, [&] { cancelled = true; });
        QCOMPARE(pool.awaitInEventLoop(stuck, QStringLiteral("/b.jpg"), [&] { return cancelled; }),
            std::nullopt);
        QVERIFY_THROWS_EXCEPTION(StalledReadError,
            pool.awaitInEventLoop(stuck, QStringLiteral("/b.jpg"), [] { return false; }));
        never.set_value();
    }

    // A result that comes within the first wait comes before any event is handled; a later one
    // is waited for in the event loop all the same.
    void quickResultsComeBeforeAnyEvent()
    {
        WorkerPool pool(1);
        bool handled = false;
        QTimer::singleShot(0, [&] { handled = true; });
        QCOMPARE(pool.awaitInEventLoop(
                     pool.run([] { return 5; }), QStringLiteral("/a.jpg"), [] { return false; },
                     std::chrono::minutes(1)),
            std::optional<int>(5));
        QVERIFY(!handled);

        // Released only by an event: the first wait ends, then the event loop takes over.
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        QTimer::singleShot(0, [&] { release.set_value(); });
        QCOMPARE(pool.awaitInEventLoop(
                     pool.run([released] {
                         released.wait();
                         return 6;
                     }),
                     QStringLiteral("/b.jpg"), [] { return false; }, 20ms),
            std::optional<int>(6));
        QVERIFY(handled);
    }
};

QTEST_GUILESS_MAIN(WorkerPoolTest)
#include "test_worker_pool.moc"
