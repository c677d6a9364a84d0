#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "shared/directory_listing.h"
#include "support/test_environment.h"

using namespace lumipane;
using namespace lumipane::test;

class DirectoryListingTest : public QObject
{
    Q_OBJECT
private slots:
    void masks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("case-insensitive") << "*.jpg" << "b.JPG" << true;
        QTest::newRow("one of several masks") << "*.jpg;*.jpeg" << "c.jpeg" << true;
        QTest::newRow("other extension") << "*.jpg" << "c.jpeg" << false;
        QTest::newRow("extension must end the name") << "*.gif" << "a.gif.txt" << false;
        QTest::newRow("star-dot-star takes names without a dot") << "*.*" << "README" << true;
        QTest::newRow("question mark") << "?.bmp" << "d.bmp" << true;
        QTest::newRow("non-ASCII letters") << "*.gif" << "Ärger.GIF" << true;
    }
    void masks()
    {
        QFETCH(QString, mask);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(NameMask(mask).matches(name), matches);
    }

    void naturalOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("numbers by value") << "img2.jpg" << "img10.jpg";
        QTest::newRow("case does not count") << "apple.gif" << "Banana.gif";
        QTest::newRow("leading zeros") << "x01b" << "x1c";
        QTest::newRow("prefix first") << "img" << "img1";
        QTest::newRow("large numbers") << "p99999999999999999998" << "p99999999999999999999";
    }
    void naturalOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(naturalCompare(a, b) < 0);
        QVERIFY(naturalCompare(b, a) > 0);
    }

    void listsVisibleFilesInNaturalOrder()
    {
        QTemporaryDir dir;
        for (const char *name : { "img10.jpg", "img2.jpg", "Img1.JPG", ".hidden.jpg", "notes.txt" })
            writeBytes(dir.filePath(name), "x");
        QDir(dir.path()).mkdir("folder.jpg");
        QCOMPARE(listMatchingFiles(dir.path(), NameMask("*.jpg")),
                 QStringList({ "Img1.JPG", "img2.jpg", "img10.jpg" }));
    }

    void countsEveryPictureEntry()
    {
        QTemporaryDir dir;
        for (const char *name : { "a.gif", "b.JPG", "c.jpeg", "d.bmp", "e.txt", ".f.gif", "README" })
            writeBytes(dir.filePath(name), "x");
        // Folders and hidden entries count as the directory search finds them.
        QDir(dir.path()).mkdir("g.bmp");
        QCOMPARE(countPictures(dir.path()), 6);
        QCOMPARE(countPictures(dir.filePath("missing")), 0);
    }
};

QTEST_GUILESS_MAIN(DirectoryListingTest)
#include "test_directory_listing.moc"
