#include <QTest>

#include "shared/errors/errors.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/regions/external_region.h"
#include "viewer/regions/region_shapes.h"
#include "viewer/regions/region_text.h"

using namespace lumipane;
using lumipane::test::ScriptedPrompts;

namespace {

// A 300 × 200 window at (100, 50) with its client area at (108, 80), 284 × 162.
RegionContext windowContext()
{
    RegionContext context;
    context.left = 100;
    context.top = 50;
    context.width = 300;
    context.height = 200;
    context.clientOrigin = QPoint(108, 80);
    context.clientWidth = 284;
    context.clientHeight = 162;
    context.metrics = { 2, 3, 5, 7, 20, 13 };
    return context;
}

QRect box(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// A window whose chain holds one picture region with the given figure.
struct WindowWithPicture
{
    explicit WindowWithPicture(const QString &name, const QRect &figure)
        : picture(host, name)
    {
        picture.setPicture(test::pictureWithBlock(QSize(10, 8), figure));
        picture.setTransparentColor(Qt::white);
        context.firstExternal = &picture;
    }
    RegionHost host;
    PictureRegion picture;
    RegionContext context = windowContext();
};

} // namespace

Q_DECLARE_METATYPE(BorderStyle)
Q_DECLARE_METATYPE(DesignOffsets)
Q_DECLARE_METATYPE(RegionAlignment)

class TestRegionText : public QObject
{
    Q_OBJECT

private slots:
    void emptyTextHasNoRegion();
    void elements_data();
    void elements();
    void workedExamples_data();
    void workedExamples();
    void arithmetic_data();
    void arithmetic();
    void errors_data();
    void errors();
    void nestingLimit();
    void designOffsets_data();
    void designOffsets();
    void geometryLetters_data();
    void geometryLetters();
    void placedPicture_data();
    void placedPicture();
    void anchorsCheckedOnlyWhenShapeFound();
    void missingExternalRegionIsReportedAndSkipped();
    void emptyPictureContributesNothing();
    void hugeShapesStayWithinLimit_data();
    void hugeShapesStayWithinLimit();
    void shapeOutsideLimitIsStillAnElement();
    void manyLines();
    void renaming_data();
    void renaming();

private:
    std::optional<QRegion> build(
        const QString &text, const RegionContext &context = windowContext())
    {
        return buildRegion(text, context, m_prompts);
    }
    // The message of the error the text raises, or "no error".
    QString errorOf(const QString &text, const RegionContext &context = windowContext())
    {
        try {
            build(text, context);
        } catch (const RegionTextError &e) {
            return e.message();
        }
        return QStringLiteral("no error");
    }
    ScriptedPrompts m_prompts;
};

void TestRegionText::emptyTextHasNoRegion()
{
    QVERIFY(!build(QString()));
    QVERIFY(m_prompts.records().isEmpty());
}

void TestRegionText::elements_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRegion>("expected");

