#include <QBuffer>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>
#include <QtEndian>

#include "shared/errors/errors.h"
#include "shared/metafile/metafile.h"
#include "shared/pictures/picture_loading.h"
#include "support/metafile_writer.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// EMF record types and WMF functions the tests write.
enum : quint32 {
    emrPolygon = 3,
    emrPolyline = 4,
    emrPolyPolygon16 = 91,
    emrSetWindowExt = 9,
    emrSetWindowOrg = 10,
    emrSetViewportExt = 11,
    emrSetMapMode = 17,
    emrSetBkMode = 18,
    emrSetPolyFillMode = 19,
    emrSetTextAlign = 22,
    emrSetTextColor = 24,
    emrSetBkColor = 25,
    emrIntersectClipRect = 30,
    emrSaveDc = 33,
    emrRestoreDc = 34,
    emrSetWorldTransform = 35,
    emrSelectObject = 37,
    emrExtCreatePen = 95,
    emrCreatePen = 38,
    emrCreateBrush = 39,
    emrEllipse = 42,
    emrRectangle = 43,
    emrRoundRect = 44,
    emrPie = 47,
    emrChord = 46,
    emrLineTo = 54,
    emrMoveTo = 27,
    emrBeginPath = 59,
    emrEndPath = 60,
    emrFillPath = 62,
    emrStretchDiBits = 81,
    emrCreateFont = 82,
    emrTextOutA = 83,
    emrTextOutW = 84,
    emrPolygon16 = 86,
    emrPolyline16 = 87,
};

enum : quint16 {
    wmfSetWindowOrg = 0x020B,
    wmfSetWindowExt = 0x020C,
    wmfSetViewportOrg = 0x020D,
    wmfSetViewportExt = 0x020E,
    wmfOffsetViewportOrg = 0x0211,
    wmfScaleViewportExt = 0x0412,
    wmfSetMapMode = 0x0103,
    wmfCreateBrush = 0x02FC,
    wmfCreatePen = 0x02FA,
    wmfSelectObject = 0x012D,
    wmfDeleteObject = 0x01F0,
    wmfRectangle = 0x041B,
    wmfEllipse = 0x0418,
    wmfPolygon = 0x0324,
    wmfPolyline = 0x0325,
    wmfSaveDc = 0x001E,
    wmfRestoreDc = 0x0127,
    wmfStretchDib = 0x0F43,
    wmfCreateFont = 0x02FB,
    wmfTextOut = 0x0521,
    wmfExtTextOut = 0x0A32,
    wmfSetBkMode = 0x0102,
};

const QColor red(255, 0, 0), blue(0, 0, 255), green(0, 255, 0);

// A solid brush of the colour in handle 1 and the null pen, both selected.
EmfWriter &solid(EmfWriter &emf, const QColor &color)
{
    return emf.add(emrCreateBrush, { 1, 0, colorRef(color), 0 })
        .add(emrSelectObject, { 1 })
        .add(emrSelectObject, { 0x80000008 });
}

// A 96 x 48 EMF (MM_TEXT, so one unit is one pixel) of the records the function adds.
template <typename Add> QByteArray emf(Add add)
{
    EmfWriter writer = EmfWriter::ofPixels(QSize(96, 48));
    add(writer);
    return writer.bytes();
}

// A placeable WMF whose frame is 0,0 .. 96,48 at 96 units an inch, with a solid brush of the
// colour selected (object 0) and a null pen (object 1).
template <typename Add> QByteArray wmf(const QColor &color, Add add)
{
    WmfWriter writer(QRect(0, 0, 96, 48), 96);
    const quint32 ref = colorRef(color);
    writer.add(wmfCreateBrush, { 0, int(ref & 0xFFFF), int(ref >> 16), 0 })
        .add(wmfSelectObject, { 0 })
        .add(wmfCreatePen, { 5, 0, 0, 0, 0 })
        .add(wmfSelectObject, { 1 });
    add(writer);
    return writer.bytes();
}

// A plain WMF whose window of 48 x 48 units lies in a viewport of 96 x 48 pixels, with a solid
// brush of the colour selected (object 0) and a null pen (object 1).
template <typename Add> QByteArray wmfInViewport(const QColor &color, Add add)
{
    WmfWriter writer;
    const quint32 ref = colorRef(color);
    writer.add(wmfSetMapMode, { 8 })
        .add(wmfSetWindowExt, { 48, 48 })
        .add(wmfSetViewportExt, { 48, 96 })
        .add(wmfCreateBrush, { 0, int(ref & 0xFFFF), int(ref >> 16), 0 })
        .add(wmfSelectObject, { 0 })
        .add(wmfCreatePen, { 5, 0, 0, 0, 0 })
        .add(wmfSelectObject, { 1 });
    add(writer);
    return writer.bytes();
}

// Where a probe lies, as fractions of the picture's width and height, and the colour expected
// there (transparent: nothing drawn).
struct Probe
{
    QPointF at;
    QColor color;
};

bool near(const QColor &a, const QColor &b)
{
    // Nearly transparent pixels are alike whatever their colour.
    if (a.alpha() < 24 && b.alpha() < 24)
        return true;
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24
        && std::abs(a.blue() - b.blue()) < 24 && std::abs(a.alpha() - b.alpha()) < 24;
}

