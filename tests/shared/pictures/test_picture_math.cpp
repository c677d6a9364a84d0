#include <QTest>

#include "shared/pictures/picture_math.h"

using namespace lumipane;

class PictureMathTest : public QObject
{
    Q_OBJECT
private slots:
    void percentOf_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 50 << 200 << 25;
        QTest::newRow("half rounds to even, down") << 1 << 8 << 12; // 12.5
        QTest::newRow("half rounds to even, up") << 3 << 8 << 38; // 37.5
        QTest::newRow("progress 1 of 3") << 1 << 3 << 33;
        QTest::newRow("progress 2 of 3") << 2 << 3 << 67;
        QTest::newRow("whole of zero counts as one") << 5 << 0 << 500;
        QTest::newRow("screen fit 768 of 1200") << 768 << 1200 << 64;
        QTest::newRow("huge result is held") << 2147483647 << 1 << 2147483647;
    }
    void percentOf()
    {
        QFETCH(int, part);
        QFETCH(int, whole);
        QFETCH(int, expected);
        QCOMPARE(lumipane::percentOf(part, whole), expected);
    }

    void applyPercent_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("expected");
        QTest::newRow("zoom 150 of 200") << 200 << 150 << 300;
        QTest::newRow("75 of 101 rounds 75.75 up") << 101 << 75 << 76;
        QTest::newRow("tie to even down") << 5 << 50 << 2; // 2.5
        QTest::newRow("tie to even up") << 3 << 50 << 2; // 1.5
        QTest::newRow("negative tie") << -5 << 50 << -2;
        // 50000 * 50000 wraps to -1794967296 as a 32-bit product.
        QTest::newRow("product wraps") << 50000 << 50000 << -17949673;
    }
    void applyPercent()
    {
        QFETCH(int, value);
        QFETCH(int, percent);
        QFETCH(int, expected);
        QCOMPARE(lumipane::applyPercent(value, percent), expected);
    }
};

QTEST_GUILESS_MAIN(PictureMathTest)
#include "test_picture_math.moc"
