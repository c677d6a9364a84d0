#include <QTest>

#include "viewer/thumbnail/tile_geometry.h"

using namespace lumipane;

Q_DECLARE_METATYPE(lumipane::TileRect)
Q_DECLARE_METATYPE(lumipane::TileLook)

class TestTileGeometry : public QObject
{
    Q_OBJECT

private slots:
    void captionBandOfTheWorkedExample()
    {
        const CaptionBand band
            = tileCaptionBand(TileLook { 100, 100, 1, false, false, false, true }, 13);
        QCOMPARE(band.outerFrame, (TileRect { 2, 80, 98, 98 }));
        QCOMPARE(band.innerFrame, (TileRect { 3, 81, 97, 97 }));
        QCOMPARE(band.textRect, (TileRect { 4, 82, 96, 96 }));
        QCOMPARE(band.textOrigin, QPoint(5, 82));
    }

    void pressedCaptionIsTwoPixelsShorter()
    {
        const CaptionBand up = tileCaptionBand(TileLook { 100, 100, 1, false }, 13);
        const CaptionBand down = tileCaptionBand(TileLook { 100, 100, 1, true }, 13);
        QCOMPARE(down.textRect, up.textRect.insetted());
        QCOMPARE(down.textRect.height(), up.textRect.height() - 2);
    }

    void pictureRect_data()
    {
        QTest::addColumn<int>("borderWidth");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<TileRect>("expected");
        // A 100x100 tile whose caption text rectangle is 14 high: the area is 96 x 77.
        QTest::newRow("landscape 640x480")
            << 1 << false << QSize(640, 480) << TileRect { 2, 4, 98, 76 };
        QTest::newRow("portrait 480x640")
            << 1 << false << QSize(480, 640) << TileRect { 21, 2, 79, 79 };
        QTest::newRow("small 32x32 unscaled")
            << 1 << false << QSize(32, 32) << TileRect { 34, 24, 66, 56 };
        QTest::newRow("exactly the area")
            << 1 << false << QSize(96, 77) << TileRect { 2, 2, 98, 79 };
        QTest::newRow("one pixel smaller")
            << 1 << false << QSize(95, 76) << TileRect { 2, 2, 97, 78 };
        QTest::newRow("metafile of a million pixels")
            << 1 << false << QSize(1000000, 750000) << TileRect { 2, 4, 98, 76 };
        QTest::newRow("no border starts at 1")
            << 0 << false << QSize(98, 78) << TileRect { 1, 1, 99, 79 };
        // Pressed: the caption text is 12 high, so the area is 96 x 79, then inset by 1.
        QTest::newRow("pressed 32x32") << 1 << true << QSize(32, 32) << TileRect { 35, 26, 65, 56 };
    }

    void pictureRect()
    {
        QFETCH(int, borderWidth);
        QFETCH(bool, pressed);
        QFETCH(QSize, natural);
        QFETCH(TileRect, expected);
        const TileLook look { 100, 100, borderWidth, pressed };
        const TileRect caption = tileCaptionBand(look, 13).textRect;
        const auto r = tilePictureRect(look, caption, natural);
        QVERIFY(r.has_value());
        QCOMPARE(*r, expected);
    }

    void tileTooSmallDrawsNoPicture()
    {
        const TileLook look { 100, 20, 1 };
        QVERIFY(!tilePictureRect(look, tileCaptionBand(look, 13).textRect, QSize(32, 32)));
    }

    void rings_data()
    {
        QTest::addColumn<TileLook>("look");
        QTest::addColumn<QList<TileRect>>("expected");
        QTest::newRow("one ring") << TileLook { 100, 80, 1 }
                                  << QList<TileRect> { { 0, 0, 99, 79 } };
        QTest::newRow("two rings")
            << TileLook { 100, 80, 2 } << QList<TileRect> { { 0, 0, 99, 79 }, { 1, 1, 98, 78 } };
        QTest::newRow("pressed moves in")
            << TileLook { 100, 80, 1, true } << QList<TileRect> { { 1, 1, 98, 78 } };
        QTest::newRow("width 0") << TileLook { 100, 80, 0 } << QList<TileRect> {};
        QTest::newRow("negative width") << TileLook { 100, 80, -3 } << QList<TileRect> {};
        QTest::newRow("flat, pointer away")
            << TileLook { 100, 80, 1, false, true, false } << QList<TileRect> {};
        QTest::newRow("flat, pointer over")
            << TileLook { 100, 80, 1, false, true, true } << QList<TileRect> { { 0, 0, 99, 79 } };
    }

    void rings()
    {
        QFETCH(TileLook, look);
        QFETCH(QList<TileRect>, expected);
        const std::vector<TileRect> rings = tileRings(look);
        QCOMPARE(QList<TileRect>(rings.begin(), rings.end()), expected);
    }

    void shading_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("intensity");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        QTest::newRow("teal") << QColor(0, 128, 128) << 40 << QColor(40, 168, 168)
                              << QColor(0, 88, 88);
        QTest::newRow("296 is 40")
            << QColor(0, 128, 128) << 296 << QColor(40, 168, 168) << QColor(0, 88, 88);
        QTest::newRow("black") << QColor(0, 0, 0) << 40 << QColor(40, 40, 40) << QColor(0, 0, 0);
        // Channels that would leave 0..255 stay as they are instead of clamping.
        QTest::newRow("near the ends")
            << QColor(220, 40, 41) << 40 << QColor(220, 80, 81) << QColor(180, 40, 1);
        QTest::newRow("255 unchanged")
            << QColor(255, 215, 216) << 40 << QColor(255, 255, 216) << QColor(215, 175, 176);
    }

    void shading()
    {
        QFETCH(QColor, color);
        QFETCH(int, intensity);
        QFETCH(QColor, light);
        QFETCH(QColor, dark);
        QCOMPARE(lightenColor(color, intensity), light);
        QCOMPARE(darkenColor(color, intensity), dark);
    }
};

QTEST_APPLESS_MAIN(TestTileGeometry)
#include "test_tile_geometry.moc"