QString describe(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

// The number of pixels of the image inside rect (fractions) that something was drawn on.
int drawnPixels(const QImage &image, const QRectF &fractions)
{
    const QRect r(int(fractions.left() * image.width()), int(fractions.top() * image.height()),
        int(fractions.width() * image.width()), int(fractions.height() * image.height()));
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// A paint device that keeps the text drawn on it: each run's characters, its font's family and
// where it starts on the device.
class TextRecorder : public QPaintDevice
{
public:
    struct Run
    {
        QString text;
        QString family;
        QPointF at;
    };
    QList<Run> runs;

    QString text() const
    {
        QString all;
        for (const Run &run : runs)
            all += run.text;
        return all;
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 96;
        case PdmHeight:
            return 48;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmWidthMM:
            return 25;
        case PdmHeightMM:
            return 13;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder &owner)
            : QPaintEngine(AllFeatures)
            , m_owner(owner)
        { }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            m_owner.runs.append({ item.text(), item.font().family(), m_transform.map(at) });
        }
        void drawPath(const QPainterPath &) override { }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        void drawImage(
            const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
        { }
        Type type() const override { return User; }

    private:
        TextRecorder &m_owner;
        QTransform m_transform;
    };
    mutable Engine m_engine { *this };
};

// The text runs a metafile draws at its natural size.
QList<TextRecorder::Run> textRunsOf(const QByteArray &file)
{
    TextRecorder recorder;
    QPainter painter(&recorder);
    Metafile::read(file).play(painter, QRectF(0, 0, 96, 48));
    painter.end();
    return recorder.runs;
}

// An EMF drawing 8-bit text in a font of the character set, with the advances of its bytes when
// given.
QByteArray emfEightBitText(quint8 charset, const QByteArray &bytes, QList<int> advances = {})
{
    return emf([&](EmfWriter &w) {
        QByteArray font = littleEndian32({ 1, -20, 0, 0, 0, 400, qint64(charset) << 24, 0 });
        font += QByteArray(64, '\0');
        QByteArray text = bytes;
        text.append((4 - text.size() % 4) % 4, '\0');
        const qint64 advancesAt = advances.isEmpty() ? 0 : 76 + text.size();
        QByteArray record = littleEndian32(
            { 0, 0, 96, 48, 1, 0, 0, 4, 30, bytes.size(), 76, 0, 0, 0, 0, 0, advancesAt });
        record += text;
        for (int advance : advances)
            record += littleEndian32({ advance });
        w.addBytes(emrCreateFont, font)
            .add(emrSelectObject, { 1 })
            .add(emrSetTextAlign, { 24 })
            .addBytes(emrTextOutA, record);
    });
}

// A WMF font record: height, weight 400, the character set and the face's bytes.
QByteArray wmfFont(quint8 charset, const QByteArray &face = {})
{
    QByteArray font = littleEndian16({ -20, 0, 0, 0, 400 });
    font += QByteArray(3, '\0') + char(charset) + QByteArray(4, '\0');
    return font + face + '\0';
}

} // namespace

Q_DECLARE_METATYPE(QList<Probe>)

