#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "shared/widgets/file_system_controls.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"

using namespace lumipane;

namespace {

// Entries as the folder watcher reports them: a trailing "/" makes a folder.
QList<DirectoryEntry> entries(const QStringList &names)
{
    QList<DirectoryEntry> list;
    for (const QString &name : names) {
        const bool folder = name.endsWith(QLatin1Char('/'));
        list << DirectoryEntry { folder ? name.chopped(1) : name, folder, !folder,
            name.startsWith(QLatin1Char('.')) };
    }
    return list;
}

QStringList listedNames(const FileList &list)
{
    QStringList names;
    for (int row = 0; row < list.count(); ++row)
        names << list.nameAt(row);
    return names;
}

} // namespace

class TestFileSystemControls : public QObject
{
    Q_OBJECT

private slots:
    // Typing the start of a name goes to the next folder whose name starts so, whatever the
    // case, as in any list: a folder's indentation is no part of its name.
    void typingANameGoesToTheFolder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("current");
        QTest::newRow("one letter") << "e"
                                    << "eagle";
        QTest::newRow("a capital") << "E"
                                   << "eagle";
        QTest::newRow("two letters") << "ec"
                                     << "Echo";
        QTest::newRow("no such name") << "x"
                                      << "pictures";
    }

    void typingANameGoesToTheFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, current);
        QTemporaryDir dir;
        for (const char *folder : { "alpha", "eagle", "Echo" })
            QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("pictures/") + folder));
        test::ScriptedPrompts prompts;
        DirectoryList list(prompts);
        list.setDirectory(dir.filePath("pictures"));
        QCOMPARE(list.currentItem()->text(), QStringLiteral("pictures"));
        QTest::keyClicks(&list, typed);
        QCOMPARE(list.currentItem()->text(), current);
        QVERIFY(prompts.records().isEmpty());
    }

    // The file list follows its folder without reading it again: the files that went leave it,
    // those of its mask that came join it in their places, and the selection stays on its file
    // or, when that went, passes to the file after it.
    void fileListFollowsItsFolder_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("came");
        QTest::addColumn<QStringList>("went");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("selectedAfter");
        QTest::addColumn<bool>("moved");
        QTest::newRow("files join in natural order")
            << QStringList { "img1.jpg", "img10.jpg" } << "img10.jpg"
            << QStringList { "img2.jpg", "img11.jpg", "img1.jpg" } << QStringList {}
            << QStringList { "img1.jpg", "img2.jpg", "img10.jpg", "img11.jpg" } << "img10.jpg"
            << false;
        QTest::newRow("only shown files of the mask join")
            << QStringList { "a.jpg" } << "" << QStringList { "b.gif", ".c.jpg", "d.jpg/" }
            << QStringList {} << QStringList { "a.jpg" } << "" << false;
        QTest::newRow("the selected file went: the next one")
            << QStringList { "a.jpg", "b.jpg", "c.jpg", "d.jpg" } << "b.jpg" << QStringList {}
            << QStringList { "b.jpg", "c.jpg" } << QStringList { "a.jpg", "d.jpg" } << "d.jpg"
            << true;
        QTest::newRow("the last went: the one before")
            << QStringList { "a.jpg", "b.jpg" } << "b.jpg" << QStringList {}
            << QStringList { "b.jpg" } << QStringList { "a.jpg" } << "a.jpg" << true;
        QTest::newRow("the only file went")
            << QStringList { "a.jpg" } << "a.jpg" << QStringList {} << QStringList { "a.jpg" }
            << QStringList {} << "" << true;
        QTest::newRow("another file went")
            << QStringList { "a.jpg", "b.jpg" } << "b.jpg" << QStringList {}
            << QStringList { "a.jpg" } << QStringList { "b.jpg" } << "b.jpg" << false;
        QTest::newRow("nothing selected stays so")
            << QStringList { "a.jpg", "b.jpg" } << "" << QStringList {} << QStringList { "a.jpg" }
            << QStringList { "b.jpg" } << "" << false;
    }

    void fileListFollowsItsFolder()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, selected);
        QFETCH(QStringList, came);
        QFETCH(QStringList, went);
        QFETCH(QStringList, after);
        QFETCH(QString, selectedAfter);
        QFETCH(bool, moved);
        QTemporaryDir dir;
        for (const QString &name : before)
            test::writeBytes(dir.filePath(name), "x");
        FileList list;
        list.setMask(QStringLiteral("*.jpg"));
        list.setDirectory(dir.path());
        list.setItemIndex(list.indexOfName(selected));
        QCOMPARE(list.follow({ entries(came), entries(went) }), moved);
        QCOMPARE(listedNames(list), after);
        QCOMPARE(list.itemIndex(), list.indexOfName(selectedAfter));
    }

    // Folders that come and go are listed; the cursor stays on the folder it was on.
    void directoryListFollowsItsFolder()
    {
        QTemporaryDir dir;
        for (const char *folder : { "pictures/b", "pictures/d" })
            QVERIFY(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        test::ScriptedPrompts prompts;
        DirectoryList list(prompts);
        list.setDirectory(dir.filePath("pictures"));
        const auto items = [&] {
            QStringList texts;
            for (int row = 0; row < list.count(); ++row)
                texts << list.item(row)->text();
            return texts.mid(texts.indexOf("pictures"));
        };
        list.setCurrentRow(list.count() - 1);
        QVERIFY(QDir(dir.path()).mkpath("pictures/a"));
        QVERIFY(QDir(dir.path()).rmdir("pictures/b"));
        list.follow({ entries({ "a/", "file.jpg" }), entries({ "b/" }) });
        QCOMPARE(items(), (QStringList { "pictures", "a", "d" }));
        QCOMPARE(list.currentItem()->text(), QStringLiteral("d"));
    }
};

QTEST_MAIN(TestFileSystemControls)
#include "test_file_system_controls.moc"
