#include <QTest>

#include "viewer/printing/print_layout.h"

using namespace lumipane;

class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void scale_data()
    {
        QTest::addColumn<int>("printerDpi");
        QTest::addColumn<int>("screenDpi");
        QTest::addColumn<int>("expected");
        QTest::newRow("600 on 96 truncates 6.25") << 600 << 96 << 6;
        QTest::newRow("1200 on 96") << 1200 << 96 << 12;
        QTest::newRow("300 on 120") << 300 << 120 << 2;
        QTest::newRow("equal") << 96 << 96 << 1;
        QTest::newRow("printer coarser than the screen") << 72 << 96 << 1;
        QTest::newRow("no screen resolution") << 600 << 0 << 600;
    }

    void scale()
    {
        QFETCH(int, printerDpi);
        QFETCH(int, screenDpi);
        QFETCH(int, expected);
        QCOMPARE(printScale(printerDpi, screenDpi), expected);
    }

    void pictureRect_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<int>("ruleY");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRect>("expected");
        // A4 at 600 dpi less margins: 4760 x 6779 dots; heading rule at 100.
        QTest::newRow("640x480 at 600 dpi on 96 dpi")
            << QSize(640, 480) << QSize(4760, 6779) << 100 << 6 << QRect(460, 1899, 3840, 2880);
        QTest::newRow("odd remainders truncate")
            << QSize(3, 3) << QSize(10, 20) << 5 << 1 << QRect(3, 6, 3, 3);
        // Narrower than the page in pixels, wider once scaled: centred, cut on both sides.
        QTest::newRow("negative left")
            << QSize(1000, 100) << QSize(4760, 6779) << 100 << 6 << QRect(-620, 3039, 6000, 600);
        QTest::newRow("negative left, odd difference truncates towards zero")
            << QSize(3, 1) << QSize(5, 100) << 0 << 2 << QRect(0, 49, 6, 2);
        QTest::newRow("as wide as the page in pixels starts at the left edge")
            << QSize(4760, 10) << QSize(4760, 6779) << 100 << 6 << QRect(0, 3309, 28560, 60);
        QTest::newRow("wider than the page in pixels")
            << QSize(5000, 10) << QSize(4760, 6779) << 100 << 1 << QRect(0, 3334, 5000, 10);
        QTest::newRow("as tall as the page below the rule starts at the top")
            << QSize(10, 6679) << QSize(4760, 6779) << 100 << 1 << QRect(2375, 0, 10, 6679);
        // ph < PH - a, but ph*sy > PH - 3a: the picture reaches above the rule.
        QTest::newRow("tall picture over the heading")
            << QSize(100, 1100) << QSize(4760, 6779) << 100 << 6 << QRect(2080, 39, 600, 6600);
        QTest::newRow("scale 1 on a coarse printer keeps the picture") << QSize(
            64, 48) << QSize(500, 700) << 20 << printScale(72, 96) << QRect(218, 316, 64, 48);
    }

    void pictureRect()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, page);
        QFETCH(int, ruleY);
        QFETCH(int, scale);
        QFETCH(QRect, expected);
        QCOMPARE(printedPictureRect(picture, page, ruleY, scale, scale), expected);
    }

    void scalesApplyPerAxis()
    {
        QCOMPARE(
            printedPictureRect(QSize(10, 10), QSize(1000, 1000), 0, 3, 5), QRect(485, 475, 30, 50));
    }

    void fittedRect_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRect>("expected");
        // A page of 1000 x 1100 dots with its rule at 100 leaves 1000 x 1000 below the rule.
        QTest::newRow("fits: placed as without fitting") << QSize(
            100, 50) << 6 << printedPictureRect(QSize(100, 50), QSize(1000, 1100), 100, 6, 6);
        QTest::newRow("exactly the room below the rule") << QSize(
            1000, 1000) << 1 << printedPictureRect(QSize(1000, 1000), QSize(1000, 1100), 100, 1, 1);
        QTest::newRow("too wide once scaled: full width, centred below the rule")
            << QSize(500, 100) << 6 << QRect(0, 500, 1000, 200);
        QTest::newRow("too tall: full height below the rule, centred across")
            << QSize(100, 400) << 5 << QRect(375, 100, 250, 1000);
        QTest::newRow("too large both ways, wider in shape")
            << QSize(4000, 2000) << 1 << QRect(0, 350, 1000, 500);
        QTest::newRow("one pixel higher than the room")
            << QSize(500, 1001) << 1 << QRect(250, 100, 499, 1000);
        QTest::newRow("a thin line stays a dot thick")
            << QSize(100000, 1) << 1 << QRect(0, 599, 1000, 1);
    }

    // A picture printed larger than the page below the rule is shrunk into that room, keeping its
    // shape, and never up into the heading.
    void fittedRect()
    {
        QFETCH(QSize, picture);
        QFETCH(int, scale);
        QFETCH(QRect, expected);
        QCOMPARE(fittedPictureRect(picture, QSize(1000, 1100), 100, scale, scale), expected);
    }

    void copyCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("3 between blanks") << QStringLiteral("  3 ") << 3;
        QTest::newRow("tab and line feed") << QStringLiteral("\t2\n") << 2;
        QTest::newRow("control characters") << QStringLiteral("\x01"
                                                              "4\x1f")
                                            << 4;
        QTest::newRow("word") << QStringLiteral("three") << 1;
        QTest::newRow("empty") << QString() << 1;
        QTest::newRow("digits then a word") << QStringLiteral("3 copies") << 1;
        QTest::newRow("zero is handed on") << QStringLiteral("0") << 0;
        QTest::newRow("negative is handed on") << QStringLiteral("-2") << -2;
        QTest::newRow("too large") << QStringLiteral("99999999999") << 1;
    }

    void copyCount()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(copyCountFromText(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "test_print_layout.moc"
