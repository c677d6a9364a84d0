#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "shared/widgets/file_system_controls.h"
#include "support/scripted_prompts.h"

using namespace lumipane;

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
};

QTEST_MAIN(TestFileSystemControls)
#include "test_file_system_controls.moc"
