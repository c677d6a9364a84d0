#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "shared/errors/report_errors.h"
#include "shared/widgets/file_system_controls.h"
#include "shared/widgets/reporting_application.h"
#include "support/viewer_fixture.h"
#include "viewer/settings/add_shortcut_dialog.h"
#include "viewer/settings/shortcuts.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// Raises from its event handler, as a handler that forgot to report its own error would.
class FaultyObject : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw Exception(QStringLiteral("Event %1 failed").arg(++m_count));
        return QObject::event(event);
    }

private:
    int m_count = 0;
};

// A sender with the shapes of signals our handlers take.
class Sender : public QObject
{
    Q_OBJECT
signals:
    void plain();
    void withText(const QString &text);
};

class Receiver : public QObject
{
public:
    QStringList seen;
    void fail() { throw FileOpenError(QStringLiteral("x.jpg")); }
    void take(const QString &text) { seen << text; }
};

} // namespace

class ErrorReportingTest : public QObject
{
    Q_OBJECT
private slots:
    void handlersRunUnderTheErrorBox()
    {
        ScriptedPrompts prompts;
        Sender sender;
        Receiver receiver;
        connectReported(prompts, &sender, &Sender::plain, &receiver, &Receiver::fail);
        connectReported(prompts, &sender, &Sender::withText, &receiver, &Receiver::take);
        // A handler may take fewer arguments than the signal gives.
        connectReported(prompts, &sender, &Sender::withText, &receiver,
            [] { throw Exception(QStringLiteral("text failed")); });
        emit sender.plain();
        emit sender.withText(QStringLiteral("a"));
        QCOMPARE(prompts.errors(), (QStringList { "Cannot open file x.jpg", "text failed" }));
        QCOMPARE(receiver.seen, QStringList { "a" });
    }

    // A volume whose folder has gone (a stick pulled out) is reported where it is chosen, and
    // the window goes on working.
    void volumeWhoseFolderIsGone_data()
    {
        QTest::addColumn<bool>("inAddShortcutDialog");
        QTest::newRow("main window") << false;
        QTest::newRow("add-shortcut dialog") << true;
    }
    void volumeWhoseFolderIsGone()
    {
        QFETCH(bool, inAddShortcutDialog);
        ViewerFixture viewer;
        viewer.startIn(viewer.pictures.path());
        QWidget *window = inAddShortcutDialog
            ? static_cast<QWidget *>(&viewer.program->addShortcutDialog())
            : static_cast<QWidget *>(&viewer.form());
        auto *volumes = window->findChild<VolumeBox *>(QStringLiteral("volumeBox"));
        auto *directories = window->findChild<DirectoryList *>(QStringLiteral("directoryList"));
        QVERIFY(volumes && directories);
        QString gone;
        {
            QTemporaryDir stick;
            gone = stick.path();
        }
        volumes->addItem(gone, gone);
        const QString before = directories->directory();

        emit volumes->activated(volumes->count() - 1);

        QCOMPARE(viewer.prompts.errors(),
            QStringList { QStringLiteral("The folder %1 does not exist").arg(gone) });
        QCOMPARE(directories->directory(), before);
        if (inAddShortcutDialog) {
            window->findChild<QToolButton *>(QStringLiteral("okButton"))->click();
            QCOMPARE(viewer.form().shortcuts().list(), QStringList { before });
        }
    }

    // The last net: an error that escapes an event handler is shown, and events go on.
    void errorEscapingAnEventHandlerIsReported()
    {
        ScriptedPrompts prompts;
        auto *application = qobject_cast<ReportingApplication *>(QCoreApplication::instance());
        QVERIFY(application);
        application->setPrompts(&prompts);
        FaultyObject faulty;
        QEvent sent(QEvent::User);
        QCoreApplication::sendEvent(&faulty, &sent);
        QCoreApplication::postEvent(&faulty, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        application->setPrompts(nullptr);
        QCOMPARE(prompts.errors(), (QStringList { "Event 1 failed", "Event 2 failed" }));
    }
};

int main(int argc, char *argv[])
{
    ReportingApplication application(argc, argv);
    ErrorReportingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_error_reporting.moc"
