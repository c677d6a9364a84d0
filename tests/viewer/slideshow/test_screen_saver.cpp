#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QMutex>
#include <QProcess>
#include <QTest>
#include <QThread>

#include "shared/errors/errors.h"
#include "support/viewer_fixture.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/slideshow/screen_saver_inhibitor.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// The calls a stand-in desktop received, as text.
class CallLog
{
public:
    void add(const QString &call)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << call;
    }
    QStringList take()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_calls, {});
    }

private:
    QMutex m_mutex;
    QStringList m_calls;
};

class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit FakeScreenSaver(CallLog &log)
        : m_log(log)
    { }
public slots:
    uint Inhibit(const QString &application, const QString &reason)
    {
        m_log.add(QStringLiteral("Inhibit %1: %2").arg(application, reason));
        return 41;
    }
    void UnInhibit(uint cookie) { m_log.add(QStringLiteral("UnInhibit %1").arg(cookie)); }

private:
    CallLog &m_log;
};

class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
public:
    explicit FakePortal(CallLog &log)
        : m_log(log)
    { }
public slots:
    QDBusObjectPath Inhibit(const QString &window, uint flags, const QVariantMap &options)
    {
        m_log.add(QStringLiteral("Inhibit '%1' %2: %3")
                      .arg(window)
                      .arg(flags)
                      .arg(options.value("reason").toString()));
        return QDBusObjectPath("/org/freedesktop/portal/desktop/request/1/t");
    }

private:
    CallLog &m_log;
};

class FakeRequest : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    explicit FakeRequest(CallLog &log)
        : m_log(log)
    { }
public slots:
    void Close() { m_log.add(QStringLiteral("Close")); }

private:
    CallLog &m_log;
};

// A private session bus (no service activation, so nothing of the machine's desktop starts)
// with stand-in desktop services answering on a thread of their own.
class PrivateDesktop
{
public:
    enum class Offers { ScreenSaver, PortalOnly, Nothing };

    PrivateDesktop()
    {
        QFile config(m_dir.filePath("bus.conf"));
        config.open(QIODevice::WriteOnly);
        config.write(
            QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                           "<auth>EXTERNAL</auth><policy context='default'>"
                           "<allow send_destination='*' eavesdrop='true'/>"
                           "<allow eavesdrop='true'/><allow own='*'/></policy></busconfig>")
                .arg(m_dir.path())
                .toUtf8());
        config.close();
        m_owner.moveToThread(&m_thread);
        m_daemon.start("dbus-daemon",
            { "--nofork", "--print-address=1", "--config-file=" + config.fileName() });
        if (m_daemon.waitForReadyRead(10000))
            address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        m_thread.start();
    }

    ~PrivateDesktop()
    {
        withdraw();
        m_thread.quit();
        m_thread.wait();
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    // Puts the stand-in services of a desktop on the bus.
    void offer(Offers what)
    {
        QMetaObject::invokeMethod(
            &m_owner,
            [this, what] {
                QDBusConnection bus = QDBusConnection::connectToBus(address, "desktop");
                const auto exportObject = [&](const char *path, QObject *object) {
                    object->setParent(&m_owner);
                    bus.registerObject(path, object, QDBusConnection::ExportAllSlots);
                };
                if (what == Offers::ScreenSaver) {
                    exportObject("/org/freedesktop/ScreenSaver", new FakeScreenSaver(log));
                    bus.registerService("org.freedesktop.ScreenSaver");
                } else if (what == Offers::PortalOnly) {
                    exportObject("/org/freedesktop/portal/desktop", new FakePortal(log));
                    exportObject(
                        "/org/freedesktop/portal/desktop/request/1/t", new FakeRequest(log));
                    bus.registerService("org.freedesktop.portal.Desktop");
                }
            },
            Qt::BlockingQueuedConnection);
    }

    void withdraw()
    {
        QMetaObject::invokeMethod(
            &m_owner,
            [this] {
                QDBusConnection::disconnectFromBus("desktop");
                qDeleteAll(m_owner.children());
            },
            Qt::BlockingQueuedConnection);
        log.take();
    }

    QString address;
    CallLog log;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QThread m_thread;
    QObject m_owner;
};

} // namespace