    const QRegion square(0, 0, 10, 10);
    QTest::newRow("whole window") << "R0,0,W,H" << QRegion(0, 0, 300, 200);
    QTest::newRow("client area") << "RX,C,R,B" << QRegion(8, 30, 284, 162);
    QTest::newRow("lower case") << "r0,0,w,h" << QRegion(0, 0, 300, 200);
    QTest::newRow("corners in any order") << "R10,10,0,0" << square;
    QTest::newRow("unary minus") << "R-5,0,W,H" << QRegion(box(-5, 0, 300, 200));
    QTest::newRow("hexadecimal") << "R0,0,0X10,0x10" << QRegion(0, 0, 16, 16);
    QTest::newRow("rest of a parameter ignored") << "R0,0,10 20,10" << square;
    QTest::newRow("a letter after a numeral ends it") << "R0,0,10X,10" << square;
    QTest::newRow("lone LF is no line break") << "R0,0,10,10\nQ" << square;
    QTest::newRow("lone CR is no line break") << "R0,0,10,10\rQ" << square;
    QTest::newRow("final CR LF") << "R0,0,10,10\r\n" << square;
    QTest::newRow("empty line") << "\r\nR0,0,10,10" << square;
    QTest::newRow("first element taken whatever the operation") << "D\r\nR0,0,10,10" << square;
    QTest::newRow("OR") << "R0,0,5,10\r\nOR\r\nR5,0,10,10" << square;
    QTest::newRow("AND") << "R0,0,10,10\r\nAND\r\nR5,0,15,10" << QRegion(5, 0, 5, 10);
    QTest::newRow("XOR") << "R0,0,10,10\r\nXOR\r\nR5,0,15,10"
                         << QRegion(0, 0, 5, 10).united(QRegion(10, 0, 5, 10));
    QTest::newRow("DIFF") << "R0,0,10,10\r\nDIFF\r\nR5,0,15,10" << QRegion(0, 0, 5, 10);
    QTest::newRow("operation holds for later elements")
        << "R0,0,10,10\r\nD\r\nR0,0,2,10\r\nR8,0,10,10" << QRegion(2, 0, 6, 10);
    QTest::newRow("empty block") << "{\r\n}" << QRegion();
    QTest::newRow("empty block leaves the first element to come")
        << "D\r\n{\r\n}\r\nR0,0,10,10" << square;
    QTest::newRow("block left open") << "R0,0,10,10\r\n{\r\nR20,20,30,30" << square;
    QTest::newRow("block is one element") << "R0,0,10,10\r\nD\r\n{\r\nR0,0,5,5\r\nR5,5,10,10\r\n}"
                                          << QRegion(5, 0, 5, 5).united(QRegion(0, 5, 5, 5));
    QTest::newRow("three points") << "L0,0,10,0,10,10"
                                  << polygonShape(
                                         { { 0, 0 }, { 10, 0 }, { 10, 10 } }, Qt::OddEvenFill);
    QTest::newRow("ellipse") << "E0,0,40,20" << ellipseShape(0, 0, 40, 20);
    QTest::newRow("rounded rectangle")
        << "U0,0,40,20,10,6" << roundedRectangleShape(0, 0, 40, 20, 10, 6);
    QTest::newRow("rounded rectangle without corners") << "U0,0,40,20,0,6" << QRegion(0, 0, 40, 20);
    // A pentagram: its middle is outside with alternate filling and inside with winding.
    const QString star = "0,40,100,40,20,100,50,0,80,100";
    QTest::newRow("alternate fill")
        << "L" + star
        << polygonShape(
               { { 0, 40 }, { 100, 40 }, { 20, 100 }, { 50, 0 }, { 80, 100 } }, Qt::OddEvenFill);
    QTest::newRow("winding fill") << "W" + star
                                  << polygonShape({ { 0, 40 }, { 100, 40 }, { 20, 100 }, { 50, 0 },
                                                      { 80, 100 } },
                                         Qt::WindingFill);
}

void TestRegionText::elements()
{
    QFETCH(QString, text);
    QFETCH(QRegion, expected);
    // An empty expectation stands for no region at all.
    const std::optional<QRegion> region = build(text);
    QCOMPARE(region.has_value(), !expected.isEmpty());
    QCOMPARE(region.value_or(QRegion()), expected);
}

void TestRegionText::workedExamples_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRegion>("expected");

    const QRegion window(0, 0, 300, 200);
    QTest::newRow("window less two quarter ellipses")
        << "R0,0,W,H\r\nD\r\nE0,0,W/2,H/2\r\nEW/2,H/2,W,H"
        << window.subtracted(ellipseShape(0, 0, 150, 100))
               .subtracted(ellipseShape(150, 100, 300, 200));
    QTest::newRow("window less the left half of its ellipse")
        << "R0,0,W,H\r\nD\r\n{\r\nE0,0,W,H\r\nA\r\nR0,0,W/2,H\r\n}"
        << window.subtracted(ellipseShape(0, 0, 300, 200).intersected(QRegion(0, 0, 150, 200)));

    // The pentagram's point: alternate filling leaves the middle out.
    const QRegion alternate = polygonShape(
        { { 0, 40 }, { 100, 40 }, { 20, 100 }, { 50, 0 }, { 80, 100 } }, Qt::OddEvenFill);
    QVERIFY(!alternate.contains(QPoint(50, 55)));
    QVERIFY(alternate.contains(QPoint(50, 10)));
    const QRegion winding = polygonShape(
        { { 0, 40 }, { 100, 40 }, { 20, 100 }, { 50, 0 }, { 80, 100 } }, Qt::WindingFill);
    QVERIFY(winding.contains(QPoint(50, 55)));
    // The ellipses really are ellipses: the corners of their boxes stay out.
    const QRegion ellipse = ellipseShape(0, 0, 150, 100);
    QVERIFY(ellipse.contains(QPoint(75, 50)) && ellipse.contains(QPoint(2, 50)));
    QVERIFY(!ellipse.contains(QPoint(3, 3)) && !ellipse.contains(QPoint(146, 96)));
    QCOMPARE(ellipse.boundingRect(), QRect(0, 0, 150, 100));
}

