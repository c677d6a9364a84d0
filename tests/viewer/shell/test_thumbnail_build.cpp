#include <QTemporaryDir>
#include <QTest>

#include "shared/errors/errors.h"
#include "support/test_environment.h"
#include "viewer/shell/thumbnail_build.h"

using namespace lumipane;

class TestThumbnailBuild : public QObject
{
    Q_OBJECT

private slots:
    void flow_data()
    {
        QTest::addColumn<int>("areaWidth");
        QTest::addColumn<QList<QPoint>>("positions");
        const QList<QPoint> threeARow { { 0, 0 }, { 105, 0 }, { 210, 0 }, { 0, 105 }, { 105, 105 },
            { 210, 105 }, { 0, 210 } };
        QTest::newRow("330 wide") << 330 << threeARow;
        QTest::newRow("310: the third just fits") << 310 << threeARow;
        QTest::newRow("309: two a row") << 309
                                        << QList<QPoint> { { 0, 0 }, { 105, 0 }, { 0, 105 },
                                               { 105, 105 }, { 0, 210 }, { 105, 210 }, { 0, 315 } };
        const QList<QPoint> oneARow { { 0, 0 }, { 0, 105 }, { 0, 210 }, { 0, 315 }, { 0, 420 },
            { 0, 525 }, { 0, 630 } };
        QTest::newRow("narrower than a tile") << 60 << oneARow;
        QTest::newRow("exactly one tile") << 100 << oneARow;
    }

    void flow()
    {
        QFETCH(int, areaWidth);
        QFETCH(QList<QPoint>, positions);
        int left = 0, top = 0;
        QList<QPoint> placed;
        for (int i = 0; i < positions.size(); ++i) {
            placed << QPoint(left, top);
            advanceTileFlow(left, top, QSize(100, 100), areaWidth);
        }
        QCOMPARE(placed, positions);
    }

    void progressText_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("4 of 10") << 4 << 10 << "Generating Thumbnail View... %40";
        QTest::newRow("last") << 10 << 10 << "Generating Thumbnail View... %100";
        QTest::newRow("1 of 3") << 1 << 3 << "Generating Thumbnail View... %33";
        QTest::newRow("half to even") << 1 << 8 << "Generating Thumbnail View... %12";
        QTest::newRow("no count yet") << 3 << 0 << "Generating Thumbnail View... %300";
    }

    void progressText()
    {
        QFETCH(int, counter);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(thumbnailProgressText(counter, count), text);
    }

    void kindTab_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tab");
        QTest::newRow("gif") << "a.GIF" << 0;
        QTest::newRow("jpg") << "a.jpg" << 1;
        QTest::newRow("jpeg") << "a.Jpeg" << 1;
        QTest::newRow("bmp") << "a.bmp" << 2;
        QTest::newRow("png") << "a.png" << -1;
        QTest::newRow("no extension") << "README" << -1;
    }

    void kindTab()
    {
        QFETCH(QString, name);
        QFETCH(int, tab);
        QCOMPARE(kindTabOfName(name), tab);
    }

    // Seven 100 x 100 tiles, three a row: 0 1 2 / 3 4 5 / 6.
    void keyMovesTheCurrentTile_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("after");
        QTest::newRow("none yet") << -1 << int(Qt::Key_Down) << 0;
        QTest::newRow("right") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("right at a row's end goes on in order") << 2 << int(Qt::Key_Right) << 3;
        QTest::newRow("left at a row's start goes back in order") << 3 << int(Qt::Key_Left) << 2;
        QTest::newRow("left at the first") << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("right at the last") << 6 << int(Qt::Key_Right) << 6;
        QTest::newRow("down") << 1 << int(Qt::Key_Down) << 4;
        QTest::newRow("up") << 4 << int(Qt::Key_Up) << 1;
        QTest::newRow("up in the first row") << 2 << int(Qt::Key_Up) << 2;
        QTest::newRow("down into a short row: nearest across") << 5 << int(Qt::Key_Down) << 6;
        QTest::newRow("down in the last row") << 6 << int(Qt::Key_Down) << 6;
        QTest::newRow("up from the last row") << 6 << int(Qt::Key_Up) << 3;
        QTest::newRow("home") << 4 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 1 << int(Qt::Key_End) << 6;
        QTest::newRow("another key") << 4 << int(Qt::Key_A) << 4;
    }

    void keyMovesTheCurrentTile()
    {
        QFETCH(int, current);
        QFETCH(int, key);
        QFETCH(int, after);
        QList<QRect> tiles;
        int left = 0, top = 0;
        for (int i = 0; i < 7; ++i) {
            tiles << QRect(QPoint(left, top), QSize(100, 100));
            advanceTileFlow(left, top, QSize(100, 100), 330);
        }
        QCOMPARE(tileAfterKey(tiles, current, key), after);
        QCOMPARE(tileAfterKey({}, current, key), -1);
    }

    void loaderKeepsOrderAndStopsAtABadFile()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 12; ++i) {
            const QString path = dir.filePath(QStringLiteral("p%1.bmp").arg(i));
            if (i == 9)
                test::writeBytes(path, "not a picture");
            else
                test::writePicture(path, QSize(640 + i, 480), QColor(i * 20, 0, 0));
            paths << path;
        }
        TilePictureLoader loader(paths, QSize(96, 77));
        for (int i = 0; i < 9; ++i) {
            const LoadedPicture picture = loader.take(paths[i]).value();
            QCOMPARE(picture.naturalSize, QSize(640 + i, 480));
            // Held at the size it is shown, not the whole picture.
            QVERIFY(picture.image.width() <= 96 && picture.image.height() <= 77);
            QCOMPARE(picture.image.pixelColor(10, 10).red(), i * 20);
        }
        QVERIFY_THROWS_EXCEPTION(Exception, loader.take(paths[9]));
    }
};

QTEST_GUILESS_MAIN(TestThumbnailBuild)
#include "test_thumbnail_build.moc"