class TestScreenSaver : public QObject
{
    Q_OBJECT

    std::optional<PrivateDesktop> m_desktop;

private slots:
    void initTestCase()
    {
        m_desktop.emplace();
        if (m_desktop->address.isEmpty())
            QSKIP("dbus-daemon did not start");
        // Before anything opens the session bus: the program meets the private one only.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_desktop->address.toUtf8());
    }

    void cleanupTestCase() { m_desktop.reset(); }
    void cleanup() { m_desktop->withdraw(); }

    // The screen saver is kept away from the moment the player is up until it goes, through
    // the screen-saver interface, else the portal; a desktop with neither still plays the show.
    void showKeepsTheScreenOn_data()
    {
        QTest::addColumn<int>("offers");
        QTest::addColumn<QStringList>("whileUp");
        QTest::addColumn<QStringList>("afterwards");
        QTest::newRow("screen saver") << int(PrivateDesktop::Offers::ScreenSaver)
                                      << QStringList { "Inhibit Lumipane: Playing a slide show" }
                                      << QStringList { "UnInhibit 41" };
        QTest::newRow("portal only")
            << int(PrivateDesktop::Offers::PortalOnly)
            << QStringList { "Inhibit '' 8: Playing a slide show" } << QStringList { "Close" };
        QTest::newRow("neither") << int(PrivateDesktop::Offers::Nothing) << QStringList {}
                                 << QStringList {};
    }

    void showKeepsTheScreenOn()
    {
        QFETCH(int, offers);
        QFETCH(QStringList, whileUp);
        QFETCH(QStringList, afterwards);
        m_desktop->offer(PrivateDesktop::Offers(offers));
        ViewerFixture v;
        const QString picture
            = writePicture(v.pictures.filePath("a.bmp"), QSize(20, 10), Qt::green);
        v.startIn(v.pictures.path());
        PlayerWindow &player = v.program->player();
        player.setScreenSize([] { return QSize(800, 600); });
        player.showSinglePicture(picture);
        QVERIFY(player.isVisible());
        QCOMPARE(m_desktop->log.take(), whileUp);
        // A second picture of the same show asks nothing more.
        player.showSinglePicture(picture);
        QCOMPARE(m_desktop->log.take(), QStringList {});
        QTest::keyClick(&player, Qt::Key_Escape);
        QVERIFY(!player.isVisible());
        QCOMPARE(m_desktop->log.take(), afterwards);
        QVERIFY(v.prompts.records().isEmpty());
    }

    // A show that fails to start, and a program that ends while the player is up, give back
    // what they took.
    void releasedWhateverEndsTheShow()
    {
        m_desktop->offer(PrivateDesktop::Offers::ScreenSaver);
        {
            ViewerFixture v;
            v.startIn(v.pictures.path());
            PlayerWindow &player = v.program->player();
            player.setScreenSize([] { return QSize(800, 600); });
            QVERIFY_THROWS_EXCEPTION(
                Exception, player.showSinglePicture(v.pictures.filePath("missing.bmp")));
            // The player stays up with the error; Esc ends the show.
            QVERIFY(player.isVisible());
            QCOMPARE(
                m_desktop->log.take(), QStringList { "Inhibit Lumipane: Playing a slide show" });
            QTest::keyClick(&player, Qt::Key_Escape);
            QCOMPARE(m_desktop->log.take(), QStringList { "UnInhibit 41" });

            const QString picture
                = writePicture(v.pictures.filePath("a.bmp"), QSize(20, 10), Qt::green);
            player.showSinglePicture(picture);
            QCOMPARE(
                m_desktop->log.take(), QStringList { "Inhibit Lumipane: Playing a slide show" });
        }
        QCOMPARE(m_desktop->log.take(), QStringList { "UnInhibit 41" });
    }
};

QTEST_MAIN(TestScreenSaver)
#include "test_screen_saver.moc"
