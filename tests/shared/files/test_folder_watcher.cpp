#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/folder_watcher.h"
#include "shared/files/native_names.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

using namespace std::chrono_literals;

// A folder of a temporary folder, named by its bytes; entries ending in "/" are folders.
struct Folder
{
    ScratchFolder parent;
    QByteArray native;
    explicit Folder(const QByteArray &name)
        : native(QFile::encodeName(parent.path()) + '/' + name)
    {
        ::mkdir(native.constData(), 0700);
    }
    QString path() const { return nameFromNative(native); }
    void make(const QByteArray &entry)
    {
        if (entry.endsWith('/'))
            ::mkdir((native + '/' + entry).constData(), 0700);
        else
            writeBytesAtNative(native + '/' + entry, "x");
    }
    void remove(const QByteArray &entry)
    {
        if (entry.endsWith('/'))
            ::rmdir((native + '/' + entry).constData());
        else
            ::unlink((native + '/' + entry).constData());
    }
};

// The watcher of a folder and the reports it made.
struct Watched
{
    ScriptedPrompts prompts;
    FolderWatcher watcher;
    QList<FolderChange> reports;
    Watched(const QString &folder, std::chrono::milliseconds quietTime)
        : watcher(prompts, nullptr, quietTime)
    {
        watcher.watch(folder);
        QObject::connect(&watcher, &FolderWatcher::changed,
            [this](const FolderChange &change) { reports << change; });
    }
};

// "+name" for what came, "-name" for what went, folders with a trailing "/", in order.
QStringList described(const FolderChange &change)
{
    QStringList lines;
    for (const auto &[sign, entries] :
        { std::pair { '+', &change.added }, { '-', &change.removed } }) {
        for (const DirectoryEntry &entry : *entries)
            lines << QLatin1Char(sign) + entry.name + (entry.isDirectory ? "/" : "");
    }
    lines.sort();
    return lines;
}

} // namespace

class TestFolderWatcher : public QObject
{
    Q_OBJECT
private slots:
    // Whatever another program does in the folder is reported, in a folder of any name.
    void reportsWhatCameAndWent_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArrayList>("before");
        QTest::addColumn<QByteArrayList>("after");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("pictures copied in")
            << QByteArray("pictures") << QByteArrayList { "a.jpg" }
            << QByteArrayList { "a.jpg", "b.jpg", "c.gif" } << QStringList { "+b.jpg", "+c.gif" };
        QTest::newRow("a picture deleted")
            << QByteArray("pictures") << QByteArrayList { "a.jpg", "b.jpg" }
            << QByteArrayList { "b.jpg" } << QStringList { "-a.jpg" };
        QTest::newRow("folders made and removed")
            << QByteArray("pictures") << QByteArrayList { "old/" } << QByteArrayList { "new/" }
            << QStringList { "+new/", "-old/" };
        QTest::newRow("a file replaced by a folder of its name")
            << QByteArray("pictures") << QByteArrayList { "x" } << QByteArrayList { "x/" }
            << QStringList { "+x/", "-x" };
        QTest::newRow("a folder whose name is not UTF-8")
            << QByteArray("caf\xe9") << QByteArrayList { "a.jpg" }
            << QByteArrayList { "a.jpg", "\xe9t\xe9.jpg" }
            << QStringList { "+" + nameFromNative("\xe9t\xe9.jpg") };
    }

    void reportsWhatCameAndWent()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArrayList, before);
        QFETCH(QByteArrayList, after);
        QFETCH(QStringList, reported);
        Folder f(folder);
        for (const QByteArray &entry : before)
            f.make(entry);
        Watched w(f.path(), 20ms);
        for (const QByteArray &entry : before) {
            if (!after.contains(entry))
                f.remove(entry);
        }
        for (const QByteArray &entry : after) {
            if (!before.contains(entry))
                f.make(entry);
        }
        QTRY_COMPARE(w.reports.size(), 1);
        QCOMPARE(described(w.reports[0]), reported);
        QVERIFY(w.prompts.records().isEmpty());
    }

    // A burst of changes, such as a camera import, is one report once the folder is quiet; the
    // program's own change is reported at once, and only once.
    void burstsAreOneReportAndOwnChangesComeAtOnce()
    {
        Folder f("pictures");
        Watched w(f.path(), 500ms);
        for (const char *name : { "1.jpg", "2.jpg", "3.jpg" }) {
            f.make(name);
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(w.reports.size(), 1);
        QCOMPARE(described(w.reports[0]), (QStringList { "+1.jpg", "+2.jpg", "+3.jpg" }));

        f.remove("2.jpg");
        w.watcher.checkNow();
        QCOMPARE(w.reports.size(), 2);
        QCOMPARE(described(w.reports[1]), QStringList { "-2.jpg" });
        // The watch saw that change too; reported already, it is not reported again.
        f.make("4.jpg");
        QTRY_COMPARE(w.reports.size(), 3);
        QCOMPARE(described(w.reports[2]), QStringList { "+4.jpg" });
    }

    // A folder followed instead of another starts from the entries it has.
    void anotherFolderStartsFromItsEntries()
    {
        Folder first("first"), second("second");
        second.make("old.jpg");
        Watched w(first.path(), 20ms);
        w.watcher.watch(second.path());
        first.make("elsewhere.jpg");
        second.make("new.jpg");
        QTRY_COMPARE(w.reports.size(), 1);
        QCOMPARE(described(w.reports[0]), QStringList { "+new.jpg" });
    }
};

QTEST_MAIN(TestFolderWatcher)
#include "test_folder_watcher.moc"
