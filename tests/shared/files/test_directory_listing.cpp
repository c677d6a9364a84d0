#include <QDir>
#include <QTest>

#include <sys/stat.h>

#include "shared/files/directory_listing.h"
#include "shared/files/native_names.h"
#include "shared/pictures/picture_loading.h"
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
        QTest::newRow("case-insensitive") << "*.jpg"
                                          << "b.JPG" << true;
        QTest::newRow("one of several masks") << "*.jpg;*.jpeg"
                                              << "c.jpeg" << true;
        QTest::newRow("other extension") << "*.jpg"
                                         << "c.jpeg" << false;
        QTest::newRow("extension must end the name") << "*.gif"
                                                     << "a.gif.txt" << false;
        QTest::newRow("star-dot-star takes names without a dot") << "*.*"
                                                                 << "README" << true;
        QTest::newRow("question mark") << "?.bmp"
                                       << "d.bmp" << true;
        QTest::newRow("non-ASCII letters") << "*.gif"
                                           << "Ärger.GIF" << true;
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
        QTest::newRow("numbers by value") << "img2.jpg"
                                          << "img10.jpg";
        QTest::newRow("case does not count") << "apple.gif"
                                             << "Banana.gif";
        QTest::newRow("leading zeros") << "x01b"
                                       << "x1c";
        QTest::newRow("prefix first") << "img"
                                      << "img1";
        QTest::newRow("large numbers") << "p99999999999999999998"
                                       << "p99999999999999999999";
        QTest::newRow("digits after punctuation") << "a-b"
                                                  << "a1";
        QTest::newRow("equal but for case: a fixed order") << "Img"
                                                           << "img";
        QTest::newRow("equal but for leading zeros") << "x01"
                                                     << "x1";
    }
    void naturalOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QVERIFY(naturalCompare(a, b) < 0);
        QVERIFY(naturalCompare(b, a) > 0);
    }

    void namesAreLookedUpExactlyFirst_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        const QStringList twins { "A.jpg", "a.jpg" };
        QTest::newRow("lower-case twin") << twins << "a.jpg" << 1;
        QTest::newRow("upper-case twin") << twins << "A.jpg" << 0;
        QTest::newRow("only another case") << QStringList { "b.gif", "A.JPG" } << "a.jpg" << 1;
        QTest::newRow("none") << twins << "b.jpg" << -1;
    }
    void namesAreLookedUpExactlyFirst()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, name);
        QFETCH(int, index);
        QCOMPARE(indexOfName(names, name), index);
    }

    void listsVisibleFilesInNaturalOrder()
    {
        ScratchFolder dir;
        for (const char *name : { "img10.jpg", "img2.jpg", "Img1.JPG", ".hidden.jpg", "notes.txt" })
            writeBytes(dir.filePath(name), "x");
        QDir(dir.path()).mkdir("folder.jpg");
        NamedPipe pipe(dir.filePath("pipe.jpg"));
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.jpg")));
        QVERIFY(QFile::link(dir.filePath("img2.jpg"), dir.filePath("link.jpg")));
        QCOMPARE(listMatchingFiles(dir.path(), NameMask("*.jpg")),
            QStringList({ "Img1.JPG", "img2.jpg", "img10.jpg", "link.jpg" }));
    }

    // One folder change reads the folder once: a file made after the first read is seen only
    // once the change is over. Other folders are read as usual.
    void aFolderChangeReadsOnce()
    {
        ScratchFolder dir, other;
        writeBytes(dir.filePath("a.gif"), "x");
        {
            const SharedDirectoryRead oneRead;
            QCOMPARE(countPictures(dir.path()), 1);
            writeBytes(dir.filePath("b.gif"), "x");
            writeBytes(other.filePath("c.gif"), "x");
            {
                const SharedDirectoryRead inner;
                QCOMPARE(listMatchingFiles(dir.path() + "/", NameMask()), QStringList({ "a.gif" }));
            }
            QCOMPARE(listPictureFiles(dir.path()), QStringList({ "a.gif" }));
            QCOMPARE(countPictures(other.path()), 1);
        }
        QCOMPARE(countPictures(dir.path()), 2);
    }

    // The count is of what the file list shows: regular files, not hidden, of the four masks.
    void countsWhatTheFileListShows()
    {
        ScratchFolder dir;
        for (const char *name :
            { "a.gif", "b.JPG", "c.jpeg", "d.bmp", "e.txt", ".f.gif", "._g.jpg", "README" })
            writeBytes(dir.filePath(name), "x");
        QDir(dir.path()).mkdir("2019.jpg");
        QDir(dir.path()).mkdir(".thumbs.bmp");
        NamedPipe pipe(dir.filePath("pipe.gif"));
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.bmp")));
        QCOMPARE(countPictures(dir.path()), 4);
        QCOMPARE(countPictures(dir.filePath("missing")), 0);
    }

    // The thumbnail view's order: mask by mask, each in natural order.
    void picturesInMaskOrder()
    {
        ScratchFolder dir;
        for (const char *name : { "b.bmp", "z.GIF", "img10.jpg", "img2.jpg", "c.jpeg", "a.gif",
                 ".hidden.gif", "._a.jpg", "notes.txt", "README", "d.BMP", "e.bmp", "f.bmp",
                 "y.gif", "photo ä.jpg" })
            writeBytes(dir.filePath(QString::fromUtf8(name)), "x");
        // Only what the file list shows: no folders, no hidden entries, no pipes.
        QDir(dir.path()).mkdir("2019.jpg");
        NamedPipe pipe(dir.filePath("pipe.gif"));
        QCOMPARE(listPictureFiles(dir.path()),
            (QStringList { "a.gif", "y.gif", "z.GIF", "img2.jpg", "img10.jpg",
                QStringLiteral("photo ä.jpg"), "c.jpeg", "b.bmp", "d.BMP", "e.bmp", "f.bmp" }));
        QVERIFY(listPictureFiles(dir.filePath(QStringLiteral("gone"))).isEmpty());
    }

    // A name that is not UTF-8 (Latin-1 from an old archive) is listed by the file system's own
    // bytes, so the listed name opens the file.
    void namesThatAreNotUtf8AreKept()
    {
        ScratchFolder dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray picture = pictureBytes(QSize(12, 8), Qt::blue, "bmp");
        writeBytesAtNative(folder + "/caf\xe9.bmp", picture);
        writeBytesAtNative(folder + "/caf\xc3\xa9.bmp", picture + "utf-8");
        const QStringList names = listMatchingFiles(dir.path(), NameMask("*.bmp"));
        QCOMPARE(names.size(), 2);
        QVERIFY(names[0] != names[1]);
        QCOMPARE(countPictures(dir.path()), 2);
        QVERIFY(names.contains(QStringLiteral("café.bmp")));
        for (const QString &name : names) {
            const LoadedPicture loaded = loadPictureFile(dir.path() + QLatin1Char('/') + name);
            QCOMPARE(loaded.naturalSize, QSize(12, 8));
        }
    }

    // A path as Qt's file dialog gives it, each byte that is not UTF-8 shown as U+FFFD, leads
    // back to the entry it was shown for; what cannot be told apart stays as given.
    void pathsDecodedByQtLeadBackToTheirEntries_data()
    {
        QTest::addColumn<QByteArrayList>("entries"); // a folder ends in "/"
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("carried");
        QTest::newRow("a file") << QByteArrayList { "caf\xe9.gif" } << QByteArray("caf\xe9.gif")
                                << QByteArray("caf\xe9.gif");
        QTest::newRow("a file in a folder")
            << QByteArrayList { "\xe9t\xe9/", "\xe9t\xe9/a.gif" } << QByteArray("\xe9t\xe9/a.gif")
            << QByteArray("\xe9t\xe9/a.gif");
        QTest::newRow("a new file in a folder")
            << QByteArrayList { "\xe9t\xe9/" } << QByteArray("\xe9t\xe9/new.gif")
            << QByteArray("\xe9t\xe9/new.gif");
        QTest::newRow("two that look alike")
            << QByteArrayList { "\xe9.gif", "\xe8.gif" } << QByteArray("\xe9.gif")
            << QByteArray("\xef\xbf\xbd.gif");
        QTest::newRow("a replacement mark of its own")
            << QByteArrayList { "\xef\xbf\xbd.gif", "\xe9.gif" } << QByteArray("\xef\xbf\xbd.gif")
            << QByteArray("\xef\xbf\xbd.gif");
        QTest::newRow("UTF-8") << QByteArrayList { "gr\xc3\xbcn.gif" }
                               << QByteArray("gr\xc3\xbcn.gif") << QByteArray("gr\xc3\xbcn.gif");
    }

    void pathsDecodedByQtLeadBackToTheirEntries()
    {
        QFETCH(QByteArrayList, entries);
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, carried);
        ScratchFolder dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + '/';
        for (const QByteArray &entry : entries) {
            if (entry.endsWith('/'))
                QVERIFY(::mkdir((folder + entry).constData(), 0700) == 0);
            else
                writeBytesAtNative(folder + entry, "x");
        }
        const QString path = nameFromDecoded(QFile::decodeName(folder + shown));
        QCOMPARE(nativeName(path), folder + carried);
    }
};

QTEST_GUILESS_MAIN(DirectoryListingTest)
#include "test_directory_listing.moc"