void TestRegionText::workedExamples()
{
    QFETCH(QString, text);
    QFETCH(QRegion, expected);
    QCOMPARE(build(text).value_or(QRegion()), expected);
}

void TestRegionText::arithmetic_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("value");

    QTest::newRow("precedence") << "2+3*4" << 14;
    QTest::newRow("parentheses") << "(2+3)*4" << 20;
    QTest::newRow("left to right") << "20-5-3" << 12;
    QTest::newRow("division toward zero") << "-7/2" << -3;
    QTest::newRow("double negation") << "--7" << 7;
    QTest::newRow("negated parentheses") << "-(3-10)" << 7;
    QTest::newRow("hexadecimal letters") << "0XFF" << 255;
    QTest::newRow("hexadecimal is a 32-bit pattern") << "0XFFFFFFFF" << -1;
    QTest::newRow("leading zeros") << "00000000000000000000000000000000000000000000000012" << 12;
    QTest::newRow("largest numeral") << "2147483647/65536" << 32767;
    QTest::newRow("addition wraps") << "(2147483647+1)/65536" << -32768;
    QTest::newRow("multiplication wraps") << "(65536*32768)/65536" << -32768;
    QTest::newRow("smallest over minus one wraps") << "(-2147483647-1)/-1/65536" << -32768;
}

void TestRegionText::arithmetic()
{
    QFETCH(QString, expression);
    QFETCH(int, value);
    const QString text = QString("R%1,0,%1+1,1").arg(expression);
    QCOMPARE(build(text).value_or(QRegion()), QRegion(value, 0, 1, 1));
}