class MetafileTest : public QObject
{
    Q_OBJECT
private slots:
    void naturalSizeIsTheFrameAt96PixelsPerInch_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("natural");
        QTest::newRow("placeable, twips")
            << WmfWriter(QRect(0, 0, 2880, 1440), 1440).bytes() << QSize(192, 96);
        QTest::newRow("placeable, negative origin")
            << WmfWriter(QRect(-500, -250, 1000, 500), 1000).bytes() << QSize(96, 48);
        QTest::newRow("plain, window extent in pixels")
            << WmfWriter().add(wmfSetWindowOrg, { 0, 0 }).add(wmfSetWindowExt, { 30, 40 }).bytes()
            << QSize(40, 30);
        QTest::newRow("plain, window extent in twips")
            << WmfWriter().add(wmfSetMapMode, { 6 }).add(wmfSetWindowExt, { 720, 1440 }).bytes()
            << QSize(96, 48);
        QTest::newRow("plain, viewport twice as wide as the window")
            << WmfWriter()
                   .add(wmfSetMapMode, { 8 })
                   .add(wmfSetWindowExt, { 100, 100 })
                   .add(wmfSetViewportExt, { 100, 200 })
                   .bytes()
            << QSize(200, 100);
        QTest::newRow("plain, window in twips, viewport in pixels")
            << WmfWriter()
                   .add(wmfSetMapMode, { 8 })
                   .add(wmfSetViewportOrg, { 10, 10 })
                   .add(wmfSetViewportExt, { 48, 96 })
                   .add(wmfSetWindowExt, { 720, 1440 })
                   .bytes()
            << QSize(96, 48);
        QTest::newRow("placeable, viewport twice as wide as the window")
            << WmfWriter(QRect(0, 0, 100, 100), 96)
                   .add(wmfSetWindowExt, { 100, 100 })
                   .add(wmfSetViewportExt, { 100, 200 })
                   .bytes()
            << QSize(200, 100);
        QTest::newRow("emf, screen reference")
            << EmfWriter(QRect(0, 0, 5080, 2540)).bytes() << QSize(192, 96);
        // The frame ends on the last pixel: 372.0 x 272.0 pixels from edge to edge.
        QTest::newRow("emf, 373 x 273")
            << EmfWriter::ofPixels(QSize(373, 273)).bytes() << QSize(373, 273);
        QTest::newRow("emf, printer reference")
            << EmfWriter(QRect(100, 100, 2540, 1270), 4, QSize(4800, 6600), QSize(203, 279)).bytes()
            << QSize(96, 48);
    }
    void naturalSizeIsTheFrameAt96PixelsPerInch()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, natural);
        QCOMPARE(Metafile::read(file).naturalSize(), natural);
    }

    void refusesWhatIsNoMetafileOrHasNoSize_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        const QString damaged = QStringLiteral("The metafile header is damaged or incomplete");
        const QString noSize = QStringLiteral("The metafile gives no size for its picture");
        const QByteArray placeable = WmfWriter(QRect(0, 0, 96, 48), 96).bytes();
        const QByteArray enhanced = EmfWriter(QRect(0, 0, 2540, 1270)).bytes();
        QTest::newRow("empty") << QByteArray() << damaged;
        QTest::newRow("text") << QByteArray("not a picture at all") << damaged;
        QTest::newRow("placeable header only") << placeable.left(22) << damaged;
        QTest::newRow("wmf header cut") << placeable.left(30) << damaged;
        QTest::newRow("emf header cut") << enhanced.left(60) << damaged;
        QByteArray emfSizePastEnd = enhanced.left(88);
        qToLittleEndian<quint32>(4096, emfSizePastEnd.data() + 4);
        QTest::newRow("emf header size past the end") << emfSizePastEnd << damaged;
        QTest::newRow("plain wmf without a window") << WmfWriter().bytes() << noSize;
        QTest::newRow("zero-size frame") << EmfWriter(QRect(10, 10, 0, 0)).bytes() << noSize;
        QTest::newRow("zero units per inch") << WmfWriter(QRect(0, 0, 96, 48), 0).bytes() << noSize;
        QTest::newRow("placeable zero-size frame")
            << WmfWriter(QRect(5, 5, 0, 40), 96).bytes() << noSize;
    }
    void refusesWhatIsNoMetafileOrHasNoSize()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        try {
            Metafile::read(file);
            QFAIL("read");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), message);
        }
    }

    // A metafile past a limit is refused, saying which, before anything of its size is drawn;
    // one at the limits is read.
    void refusesWhatPassesTheLimits_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qsizetype>("megabytes");
        QTest::addColumn<qsizetype>("records");
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("message");
        const QString tooLarge = QStringLiteral(
            "Cannot read picture big.wmf: the metafile is too large (more than %1)");
        // Four records of five points each.
        WmfWriter wmfLines(QRect(0, 0, 96, 48), 96);
        EmfWriter emfLines = EmfWriter::ofPixels(QSize(96, 48));
        for (int i = 0; i < 4; ++i) {
            wmfLines.add(wmfPolyline, { 5, 0, 0, 9, 9, 20, 0, 30, 9, 40, 0 });
            emfLines.addBytes(emrPolyline16,
                littleEndian32({ 0, 0, 40, 9, 5 })
                    + littleEndian16({ 0, 0, 9, 9, 0, 20, 9, 30, 0, 40 }));
        }
        // Two polygons of six points in all.
        const QByteArray emfPolygons = emf([](EmfWriter &w) {
            w.addBytes(emrPolyPolygon16,
                littleEndian32({ 0, 0, 9, 9, 2, 6, 3, 3 })
                    + littleEndian16({ 0, 0, 9, 0, 9, 9, 1, 1, 8, 1, 8, 8 }));
        });
        // A point count far beyond the record's bytes costs no more than the points it holds.
        const QByteArray emfClaimingMore = emf([](EmfWriter &w) {
            w.addBytes(emrPolyline16,
                littleEndian32({ 0, 0, 9, 9, 1000000 }) + littleEndian16({ 0, 0, 9, 9 }));
        });
        const QByteArray padded = wmfLines.bytes() + QByteArray(1 << 20, '\0');

        QTest::newRow("wmf records") << wmfLines.bytes() << qsizetype(64) << qsizetype(3)
                                     << qint64(1000) << tooLarge.arg("3 records");
        QTest::newRow("emf records") << emfLines.bytes() << qsizetype(64) << qsizetype(3)
                                     << qint64(1000) << tooLarge.arg("3 records");
        QTest::newRow("wmf at the record limit")
            << wmfLines.bytes() << qsizetype(64) << qsizetype(4) << qint64(20) << QString();
        QTest::newRow("wmf points") << wmfLines.bytes() << qsizetype(64) << qsizetype(100)
                                    << qint64(19) << tooLarge.arg("19 points");
        QTest::newRow("emf points") << emfLines.bytes() << qsizetype(64) << qsizetype(100)
                                    << qint64(19) << tooLarge.arg("19 points");
        QTest::newRow("emf polygons' points") << emfPolygons << qsizetype(64) << qsizetype(100)
                                              << qint64(5) << tooLarge.arg("5 points");
        QTest::newRow("emf polygons at the point limit")
            << emfPolygons << qsizetype(64) << qsizetype(100) << qint64(6) << QString();
        QTest::newRow("points claimed but not held")
            << emfClaimingMore << qsizetype(64) << qsizetype(100) << qint64(2) << QString();
        QTest::newRow("bytes") << padded << qsizetype(1) << qsizetype(100) << qint64(1000)
                               << tooLarge.arg("1 MB");
    }
    void refusesWhatPassesTheLimits()
    {
        QFETCH(QByteArray, file);
        QFETCH(qsizetype, megabytes);
        QFETCH(qsizetype, records);
        QFETCH(qint64, points);
        QFETCH(QString, message);
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        try {
            readMetafile(
                buffer, QStringLiteral("big.wmf"), MetafileLimits { megabytes, records, points });
            QVERIFY2(message.isEmpty(), "read");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), message);
        }
    }

    void drawsEachRecordFamilyAtTwoSizes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<Probe>>("probes");
        const QColor none = Qt::transparent;

        QTest::newRow("emf rectangle") << emf([](EmfWriter &w) {
            solid(w, red).add(emrRectangle, { 0, 0, 48, 48 });
        }) << QList<Probe> { { { 0.25, 0.5 }, red }, { { 0.75, 0.5 }, none } };
        QTest::newRow("emf ellipse") << emf([](EmfWriter &w) {
            solid(w, blue).add(emrEllipse, { 0, 0, 96, 48 });
        }) << QList<Probe> { { { 0.5, 0.5 }, blue }, { { 0.03, 0.06 }, none } };
        QTest::newRow("emf rounded rectangle") << emf([](EmfWriter &w) {
            solid(w, blue).add(emrRoundRect, { 0, 0, 96, 48, 40, 40 });
        }) << QList<Probe> { { { 0.5, 0.5 }, blue }, { { 0.02, 0.04 }, none } };
        QTest::newRow("emf polygon") << emf([](EmfWriter &w) {
            solid(w, red).add(emrPolygon, { 0, 0, 96, 48, 3, 0, 0, 96, 0, 0, 48 });
        }) << QList<Probe> { { { 0.2, 0.2 }, red }, { { 0.8, 0.8 }, none } };
        QTest::newRow("emf polygon, 16-bit points") << emf([](EmfWriter &w) {
            solid(w, red).addBytes(emrPolygon16,
                littleEndian32({ 0, 0, 96, 48, 3 }) + littleEndian16({ 96, 48, 96, 0, 0, 48 }));
        }) << QList<Probe> { { { 0.8, 0.8 }, red }, { { 0.2, 0.2 }, none } };
        // Two nested squares: their ring alone under the alternate rule, both under winding.
        const auto nested = [](int mode) {
            return emf([mode](EmfWriter &w) {
                solid(w, green).add(emrSetPolyFillMode, { mode });
                w.addBytes(emrPolyPolygon16,
                    littleEndian32({ 0, 0, 48, 48, 2, 8, 4, 4 })
                        + littleEndian16(
                            { 0, 0, 48, 0, 48, 48, 0, 48, 12, 12, 36, 12, 36, 36, 12, 36 }));
            });
        };
        QTest::newRow("emf poly-polygon, alternate")
            << nested(1) << QList<Probe> { { { 0.05, 0.1 }, green }, { { 0.25, 0.5 }, none } };
        QTest::newRow("emf poly-polygon, winding")
            << nested(2) << QList<Probe> { { { 0.05, 0.1 }, green }, { { 0.25, 0.5 }, green } };
        QTest::newRow("emf thick pen polyline") << emf([](EmfWriter &w) {
            w.add(emrCreatePen, { 1, 0, 12, 0, colorRef(blue) })
                .add(emrSelectObject, { 1 })
                .add(emrPolyline, { 0, 0, 96, 48, 2, 0, 24, 96, 24 });
        }) << QList<Probe> { { { 0.5, 0.5 }, blue }, { { 0.5, 0.1 }, none } };
        // A geometric pen 8 units wide with flat ends, in dashes and gaps of its own lengths; the
        // gaps show what lies below, as the background is transparent.
        const auto userStyled = [](std::initializer_list<qint64> lengths) {
            return emf([=](EmfWriter &w) {
                QByteArray pen = littleEndian32({ 2, 0, 0, 0, 0, 0x10000 | 0x200 | 7, 8, 0,
                    colorRef(blue), 0, qint64(lengths.size()) });
                pen += littleEndian32(lengths);
                w.addBytes(emrExtCreatePen, pen)
                    .add(emrSelectObject, { 2 })
                    .add(emrSetBkMode, { 1 })
                    .add(emrPolyline, { 0, 0, 96, 48, 2, 0, 24, 96, 24 });
            });
        };
        QTest::newRow("emf user-styled pen")
            << userStyled({ 24, 24 })
            << QList<Probe> { { { 0.125, 0.5 }, blue }, { { 0.375, 0.5 }, none },
                   { { 0.625, 0.5 }, blue }, { { 0.875, 0.5 }, none } };
        // An odd number of lengths: on the second round the dashes are gaps.
        QTest::newRow("emf user-styled pen, three lengths")
            << userStyled({ 16, 8, 8 })
            << QList<Probe> { { { 0.1, 0.5 }, blue }, { { 0.21, 0.5 }, none },
                   { { 0.29, 0.5 }, blue }, { { 0.42, 0.5 }, none } };
        QTest::newRow("emf line to") << emf([](EmfWriter &w) {
            w.add(emrCreatePen, { 1, 0, 16, 0, colorRef(red) })
                .add(emrSelectObject, { 1 })
                .add(emrMoveTo, { 48, 0 })
                .add(emrLineTo, { 48, 48 });
        }) << QList<Probe> { { { 0.5, 0.5 }, red }, { { 0.2, 0.5 }, none } };
        QTest::newRow("emf pie") << emf([](EmfWriter &w) {
            // The quarter from the top radial counter-clockwise to the left one.
            solid(w, red).add(emrPie, { 0, 0, 96, 48, 48, 0, 0, 24 });
        })
                                 << QList<Probe> { { { 0.3, 0.3 }, red }, { { 0.7, 0.3 }, none },
                                        { { 0.3, 0.7 }, none } };
        QTest::newRow("emf chord") << emf([](EmfWriter &w) {
            // The half above the line from the right to the left end.
            solid(w, red).add(emrChord, { 0, 0, 96, 48, 96, 24, 0, 24 });
        }) << QList<Probe> { { { 0.5, 0.2 }, red }, { { 0.5, 0.8 }, none } };
        QTest::newRow("emf anisotropic window and viewport") << emf([](EmfWriter &w) {
            solid(w, red)
                .add(emrSetMapMode, { 8 })
                .add(emrSetWindowOrg, { 100, 100 })
                .add(emrSetWindowExt, { 10, 10 })
                .add(emrSetViewportExt, { 96, 48 })
                .add(emrRectangle, { 105, 100, 110, 110 });
        }) << QList<Probe> { { { 0.75, 0.5 }, red }, { { 0.25, 0.5 }, none } };
        QTest::newRow("emf metric mapping turns y up") << emf([](EmfWriter &w) {
            // One unit is 0.1 mm: 254 units an inch, y counting upwards from the top edge.
            solid(w, red).add(emrSetMapMode, { 2 }).add(emrRectangle, { 0, -64, 254, -127 });
        }) << QList<Probe> { { { 0.5, 0.75 }, red }, { { 0.5, 0.25 }, none } };
        QTest::newRow("emf world transform") << emf([](EmfWriter &w) {
            solid(w, red)
                .add(emrSetWorldTransform, { floatBits(2), 0, 0, floatBits(1), floatBits(48), 0 })
                .add(emrRectangle, { 0, 0, 24, 48 });
        }) << QList<Probe> { { { 0.25, 0.5 }, none }, { { 0.75, 0.5 }, red } };
        QTest::newRow("emf save and restore") << emf([](EmfWriter &w) {
            solid(w, red)
                .add(emrSaveDc, {})
                .add(emrCreateBrush, { 2, 0, colorRef(blue), 0 })
                .add(emrSelectObject, { 2 })
                .add(emrIntersectClipRect, { 0, 0, 10, 10 })
                .add(emrRestoreDc, { -1 })
                .add(emrRectangle, { 0, 0, 96, 48 });
        }) << QList<Probe> { { { 0.5, 0.5 }, red } };
        QTest::newRow("emf clip rectangle") << emf([](EmfWriter &w) {
            solid(w, red)
                .add(emrIntersectClipRect, { 0, 0, 48, 48 })
                .add(emrRectangle, { 0, 0, 96, 48 });
        }) << QList<Probe> { { { 0.25, 0.5 }, red }, { { 0.75, 0.5 }, none } };
        QTest::newRow("emf path filled") << emf([](EmfWriter &w) {
            solid(w, blue)
                .add(emrBeginPath, {})
                .add(emrPolygon, { 0, 0, 96, 48, 4, 48, 0, 96, 0, 96, 48, 48, 48 })
                .add(emrEndPath, {})
                .add(emrFillPath, { 0, 0, 96, 48 });
        }) << QList<Probe> { { { 0.75, 0.5 }, blue }, { { 0.25, 0.5 }, none } };
        QTest::newRow("emf hatched brush on an opaque background") << emf([](EmfWriter &w) {
            w.add(emrCreateBrush, { 1, 2, colorRef(red), 4 })
                .add(emrSelectObject, { 1 })
                .add(emrSelectObject, { 0x80000008 })
                .add(emrSetBkColor, { colorRef(green) })
                .add(emrRectangle, { 0, 0, 48, 48 });
        }) << QList<Probe> { { { 0.75, 0.5 }, none } };
        QTest::newRow("emf stretched bitmap") << emf([](EmfWriter &w) {
            const QByteArray dib = oneColorDib(QSize(2, 2), green);
            w.addBytes(emrStretchDiBits,
                littleEndian32(
                    { 0, 0, 96, 48, 48, 0, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0x00CC0020, 48, 48 })
                    + dib);
        }) << QList<Probe> { { { 0.75, 0.5 }, green }, { { 0.25, 0.5 }, none } };
        const auto pen = [](EmfWriter &w, const QColor &color, int width) -> EmfWriter & {
            return w.add(emrCreatePen, { 2, 0, width, 0, colorRef(color) })
                .add(emrSelectObject, { 2 });
        };
        QTest::newRow("emf arc") << emf([&](EmfWriter &w) {
            // The upper half, from the right end counter-clockwise to the left one; not filled.
            solid(w, red);
            pen(w, blue, 8).add(45, { 0, 0, 96, 48, 96, 24, 0, 24 });
        })
                                 << QList<Probe> { { { 0.5, 0.04 }, blue }, { { 0.5, 0.96 }, none },
                                        { { 0.5, 0.5 }, none } };
        QTest::newRow("emf bezier") << emf([&](EmfWriter &w) {
            pen(w, red, 10)
                .addBytes(85,
                    littleEndian32({ 0, 0, 96, 48, 4 })
                        + littleEndian16({ 0, 24, 32, 24, 64, 24, 96, 24 }));
        }) << QList<Probe> { { { 0.5, 0.5 }, red }, { { 0.5, 0.1 }, none } };
        QTest::newRow("emf stroked path") << emf([&](EmfWriter &w) {
            pen(w, blue, 10)
                .add(emrBeginPath, {})
                .add(emrMoveTo, { 0, 24 })
                .add(emrLineTo, { 96, 24 })
                .add(emrEndPath, {})
                .add(64, { 0, 0, 96, 48 });
        }) << QList<Probe> { { { 0.5, 0.5 }, blue }, { { 0.5, 0.1 }, none } };
        const QByteArray leftHalfRegion
            = littleEndian32({ 32, 1, 1, 16, 0, 0, 48, 48 }) + littleEndian32({ 0, 0, 48, 48 });
        QTest::newRow("emf clip region") << emf([&](EmfWriter &w) {
            solid(w, red)
                .addBytes(75, littleEndian32({ 48, 5 }) + leftHalfRegion)
                .add(emrRectangle, { 0, 0, 96, 48 });
        }) << QList<Probe> { { { 0.25, 0.5 }, red }, { { 0.75, 0.5 }, none } };
        QTest::newRow("emf filled region") << emf([&](EmfWriter &w) {
            solid(w, blue).add(emrCreateBrush, { 3, 0, colorRef(green), 0 });
            w.addBytes(71, littleEndian32({ 0, 0, 48, 48, 48, 3 }) + leftHalfRegion);
        }) << QList<Probe> { { { 0.25, 0.5 }, green }, { { 0.75, 0.5 }, none } };
        QTest::newRow("emf brush blit without a bitmap") << emf([&](EmfWriter &w) {
            solid(w, red).add(76,
                { 0, 0, 96, 48, 48, 0, 48, 48, 0x00F00021, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                    0 });
        }) << QList<Probe> { { { 0.75, 0.5 }, red }, { { 0.25, 0.5 }, none } };
        QTest::newRow("emf bitmap set to the device") << emf([&](EmfWriter &w) {
            w.addBytes(80,
                littleEndian32(
                    { 0, 0, 96, 48, 48, 0, 0, 0, 48, 48, 76, 40, 116, 48 * 144, 0, 0, 48 })
                    + oneColorDib(QSize(48, 48), green));
        }) << QList<Probe> { { { 0.75, 0.5 }, green }, { { 0.25, 0.5 }, none } };
        // A 1 x 2 bitmap, red above blue, blitted over the right half.
        const auto blit = [](quint32 type, quint32 special) {
            return emf([=](EmfWriter &w) {
                const QByteArray dib = littleEndian32({ 40, 1, 2 }) + littleEndian16({ 1, 24 })
                    + littleEndian32({ 0, 8, 0, 0, 0, 0 })
                    + littleEndian32({ 0x0000FF, 0xFF0000 }); // bottom row first
                w.addBytes(type,
                    littleEndian32({ 0, 0, 96, 48, 48, 0, 48, 48, special, 0, 0, 0, 0, 0, 0, 0, 0,
                        0, 0, 108, 40, 148, 8, 1, 2 })
                        + dib);
            });
        };
        QTest::newRow("emf transparent blit") << blit(116,
            colorRef(red)) << QList<Probe> { { { 0.75, 0.75 }, blue }, { { 0.75, 0.25 }, none } };
        QTest::newRow("emf alpha blend")
            << blit(114, 0x00800000)
            << QList<Probe> { { { 0.75, 0.75 }, QColor(0, 0, 255, 128) },
                   { { 0.75, 0.25 }, QColor(255, 0, 0, 128) }, { { 0.25, 0.5 }, none } };
        QTest::newRow("emf stretch blit") << blit(
            77, 0x00CC0020) << QList<Probe> { { { 0.75, 0.75 }, blue }, { { 0.75, 0.25 }, red } };

        QTest::newRow("wmf rectangle") << wmf(red, [](WmfWriter &w) {
            w.add(wmfRectangle, { 48, 96, 0, 48 });
        }) << QList<Probe> { { { 0.75, 0.5 }, red }, { { 0.25, 0.5 }, none } };
        QTest::newRow("wmf window of its own") << wmf(blue, [](WmfWriter &w) {
            w.add(wmfSetWindowOrg, { -10, -10 })
                .add(wmfSetWindowExt, { 20, 20 })
                .add(wmfEllipse, { 10, 0, -10, -10 });
        }) << QList<Probe> { { { 0.25, 0.5 }, blue }, { { 0.75, 0.5 }, none } };
        QTest::newRow("wmf viewport of its own")
            << wmfInViewport(blue,
                   [](WmfWriter &w) {
                       w.add(wmfEllipse, { 48, 48, 0, 0 });
                   })
            << QList<Probe> { { { 0.5, 0.5 }, blue }, { { 0.9, 0.5 }, blue },
                   { { 0.03, 0.06 }, none } };
        QTest::newRow("wmf viewport origin set") << wmfInViewport(red, [](WmfWriter &w) {
            w.add(wmfSetViewportOrg, { 24, 48 }).add(wmfRectangle, { 24, 24, 0, 0 });
        }) << QList<Probe> { { { 0.75, 0.75 }, red }, { { 0.25, 0.25 }, none } };
        QTest::newRow("wmf viewport origin offset") << wmfInViewport(red, [](WmfWriter &w) {
            w.add(wmfOffsetViewportOrg, { 24, 48 }).add(wmfRectangle, { 24, 24, 0, 0 });
        }) << QList<Probe> { { { 0.75, 0.75 }, red }, { { 0.25, 0.25 }, none } };
        QTest::newRow("wmf viewport extent scaled") << wmfInViewport(red, [](WmfWriter &w) {
            w.add(wmfScaleViewportExt, { 2, 1, 2, 1 }).add(wmfRectangle, { 48, 48, 0, 0 });
        }) << QList<Probe> { { { 0.25, 0.25 }, red }, { { 0.75, 0.75 }, none } };
        QTest::newRow("wmf polygon") << wmf(green, [](WmfWriter &w) {
            w.add(wmfPolygon, { 3, 0, 0, 96, 0, 0, 48 });
        }) << QList<Probe> { { { 0.2, 0.2 }, green }, { { 0.8, 0.8 }, none } };
        QTest::newRow("wmf save and restore") << wmf(red, [](WmfWriter &w) {
            w.add(wmfSaveDc, {})
                .add(wmfCreateBrush, { 0, 0, 0xFF, 0 })
                .add(wmfSelectObject, { 2 })
                .add(wmfRestoreDc, { -1 })
                .add(wmfDeleteObject, { 2 })
                .add(wmfRectangle, { 48, 96, 0, 0 });
        }) << QList<Probe> { { { 0.5, 0.5 }, red } };
        // A region of one scan over the left half, in object 2.
        const auto wmfRegion = [](quint16 use, std::initializer_list<int> useWords, bool fill) {
            return wmf(red, [=](WmfWriter &w) {
                w.add(0x06FF, { 0, 6, 0, 0, 34, 1, 2, 0, 0, 48, 48, 2, 0, 48, 0, 48, 2 })
                    .add(use, useWords);
                if (fill)
                    w.add(wmfRectangle, { 48, 96, 0, 0 });
            });
        };
        QTest::newRow("wmf clip region") << wmfRegion(0x012C, { 2 },
            true) << QList<Probe> { { { 0.25, 0.5 }, red }, { { 0.75, 0.5 }, none } };
        QTest::newRow("wmf region selected as an object") << wmfRegion(wmfSelectObject, { 2 },
            true) << QList<Probe> { { { 0.25, 0.5 }, red }, { { 0.75, 0.5 }, none } };
        QTest::newRow("wmf painted region") << wmfRegion(0x012B, { 2 },
            false) << QList<Probe> { { { 0.25, 0.5 }, red }, { { 0.75, 0.5 }, none } };
        QTest::newRow("wmf stretched bitmap") << wmf(red, [](WmfWriter &w) {
            w.addBytes(wmfStretchDib,
                littleEndian32({ 0x00CC0020 }) + littleEndian16({ 0, 2, 2, 0, 0, 48, 48, 0, 0 })
                    + oneColorDib(QSize(2, 2), blue));
        }) << QList<Probe> { { { 0.25, 0.5 }, blue }, { { 0.75, 0.5 }, none } };
    }
    void drawsEachRecordFamilyAtTwoSizes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<Probe>, probes);
        const Metafile metafile = Metafile::read(file);
        QCOMPARE(metafile.naturalSize(), QSize(96, 48));
        for (const QSize &size : { QSize(96, 48), QSize(40, 20), QSize(384, 192) }) {
            const QImage image = metafile.render(size);
            QCOMPARE(image.size(), size);
            for (const Probe &probe : probes) {
                const QPoint at(
                    int(probe.at.x() * size.width()), int(probe.at.y() * size.height()));
                const QColor seen = image.pixelColor(at);
                QVERIFY2(near(seen, probe.color),
                    qPrintable(QStringLiteral("at %1,%2 of %3x%4: %5, expected %6")
                                   .arg(at.x())
                                   .arg(at.y())
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(describe(seen), describe(probe.color))));
            }
        }
    }

    void hatchedBrushShowsBothColours()
    {
        const QImage image = Metafile::read(emf([](EmfWriter &w) {
            w.add(emrCreateBrush, { 1, 2, colorRef(red), 5 })
                .add(emrSelectObject, { 1 })
                .add(emrSelectObject, { 0x80000008 })
                .add(emrSetBkColor, { colorRef(green) })
                .add(emrRectangle, { 0, 0, 96, 48 });
        })).render(QSize(96, 48));
        int reds = 0, greens = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 50; ++x) {
                reds += near(image.pixelColor(x, y), red);
                greens += near(image.pixelColor(x, y), green);
            }
        QVERIFY(reds > 20);
        QVERIFY(greens > 20);
    }

    void textIsDrawnWhereItsAlignmentPutsIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QRectF>("inside");
        QTest::addColumn<QRectF>("outside");
        const auto emfText = [](quint32 align, int x, int y, int escapement = 0) {
            return emf([=](EmfWriter &w) {
                QByteArray font = littleEndian32({ 1, quint32(-20), 0, escapement, 0, 700, 0, 0 });
                font += QByteArray(64, '\0');
                const QString text = QStringLiteral("WW");
                QByteArray record = littleEndian32(
                    { 0, 0, 96, 48, 1, 0, 0, x, y, text.size(), 76, 0, 0, 0, 0, 0, 0 });
                record += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
                w.addBytes(emrCreateFont, font)
                    .add(emrSelectObject, { 1 })
                    .add(emrSetBkMode, { 1 })
                    .add(emrSetTextColor, { colorRef(blue) })
                    .add(emrSetTextAlign, { align })
                    .addBytes(emrTextOutW, record);
            });
        };
        QTest::newRow("emf, left top")
            << emfText(0, 4, 4) << QRectF(0, 0, 0.5, 0.6) << QRectF(0.6, 0, 0.4, 1);
        QTest::newRow("emf, right baseline")
            << emfText(2 | 24, 92, 40) << QRectF(0.5, 0.2, 0.5, 0.65) << QRectF(0, 0, 0.4, 1);
        // Turned a quarter counter-clockwise: the letters run upwards from the reference point.
        QTest::newRow("emf, escapement")
            << emfText(24, 48, 46, 900) << QRectF(0.25, 0.05, 0.35, 0.95)
            << QRectF(0.65, 0, 0.35, 1);
        const auto wmfText = [](int height) {
            return wmf(red, [=](WmfWriter &w) {
                QByteArray font = littleEndian16({ height, 0, 0, 0, 400 }) + QByteArray(8, '\0');
                w.addBytes(wmfCreateFont, font)
                    .add(wmfSelectObject, { 2 })
                    .add(wmfSetBkMode, { 1 })
                    .addBytes(wmfTextOut,
                        littleEndian16({ 3 }) + QByteArray("WWW\0", 4)
                            + littleEndian16({ 26, 50 }));
            });
        };
        QTest::newRow("wmf, character height")
            << wmfText(-18) << QRectF(0.5, 0.5, 0.5, 0.5) << QRectF(0, 0, 0.45, 1);
        QTest::newRow("wmf, cell height")
            << wmfText(22) << QRectF(0.5, 0.5, 0.5, 0.5) << QRectF(0, 0, 0.45, 1);
    }
    void textIsDrawnWhereItsAlignmentPutsIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(QRectF, inside);
        QFETCH(QRectF, outside);
        const Metafile metafile = Metafile::read(file);
        for (const QSize &size : { QSize(96, 48), QSize(288, 144) }) {
            const QImage image = metafile.render(size);
            QVERIFY(drawnPixels(image, inside) > 20);
            QCOMPARE(drawnPixels(image, outside), 0);
        }
    }

    // 8-bit text is read in the code page of its font's character set; the advances of a
    // character's bytes move the next character as one.
    void eightBitTextIsReadInTheFontsCharacterSet_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("step"); // between the characters, when the bytes give theirs
        const auto wmfText = [](quint8 charset, const QByteArray &bytes, bool extended) {
            return wmf(red, [=](WmfWriter &w) {
                QByteArray text = bytes;
                if (text.size() % 2)
                    text.append('\0');
                w.addBytes(wmfCreateFont, wmfFont(charset)).add(wmfSelectObject, { 2 });
                if (extended) {
                    QByteArray advances;
                    for (qsizetype i = 0; i < bytes.size(); ++i)
                        advances += littleEndian16({ 10 });
                    w.addBytes(wmfExtTextOut,
                        littleEndian16({ 30, 4, int(bytes.size()), 0 }) + text + advances);
                } else {
                    w.addBytes(wmfTextOut,
                        littleEndian16({ int(bytes.size()) }) + text + littleEndian16({ 30, 4 }));
                }
            });
        };
        QTest::newRow("emf, ANSI: Windows-1252")
            << emfEightBitText(0, "\x80 \x96 \x93\x94\x85") << QStringLiteral("€ – “”…") << 0.0;
        QTest::newRow("emf, Cyrillic, with advances") << emfEightBitText(204, "\xcf\xf0\xe8",
            { 10, 10, 10 }) << QStringLiteral("При") << 10.0;
        QTest::newRow("emf, Shift JIS, two bytes a character")
            << emfEightBitText(128, "\x82\xa0\x93\xfa", { 6, 6, 6, 6 }) << QStringLiteral("あ日")
            << 12.0;
        QTest::newRow("emf, Thai")
            << emfEightBitText(222, "\xa1\xb9") << QStringLiteral("กน") << 0.0;
        QTest::newRow("wmf, Greek")
            << wmfText(161, "\xe1\xe2\xe3", false) << QStringLiteral("αβγ") << 0.0;
        QTest::newRow("wmf, East European, with advances")
            << wmfText(238, "\x8a\x9e\xb9", true) << QStringLiteral("Šžą") << 10.0;
        QTest::newRow("wmf, Turkish")
            << wmfText(162, "\xd0\xfe", false) << QStringLiteral("Ğş") << 0.0;
        QTest::newRow("wmf, Hebrew")
            << wmfText(177, "\xf9\xec", false) << QStringLiteral("של") << 0.0;
        QTest::newRow("wmf, Arabic") << wmfText(178, "\xc8", false) << QStringLiteral("ب") << 0.0;
        QTest::newRow("wmf, Baltic, with advances")
            << wmfText(186, "\xe0\xfb", true) << QStringLiteral("ąū") << 10.0;
        QTest::newRow("wmf, GB 2312, with advances")
            << wmfText(134, "\xd6\xd0\xce\xc4", true) << QStringLiteral("中文") << 20.0;
        QTest::newRow("wmf, Big5")
            << wmfText(136, "\xa4\xa4", false) << QStringLiteral("中") << 0.0;
        QTest::newRow("wmf, Hangul")
            << wmfText(129, "\xc7\xd1", false) << QStringLiteral("한") << 0.0;
        // Symbol fonts are indexed by the bytes themselves.
        QTest::newRow("wmf, symbol")
            << wmfText(2, "a\xb4", false) << QStringLiteral("a\u00b4") << 0.0;
    }
    void eightBitTextIsReadInTheFontsCharacterSet()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QFETCH(double, step);
        const QList<TextRecorder::Run> runs = textRunsOf(file);
        QString drawn;
        for (const TextRecorder::Run &run : runs)
            drawn += run.text;
        QCOMPARE(drawn, text);
        if (step > 0) {
            QCOMPARE(runs.size(), text.size());
            for (qsizetype i = 1; i < runs.size(); ++i)
                QVERIFY2(std::abs(runs[i].at.x() - runs[i - 1].at.x() - step) < 0.1,
                    qPrintable(QStringLiteral("character %1 starts %2 after the one before")
                                   .arg(i)
                                   .arg(runs[i].at.x() - runs[i - 1].at.x())));
        }
    }

    void wmfFaceNameIsReadInItsCharacterSet()
    {
        const QByteArray file = wmf(red, [](WmfWriter &w) {
            w.addBytes(wmfCreateFont, wmfFont(128, "\x82\x6c\x82\x72 \x96\xbe\x92\xa9"))
                .add(wmfSelectObject, { 2 })
                .addBytes(wmfTextOut,
                    littleEndian16({ 1 }) + QByteArray("A\0", 2) + littleEndian16({ 30, 4 }));
        });
        const QList<TextRecorder::Run> runs = textRunsOf(file);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs[0].family, QStringLiteral("ＭＳ 明朝"));
    }

    // Damage after a valid start leaves what came before it drawn, and nothing more is tried
    // than the file holds.
    void damagedRecordsGiveAPartialPicture_data()
    {
        QTest::addColumn<QByteArray>("file");
        const auto redHalfThen = [](auto damage) {
            EmfWriter writer = EmfWriter::ofPixels(QSize(96, 48));
            solid(writer, red).add(emrRectangle, { 0, 0, 48, 48 });
            QByteArray bytes = writer.bytes();
            bytes.chop(20); // the end record
            damage(bytes);
            return bytes;
        };
        QTest::newRow("record size past the end") << redHalfThen([](QByteArray &b) {
            b += littleEndian32({ emrRectangle, 4000, 48, 0, 96, 48 });
        });
        QTest::newRow("record size zero") << redHalfThen([](QByteArray &b) {
            b += littleEndian32({ emrRectangle, 0, 48, 0, 96, 48 });
        });
        QTest::newRow("record shorter than its fields") << redHalfThen([](QByteArray &b) {
            b += littleEndian32({ emrRectangle, 12, 48 });
        });
        QTest::newRow("polygon claiming 2^31 points") << redHalfThen([](QByteArray &b) {
            b += littleEndian32({ emrPolygon, 44, 0, 0, 96, 48, 0x80000000, 48, 0, 96, 0 });
        });
        QTest::newRow("poly-polygon counts past the points") << redHalfThen([](QByteArray &b) {
            b += littleEndian32(
                { emrPolyPolygon16, 44, 0, 0, 96, 48, 0x40000000, 0x7FFFFFFF, 0xFFFFFFFF, 3 });
        });
        QTest::newRow("object indices out of range") << redHalfThen([](QByteArray &b) {
            b += littleEndian32({ emrCreateBrush, 24, 0x7FFFFFFF, 0, 0, 0 });
            b += littleEndian32({ emrSelectObject, 12, 0x7FFFFFFF });
            b += littleEndian32({ emrSelectObject, 12, 0x80001000 });
            b += littleEndian32({ 40, 12, 0xFFFFFFFF });
        });
        QTest::newRow("bitmap claiming more pixels than it holds")
            << redHalfThen([](QByteArray &b) {
                   QByteArray dib = littleEndian32({ 40, 30000, 30000 }) + littleEndian16({ 1, 24 })
                       + littleEndian32({ 0, 0, 0, 0, 0, 0 }) + QByteArray(12, '\xff');
                   b += littleEndian32({ emrStretchDiBits, 80 + quint32(dib.size()), 0, 0, 96, 48,
                            48, 0, 0, 0, 30000, 30000, 80, 40, 120, 12, 0, 0x00CC0020, 48, 48 })
                       + dib;
               });
        QTest::newRow("10^6 saves, then 10^6 restores") << redHalfThen([](QByteArray &b) {
            const QByteArray saveDc = littleEndian32({ emrSaveDc, 8 });
            const QByteArray restoreDc = littleEndian32({ emrRestoreDc, 12, quint32(-1) });
            b += saveDc.repeated(1000000) + restoreDc.repeated(1000000);
        });
        QTest::newRow("10^9-unit extent") << redHalfThen([](QByteArray &b) {
            b += littleEndian32({ emrSetMapMode, 12, 8 });
            b += littleEndian32({ emrSetWindowExt, 16, 1000000000, 1000000000 });
            b += littleEndian32({ emrSetViewportExt, 16, 1, 1 });
            b += littleEndian32({ emrEllipse, 24, 0, 0, 1000000000, 1000000000 });
            b += littleEndian32({ emrSetWindowExt, 16, 1, 1 });
            b += littleEndian32({ emrSetViewportExt, 16, 1000000000, 1000000000 });
            b += littleEndian32({ emrEllipse, 24, 0, 0, 1000000000, 1000000000 });
        });
        QTest::newRow("world transform of infinities") << redHalfThen([](QByteArray &b) {
            const qint64 inf = floatBits(std::numeric_limits<float>::infinity());
            b += littleEndian32({ emrSetWorldTransform, 32, inf, 0, 0, inf, 0, 0 });
            b += littleEndian32({ emrRectangle, 24, 0, 0, 96, 48 });
        });
        QTest::newRow("random bytes") << redHalfThen([](QByteArray &b) {
            quint32 x = 12345;
            for (int i = 0; i < 4000; ++i) {
                x = x * 1103515245 + 12345;
                b.append(char(x >> 16));
            }
        });
    }
    void damagedRecordsGiveAPartialPicture()
    {
        QFETCH(QByteArray, file);
        const Metafile metafile = Metafile::read(file);
        const QImage image = metafile.render(QSize(96, 48));
        QVERIFY(near(image.pixelColor(24, 24), red));
    }

    void wmfDamageAfterAValidStart_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("record size past the end")
            << littleEndian16({ 4000, 0, wmfRectangle, 1, 2, 3, 4 });
        QTest::newRow("record size below its own fields") << littleEndian16({ 1, 0, wmfRectangle });
        QTest::newRow("polygon claiming 32767 points")
            << littleEndian16({ 5, 0, wmfPolygon, 32767, 0 });
        QTest::newRow("negative point count") << littleEndian16({ 5, 0, wmfPolygon, -3, 0 });
        QTest::newRow("select and delete out of range")
            << littleEndian16({ 4, 0, wmfSelectObject, 60000, 4, 0, wmfDeleteObject, 9 });
        QTest::newRow("region claiming 32767 scans")
            << littleEndian16({ 14, 0, 0x06FF, 0, 6, 0, 0, 34, 32767, 2, 0, 0, 48, 48 })
                + littleEndian16({ 4, 0, 0x012C, 2 });
        QTest::newRow("restore further than saved")
            << littleEndian16({ 4, 0, wmfRestoreDc, -30000 });
        QTest::newRow("text longer than its record")
            << littleEndian16({ 6, 0, wmfTextOut, 30000, 1, 1 });
    }
    void wmfDamageAfterAValidStart()
    {
        QFETCH(QByteArray, tail);
        QByteArray file = wmf(red, [](WmfWriter &w) { w.add(wmfRectangle, { 48, 48, 0, 0 }); });
        file.chop(6); // the end record
        file += tail;
        const QImage image = Metafile::read(file).render(QSize(96, 48));
        QVERIFY(near(image.pixelColor(24, 24), red));
    }

    // Drawn into a target given in the painter's coordinates, under the painter's transform.
    void playsIntoAnyTargetOfAPainter_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("emf") << emf([](EmfWriter &w) {
            solid(w, red).add(emrRectangle, { 0, 0, 48, 48 });
        });
        QTest::newRow("wmf") << wmf(red, [](WmfWriter &w) {
            w.add(wmfRectangle, { 48, 48, 0, 0 });
        });
    }
    void playsIntoAnyTargetOfAPainter()
    {
        QFETCH(QByteArray, file);
        const Metafile metafile = Metafile::read(file);
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(40, 20);
        metafile.play(painter, QRectF(60, 30, 96, 48));
        painter.end();
        QVERIFY(near(image.pixelColor(120, 70), red));
        QVERIFY(near(image.pixelColor(170, 70), Qt::white));
        QVERIFY(near(image.pixelColor(90, 45), Qt::white));
    }

    // The painter's own clip holds, and the records' clip only narrows it.
    void playsWithinThePaintersClip()
    {
        const Metafile metafile = Metafile::read(emf([](EmfWriter &w) {
            solid(w, red)
                .add(emrIntersectClipRect, { 0, 0, 72, 48 })
                .add(emrRectangle, { 0, 0, 96, 48 });
        }));
        QImage image(96, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setClipRect(24, 0, 96, 48);
        metafile.play(painter, QRectF(0, 0, 96, 48));
        painter.end();
        QVERIFY(near(image.pixelColor(12, 24), Qt::white));
        QVERIFY(near(image.pixelColor(48, 24), red));
        QVERIFY(near(image.pixelColor(84, 24), Qt::white));
    }
};

QTEST_MAIN(MetafileTest)
#include "test_metafile.moc"
