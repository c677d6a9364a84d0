#include <QTest>

#include "shared/color_text.h"
#include "shared/errors.h"
#include "shared/file_names.h"
#include "shared/integer_text.h"
#include "shared/native_names.h"
#include "shared/picture_math.h"

using namespace lumipane;

class SharedHelpersTest : public QObject
{
    Q_OBJECT
private slots:
    void upperExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower") << "photo.jpg" << "JPG";
        QTest::newRow("several dots") << "/a.b/holiday.2024.JpEg" << "JPEG";
        QTest::newRow("no dot gives the whole name") << "README" << "README";
        QTest::newRow("trailing dot") << "name." << "";
        QTest::newRow("only a to z change") << "bild.gïf" << "GïF";
        QTest::newRow("dot in a folder name only") << "/home/a.b/README" << "README";
    }
    void upperExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(lumipane::upperExtension(name), expected);
    }

    // Every byte sequence maps to a name and back unchanged; what is not UTF-8 shows as U+FFFD.
    void nativeNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("/pics/a b.jpg") << "/pics/a b.jpg";
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xf0\x9f\x93\xb7.jpg")
                               << QString::fromUtf8("café 📷.jpg");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9.bmp")
                                 << QString::fromUtf8("caf\xef\xbf\xbd.bmp");
        QTest::newRow("cut sequence") << QByteArray("a\xc3") << QString::fromUtf8("a\xef\xbf\xbd");
        QTest::newRow("overlong slash")
            << QByteArray("\xc0\xaf") << QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd");
        QTest::newRow("encoded surrogate") << QByteArray(
            "\xed\xb2\x80") << QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
        QTest::newRow("past Unicode")
            << QByteArray("\xf4\x90\x80\x80") << QString(4, QChar::ReplacementCharacter);
        QTest::newRow("every high byte") << [] {
            QByteArray all;
            for (int b = 0x80; b <= 0xff; ++b)
                all += char(b);
            return all;
        }() << QString(128, QChar::ReplacementCharacter);
    }
    void nativeNames()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = nameFromNative(bytes);
        QCOMPARE(nativeName(name), bytes);
        QCOMPARE(displayName(name), shown);
        // Ordinary text, a real surrogate pair included, keeps its UTF-8 form.
        QCOMPARE(nativeName(shown), shown.toUtf8());
    }

    void percentOf_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("whole");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 50 << 200 << 25;
        QTest::newRow("half rounds to even, down") << 1 << 8 << 12;   // 12.5
        QTest::newRow("half rounds to even, up") << 3 << 8 << 38;     // 37.5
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
        QTest::newRow("tie to even down") << 5 << 50 << 2;    // 2.5
        QTest::newRow("tie to even up") << 3 << 50 << 2;      // 1.5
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

    void programDirOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("program file") << "/A/B/Lumipane" << "/A/B/";
        QTest::newRow("spaces and letters") << "/opt/Bilder Åsa/Lumipane" << "/opt/Bilder Åsa/";
        QTest::newRow("directory with separator") << "/tmp/" << "/tmp/";
        QTest::newRow("no separator") << "Lumipane" << "/";
    }
    void programDirOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(lumipane::programDirOf(path), expected);
    }

    void strToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "75" << true << 75;
        QTest::newRow("leading blanks and sign") << "  -12" << true << -12;
        QTest::newRow("hexadecimal") << "$FF" << true << 255;
        QTest::newRow("trailing blank") << "12 " << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
    }
    void strToInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, expected);
        const auto value = tryParseInteger(text);
        QCOMPARE(value.has_value(), valid);
        if (valid) {
            QCOMPARE(*value, expected);
            QCOMPARE(parseInteger(text), expected);
        } else {
            try {
                parseInteger(text);
                QFAIL("no error raised");
            } catch (const ConvertError &e) {
                QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
            }
        }
    }

    void colorTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("written");
        QTest::newRow("fixed colour") << "clLime" << 0x00FF00 << "clLime";
        QTest::newRow("blue sits in the high byte") << "clNavy" << 0x800000 << "clNavy";
        QTest::newRow("identifiers ignore case") << "clteal" << 0x808000 << "clTeal";
        QTest::newRow("system colour") << "clBtnFace" << int(0x8000000F) << "clBtnFace";
        QTest::newRow("none") << "clNone" << 0x1FFFFFFF << "clNone";
        QTest::newRow("number without a name") << "$00123456" << 0x123456 << "$00123456";
        QTest::newRow("decimal number") << "255" << 255 << "clRed";
    }
    void colorTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, color);
        QFETCH(QString, written);
        QCOMPARE(stringToColor(text), color);
        QCOMPARE(colorToString(color), written);
    }

    void colorTextThatDoesNotConvert()
    {
        QVERIFY_THROWS_EXCEPTION(ConvertError, stringToColor(QStringLiteral("clLimey")));
        QVERIFY_THROWS_EXCEPTION(ConvertError, stringToColor(QString()));
    }

    void drawnColors()
    {
        QPalette palette;
        palette.setColor(QPalette::Button, QColor(1, 2, 3));
        QCOMPARE(colorToQColor(0x0000FF, palette), QColor(255, 0, 0));
        QCOMPARE(colorToQColor(clBtnFace, palette), QColor(1, 2, 3));
        QCOMPARE(qColorToColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    }
};

QTEST_GUILESS_MAIN(SharedHelpersTest)
#include "test_shared_helpers.moc"