void TestRegionText::errors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown command") << "Q0,0,1,1"
                                     << "Unknown command in line 1";
    QTest::newRow("binary bytes") << QString::fromLatin1("R0,0,1,1\r\n\x01\xff\x00", 13)
                                  << "Unknown command in line 2";
    QTest::newRow("blank before the command") << " R0,0,1,1"
                                              << "Unknown command in line 1";
    QTest::newRow("rectangle with five parameters") << "R0,0,10,10,5"
                                                    << "Invalid number of parameters in line 1";
    QTest::newRow("ellipse with three") << "E0,0,10"
                                        << "Invalid number of parameters in line 1";
    QTest::newRow("rounded rectangle with four") << "U0,0,10,10"
                                                 << "Invalid number of parameters in line 1";
    QTest::newRow("polygon of two points") << "L0,0,10,0"
                                           << "Invalid number of parameters in line 1";
    QTest::newRow("polygon with an odd number") << "W0,0,10,0,10,10,5"
                                                << "Invalid number of parameters in line 1";
    QTest::newRow("commas counted before evaluating") << "R(,0,10,10,5"
                                                      << "Invalid number of parameters in line 1";
    QTest::newRow("T with two characters") << "TLT"
                                           << "Syntax error in line 1";
    QTest::newRow("T without a comma") << "TLT0"
                                       << "Invalid number of parameters in line 1";
    QTest::newRow("T without a second comma") << "TLT0,0"
                                              << "Invalid number of parameters in line 1";
    QTest::newRow("first comma looked for before x") << "TLT(0"
                                                     << "Invalid number of parameters in line 1";
    QTest::newRow("T bad x") << "TLT(0,0,A"
                             << "')' expected in position 3 in line 1";
    QTest::newRow("leading plus") << "R+5,0,W,H"
                                  << "Syntax error in position 1 in line 1";
    QTest::newRow("blank after the command") << "R 0,0,10,10"
                                             << "Syntax error in position 1 in line 1";
    QTest::newRow("empty parameter") << "R0,0,,10"
                                     << "Syntax error in position 1 in line 1";
    QTest::newRow("unknown letter") << "R0,0,10,Z"
                                    << "Syntax error in position 1 in line 1";
    QTest::newRow("blank before a factor") << "R0,0,1+ 2,1"
                                           << "Syntax error in position 3 in line 1";
    QTest::newRow("unclosed parenthesis") << "R(1+2,0,W,H"
                                          << "')' expected in position 5 in line 1";
    QTest::newRow("0X without digits") << "R0X,0,1,1"
                                       << "Syntax error in position 3 in line 1";
    QTest::newRow("division by zero") << "R0,0,10/(5-5),1"
                                      << "Division by zero in position 3 in line 1";
    QTest::newRow("numeral of 50 digits")
        << "R0,0,1,2" + QString(49, '9') << "Number out of range in position 1 in line 1";
    QTest::newRow("decimal just past 32 bits") << "R0,0,1,1+2147483648"
                                               << "Number out of range in position 3 in line 1";
    QTest::newRow("hexadecimal past 32 bits") << "R0,0,1,0X100000000"
                                              << "Number out of range in position 1 in line 1";
    QTest::newRow("fifteen open blocks")
        << QString("{\r\n").repeated(15) << "Too many brackets in line 15";
    QTest::newRow("sixteen open blocks")
        << QString("{\r\n").repeated(16) << "Too many brackets in line 15";
    QTest::newRow("close without open") << "}"
                                        << "'}' without '{' in line 1";
    QTest::newRow("close once too often") << "{\r\n}\r\n}"
                                          << "'}' without '{' in line 3";
    QTest::newRow("line number counts CR LF only") << "R0,0,1,1\nR\r\nR0,0,1,1\r\nQ"
                                                   << "Unknown command in line 3";
}

void TestRegionText::errors()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(errorOf(text), message);
}

void TestRegionText::nestingLimit()
{
    // Fourteen open blocks are allowed, and each holds.
    QString text = QString("{\r\n").repeated(14) + "R0,0,5,5" + QString("\r\n}").repeated(14);
    QCOMPARE(build(text).value_or(QRegion()), QRegion(0, 0, 5, 5));

    const QString deep = QString(200, '(') + "1" + QString(200, ')');
    QCOMPARE(build("R0,0," + deep + ",1").value_or(QRegion()), QRegion(0, 0, 1, 1));
    QCOMPARE(errorOf("R0,0," + QString(100000, '-') + "1,1"),
        QString("Expression too deep in position 257 in line 1"));
}

void TestRegionText::designOffsets_data()
{
    QTest::addColumn<BorderStyle>("style");
    QTest::addColumn<DesignOffsets>("offsets");

    // Metrics: dialog frame 2 × 3, frame 5 × 7, caption 20, small caption 13.
    QTest::newRow("none") << BorderStyle::None << DesignOffsets { 5, 27, 10, 34 };
    QTest::newRow("single") << BorderStyle::Single << DesignOffsets { 3, 4, 6, 8 };
    QTest::newRow("sizeable") << BorderStyle::Sizeable << DesignOffsets { 0, 0, 0, 0 };
    QTest::newRow("dialog") << BorderStyle::Dialog << DesignOffsets { 3, 4, 6, 8 };
    QTest::newRow("tool window") << BorderStyle::ToolWindow << DesignOffsets { 3, 11, 6, 15 };
    QTest::newRow("sizeable tool window")
        << BorderStyle::SizeToolWindow << DesignOffsets { 0, 7, 0, 7 };
}

void TestRegionText::designOffsets()
{
    QFETCH(BorderStyle, style);
    QFETCH(DesignOffsets, offsets);
    QCOMPARE(lumipane::designOffsets(style, windowContext().metrics), offsets);
}

