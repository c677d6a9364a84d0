#include <QTest>

#include "shared/errors/errors.h"
#include "shared/text/color_text.h"
#include "shared/text/integer_text.h"
#include "shared/text/paragraphs.h"

using namespace lumipane;

class TextConversionsTest : public QObject
{
    Q_OBJECT
private slots:
    // Lines of a paragraph join with a blank; paragraphs stay apart by one blank line.
    void paragraphsUnwrapped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one paragraph") << "a b\nc d\n"
                                       << "a b c d";
        QTest::newRow("two paragraphs") << "Title\n\nFirst line\nsecond line\n"
                                        << "Title\n\nFirst line second line";
        QTest::newRow("CR LF lines") << "Title\r\n\r\nFirst line\r\nsecond line\r\n"
                                     << "Title\n\nFirst line second line";
    }
    void paragraphsUnwrapped()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(unwrappedParagraphs(text), expected);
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
                QCOMPARE(
                    e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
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

QTEST_GUILESS_MAIN(TextConversionsTest)
#include "test_text_conversions.moc"
