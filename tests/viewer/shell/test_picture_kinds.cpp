#include <QTemporaryDir>
#include <QTest>

#include "support/test_environment.h"
#include "viewer/shell/picture_kinds.h"

using namespace lumipane;

class TestPictureKinds : public QObject
{
    Q_OBJECT

private slots:
    // A folder holding one file: the tabs it is a thumbnail and a count of.
    void tabsTakeFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onKindTabs"); // "&GIFs", "&JPGs" and "&BMPs"
        QTest::addColumn<bool>("onAllTab");
        for (const char *name : { "a.gif", "a.GIF", "a.jpg", "a.jpeg", "a.JPEG", "a.bmp" })
            QTest::newRow(name) << name << true << true;
        for (const char *name : { "a.png", "a.webp", "a.tif", "a.tiff", "a.ico", "a.svg", "a.wmf",
                 "a.EMF", "a.xpm", "a.ppm" })
            QTest::newRow(name) << name << false << true;
        for (const char *name : { "a.txt", "a.ssf", "README", "a.gif.txt", ".hidden.png" })
            QTest::newRow(name) << name << false << false;
    }

    void tabsTakeFormats()
    {
        QFETCH(QString, name);
        QFETCH(bool, onKindTabs);
        QFETCH(bool, onAllTab);
        QTemporaryDir dir;
        test::writeBytes(dir.filePath(name), "only the name counts");
        for (int tab = 0; tab < pictureKinds().size(); ++tab) {
            const bool shown = tab == allKindsTab ? onAllTab : onKindTabs;
            const QStringList expected = shown ? QStringList { name } : QStringList {};
            QCOMPARE(kindTabPictureFiles(dir.path(), tab), expected);
            QCOMPARE(countKindTabPictures(dir.path(), tab), expected.size());
        }
    }

    // The three kinds in their order on every tab; on "&All" the other formats after them.
    void otherFormatsComeAfterTheThreeKinds()
    {
        QTemporaryDir dir;
        for (const char *name : { "z10.png", "b.bmp", "z9.png", "c.svg", "a.jpeg", "d.jpg", "e.gif",
                 "f.ico", "notes.txt" })
            test::writeBytes(dir.filePath(name), "x");
        const QStringList three { "e.gif", "d.jpg", "a.jpeg", "b.bmp" };
        for (int tab = 0; tab < allKindsTab; ++tab)
            QCOMPARE(kindTabPictureFiles(dir.path(), tab), three);
        const QStringList others { "c.svg", "f.ico", "z9.png", "z10.png" };
        QCOMPARE(kindTabPictureFiles(dir.path(), allKindsTab), three + others);
        QCOMPARE(countKindTabPictures(dir.path(), allKindsTab), 8);
        QCOMPARE(countKindTabPictures(dir.filePath("gone"), allKindsTab), 0);
    }
};

QTEST_GUILESS_MAIN(TestPictureKinds)
#include "test_picture_kinds.moc"