void TestRegionText::geometryLetters_data()
{
    QTest::addColumn<BorderStyle>("style");
    QTest::addColumn<bool>("designMode");
    QTest::addColumn<QList<int>>("xcrbwhy");

    QTest::newRow("running") << BorderStyle::Sizeable << false
                             << QList<int> { 8, 30, 292, 192, 300, 200, 10 };
    QTest::newRow("running, small caption")
        << BorderStyle::ToolWindow << false << QList<int> { 8, 30, 292, 192, 300, 200, 17 };
    QTest::newRow("running, no border: no offsets")
        << BorderStyle::None << false << QList<int> { 8, 30, 292, 192, 300, 200, 10 };
    QTest::newRow("designing, no border")
        << BorderStyle::None << true << QList<int> { 3, 3, 287, 165, 290, 166, -17 };
    QTest::newRow("designing, tool window")
        << BorderStyle::ToolWindow << true << QList<int> { 5, 19, 289, 181, 294, 185, 6 };
}

void TestRegionText::geometryLetters()
{
    QFETCH(BorderStyle, style);
    QFETCH(bool, designMode);
    QFETCH(QList<int>, xcrbwhy);
    RegionContext context = windowContext();
    context.borderStyle = style;
    context.designMode = designMode;
    const QString letters = "XCRBWHY";
    for (int i = 0; i < letters.size(); ++i) {
        const QString text = QString("R%1,0,%1+1,1").arg(letters[i]);
        QCOMPARE(build(text, context).value_or(QRegion()).boundingRect().left(), xcrbwhy[i]);
    }
}

void TestRegionText::placedPicture_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RegionAlignment>("horizontal");
    QTest::addColumn<RegionAlignment>("vertical");
    QTest::addColumn<QPoint>("topLeft");

    // The figure covers columns 3 to 5 and rows 2 to 4 of a 10 × 8 picture.
    const auto result = RegionAlignment::Result, source = RegionAlignment::Source;
    QTest::newRow("left top") << "TLT0,0,Pic" << result << result << QPoint(0, 0);
    QTest::newRow("lower case") << "tlt0,0,pic" << result << result << QPoint(0, 0);
    QTest::newRow("right bottom") << "TRB20,20,PIC" << result << result << QPoint(17, 17);
    QTest::newRow("centre") << "TCC10,11,PIC" << result << result << QPoint(9, 10);
    QTest::newRow("left top of the source") << "TLT0,0,PIC" << source << source << QPoint(3, 2);
    QTest::newRow("right bottom of the source")
        << "TRB20,20,PIC" << source << source << QPoint(13, 14);
    QTest::newRow("centre of the source") << "TCC10,10,PIC" << source << source << QPoint(8, 8);
    QTest::newRow("one direction each") << "TLT0,0,PIC" << source << result << QPoint(3, 0);
    QTest::newRow("placed by expressions")
        << "TLTW-3,H/2,PIC" << result << result << QPoint(297, 100);
}

void TestRegionText::placedPicture()
{
    QFETCH(QString, text);
    QFETCH(RegionAlignment, horizontal);
    QFETCH(RegionAlignment, vertical);
    QFETCH(QPoint, topLeft);
    WindowWithPicture window("Pic", QRect(3, 2, 3, 3));
    window.picture.setHorizontalAlignment(horizontal);
    window.picture.setVerticalAlignment(vertical);
    QCOMPARE(build(text, window.context).value_or(QRegion()), QRegion(QRect(topLeft, QSize(3, 3))));
    QVERIFY(m_prompts.records().isEmpty());
}

void TestRegionText::anchorsCheckedOnlyWhenShapeFound()
{
    WindowWithPicture window("PIC", QRect(3, 2, 3, 3));
    const RegionContext &context = window.context;
    for (const QString text : { "TQT0,0,PIC", "TLQ0,0,PIC", "TTL0,0,PIC" })
        QCOMPARE(errorOf(text, context), QString("Syntax error in line 1"));
    // No such region, or one with no picture: the anchors are never looked at.
    PictureRegion empty(window.host, "EMPTY");
    QVERIFY(!build("TQQ0,0,EMPTY", context));
    QVERIFY(!build("TQQ0,0,NONE", context));
}

