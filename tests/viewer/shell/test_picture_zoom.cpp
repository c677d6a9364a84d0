#include <QTest>

#include "viewer/shell/picture_zoom.h"

using namespace lumipane;

class TestPictureZoom : public QObject
{
    Q_OBJECT
private slots:
    void fitting_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("smaller stays") << QSize(300, 200) << QSize(800, 600) << QSize(300, 200);
        QTest::newRow("exactly the room") << QSize(800, 600) << QSize(800, 600) << QSize(800, 600);
        QTest::newRow("wide photograph") << QSize(5472, 3648) << QSize(800, 600) << QSize(800, 533);
        QTest::newRow("tall photograph") << QSize(1000, 4000) << QSize(800, 600) << QSize(150, 600);
        QTest::newRow("too wide only") << QSize(1600, 100) << QSize(800, 600) << QSize(800, 50);
        QTest::newRow("sliver keeps a pixel")
            << QSize(100000, 1) << QSize(800, 600) << QSize(800, 1);
        QTest::newRow("no room") << QSize(5472, 3648) << QSize(0, 0) << QSize(5472, 3648);
        QTest::newRow("no picture") << QSize(0, 0) << QSize(800, 600) << QSize(0, 0);
    }
    void fitting()
    {
        QFETCH(QSize, natural);
        QFETCH(QSize, room);
        QFETCH(QSize, fitted);
        QCOMPARE(sizeFittedInto(natural, room), fitted);
    }

    void shownPercentRoundsDown_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<int>("percent");
        QTest::newRow("fitted") << QSize(4000, 3000) << QSize(800, 600) << 20;
        QTest::newRow("rounded down") << QSize(3000, 100) << QSize(800, 27) << 26;
        QTest::newRow("never below one") << QSize(100000, 1) << QSize(800, 1) << 1;
        QTest::newRow("natural") << QSize(640, 480) << QSize(640, 480) << 100;
    }
    void shownPercentRoundsDown()
    {
        QFETCH(QSize, natural);
        QFETCH(QSize, shown);
        QFETCH(int, percent);
        QCOMPARE(shownPercent(natural, shown), percent);
    }

    void zoomSteps_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("above");
        QTest::addColumn<int>("below");
        QTest::newRow("100") << 100 << 125 << 75;
        QTest::newRow("between steps") << 37 << 50 << 33;
        QTest::newRow("the Zoom button's 150") << 150 << 200 << 125;
        QTest::newRow("smallest") << 5 << 10 << 5;
        QTest::newRow("below the smallest") << 2 << 5 << 2;
        QTest::newRow("largest") << 3200 << 3200 << 2000;
        QTest::newRow("above the largest") << 5000 << 5000 << 3200;
    }
    void zoomSteps()
    {
        QFETCH(int, percent);
        QFETCH(int, above);
        QFETCH(int, below);
        QCOMPARE(zoomStepAbove(percent), above);
        QCOMPARE(zoomStepBelow(percent), below);
    }
};

QTEST_APPLESS_MAIN(TestPictureZoom)
#include "test_picture_zoom.moc"