void TestRegionText::missingExternalRegionIsReportedAndSkipped()
{
    WindowWithPicture window("Outline1", QRect(0, 0, 2, 2));
    m_prompts.clear();
    const auto region
        = build("D\r\nTLT0,0,PictExtRgn1\r\nR0,0,5,5\r\nTLT0,0,nothing here", window.context);
    QCOMPARE(region.value_or(QRegion()), QRegion(0, 0, 5, 5));
    QCOMPARE(m_prompts.texts(),
        QStringList(
            { "External region PICTEXTRGN1 not found", "External region NOTHING HERE not found" }));
    QCOMPARE(m_prompts.records().first().kind, ScriptedPrompts::Kind::Message);
    m_prompts.clear();
}

void TestRegionText::emptyPictureContributesNothing()
{
    RegionHost host;
    PictureRegion picture(host, "PIC");
    RegionContext context = windowContext();
    context.firstExternal = &picture;
    QVERIFY(!build("TLT0,0,PIC", context));
    QCOMPARE(
        build("D\r\nTLT0,0,PIC\r\nR0,0,5,5", context).value_or(QRegion()), QRegion(0, 0, 5, 5));
    QVERIFY(m_prompts.records().isEmpty());
}

void TestRegionText::hugeShapesStayWithinLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("bounds");

    QTest::newRow("rectangle") << "R-2147483647-1,-2147483647-1,2147483647,2147483647"
                               << ShapeLimit;
    QTest::newRow("ellipse") << "E-2000000000,-2000000000,2000000000,2000000000" << ShapeLimit;
    QTest::newRow("ellipse reaching past the limit")
        << "E-2000000000,0,2000000000,2000000000" << QRect();
    QTest::newRow("rounded rectangle")
        << "U-2000000000,-2000000000,2000000000,2000000000,2000000000,2000000000" << ShapeLimit;
    QTest::newRow("polygon") << "L-2147483647,0,2147483647,0,0,2147483647"
                             << box(-32768, 0, 32768, 32768);
}

void TestRegionText::hugeShapesStayWithinLimit()
{
    QFETCH(QString, text);
    QFETCH(QRect, bounds);
    // No bounds given: somewhere within the limit.
    const auto region = build(text);
    QVERIFY(region);
    if (bounds.isNull())
        QVERIFY(ShapeLimit.contains(region->boundingRect()));
    else
        QCOMPARE(region->boundingRect(), bounds);
}

void TestRegionText::shapeOutsideLimitIsStillAnElement()
{
    const auto region = build("R2147483647,0,2000000000,10\r\nD\r\nR0,0,1,1");
    QVERIFY(region);
    QVERIFY(region->isEmpty());
}

void TestRegionText::manyLines()
{
    QString text;
    for (int i = 0; i < 10000; ++i)
        text += QString("R%1,0,%2,1\r\n").arg(i % 100).arg(i % 100 + 1);
    QCOMPARE(build(text).value_or(QRegion()), QRegion(0, 0, 100, 1));
}

void TestRegionText::renaming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("renamed");

    QTest::newRow("longer name holding the old one") << "TLT0,0,PictExtRgn1"
                                                     << "PictExtRgn1"
                                                     << "PictExtRgn10"
                                                     << "TLT0,0,PictExtRgn10";
    QTest::newRow("each occurrence, any case") << "TLT0,0,pictextrgn1\r\nX\r\nTRB9,9,PICTEXTRGN1"
                                               << "PictExtRgn1"
                                               << "Outline1"
                                               << "TLT0,0,Outline1\r\nX\r\nTRB9,9,Outline1";
    QTest::newRow("shorter name") << "TLT0,0,AB\r\nTLT1,1,AB"
                                  << "ab"
                                  << "A"
                                  << "TLT0,0,A\r\nTLT1,1,A";
    QTest::newRow("not named") << "R0,0,W,H"
                               << "Pic"
                               << "Outline"
                               << "R0,0,W,H";
}

void TestRegionText::renaming()
{
    QFETCH(QString, text);
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(QString, renamed);
    QCOMPARE(renamedInRegionText(text, oldName, newName), renamed);
    QVERIFY(regionTextNames(text, oldName) == (text != renamed));
}

QTEST_GUILESS_MAIN(TestRegionText)
#include "test_region_text.moc"
