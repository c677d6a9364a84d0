#include <functional>
#include <memory>
#include <vector>

#include <QTest>

#include "support/counting_region.h"
#include "viewer/regions/external_region.h"
#include "viewer/regions/picture_shape.h"

using namespace lumipane;
using lumipane::test::CountingRegion;

namespace {

// Stands for the window's form region: keeps the head of the chain and records what it is told.
class RecordingFormRegion : public RegionListener
{
public:
    explicit RecordingFormRegion(RegionHost &host)
        : m_host(host)
    {
        m_host.join(*this);
    }
    ~RecordingFormRegion() { m_host.leave(*this); }
    void setFirstExternal(ExternalRegion *first) override { m_first = first; }
    ExternalRegion *firstExternal() const override { return m_first; }
    void externalChanged(ExternalRegion &region) override { events << "changed " + region.name(); }
    void externalRenamed(ExternalRegion &region) override
    {
        events << "renamed " + region.oldName() + " to " + region.name();
    }
    QStringList events;

private:
    RegionHost &m_host;
    ExternalRegion *m_first = nullptr;
};

// The union of one rectangle per run, built the slow, plain way.
QRegion unionOfRuns(const QImage &picture, QRgb transparent, bool inverted, int *runCount = nullptr)
{
    QRegion shape;
    int runs = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width();) {
            auto belongs = [&](int at) {
                return ((picture.pixel(at, y) & RGB_MASK) == (transparent & RGB_MASK)) == inverted;
            };
            if (!belongs(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && belongs(x))
                ++x;
            shape += QRect(start, y, x - start, 1);
            ++runs;
        }
    }
    if (runCount)
        *runCount = runs;
    return shape;
}

// A picture with runs of every kind: scattered pixels, rows that repeat the row above, empty
// rows, runs at both edges.
QImage patternPicture()
{
    QImage picture(37, 23, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y) {
        if (y == 5 || y == 6)
            continue;
        const int band = y >= 10 && y < 15 ? 10 : y; // five rows alike
        for (int x = 0; x < picture.width(); ++x) {
            if ((x * 7 + band * 3) % 5 < 2 || x == 0 || x == 36)
                picture.setPixel(x, y, qRgb(20, 40, 60 + x));
        }
    }
    return picture;
}

// Regions compare rectangle by rectangle; two that cover the same pixels may still be cut up
// differently.
bool sameArea(const QRegion &a, const QRegion &b)
{
    return a.xored(b).isEmpty();
}

QString chainOf(ExternalRegion *first)
{
    QStringList names;
    for (ExternalRegion *r = first; r; r = r->next())
        names << r->name() + (r->isFirst() ? "*" : "");
    return names.join(' ');
}

} // namespace

Q_DECLARE_METATYPE(RegionAlignment)
using PictureChange = std::function<void(PictureRegion &)>;
Q_DECLARE_METATYPE(PictureChange)

class TestExternalRegions : public QObject
{
    Q_OBJECT

private slots:
    void chainKeepsJoiningOrder();
    void formRegionJoiningLaterFindsTheHead();
    void leaving_data();
    void leaving();
    void shapeIsKeptWhileOwned();
    void shapeComputedEachTimeWhenNotOwned();
    void changesAreTold_data();
    void changesAreTold();
    void renameIsToldWithTheOldName();
    void sourceSize_data();
    void sourceSize();
    void shapeIsTheUnionOfRuns_data();
    void shapeIsTheUnionOfRuns();
    void invertedIsTheExactComplement();
    void pictureOfTheTransparentColour();
    void emptyPictureHasNoShape();
};

void TestExternalRegions::chainKeepsJoiningOrder()
{
    RegionHost host;
    RecordingFormRegion form(host);
    CountingRegion a(host, "A");
    QCOMPARE(form.firstExternal(), &a);
    CountingRegion b(host, "B");
    CountingRegion c(host, "C");
    QCOMPARE(form.firstExternal(), &a);
    QCOMPARE(chainOf(form.firstExternal()), QString("A* B C"));
}

void TestExternalRegions::formRegionJoiningLaterFindsTheHead()
{
    RegionHost host;
    CountingRegion a(host, "A");
    CountingRegion b(host, "B");
    RecordingFormRegion form(host);
    QCOMPARE(form.firstExternal(), &a);
    QCOMPARE(chainOf(form.firstExternal()), QString("A* B"));
}

void TestExternalRegions::leaving_data()
{
    QTest::addColumn<int>("leaving");
    QTest::addColumn<QString>("chain");

    QTest::newRow("the head of three") << 0 << "B* C";
    QTest::newRow("the middle") << 1 << "A* C";
    QTest::newRow("the last") << 2 << "A* B";
}

void TestExternalRegions::leaving()
{
    QFETCH(int, leaving);
    QFETCH(QString, chain);
    RegionHost host;
    RecordingFormRegion form(host);
    std::vector<std::unique_ptr<CountingRegion>> regions;
    for (const char *name : { "A", "B", "C" })
        regions.push_back(std::make_unique<CountingRegion>(host, name));
    regions[leaving].reset();
    QCOMPARE(chainOf(form.firstExternal()), chain);

    // A newcomer joins at the end of what is left.
    CountingRegion d(host, "D");
    QCOMPARE(chainOf(form.firstExternal()), chain + " D");
}

void TestExternalRegions::shapeIsKeptWhileOwned()
{
    RegionHost host;
    CountingRegion region(host, "A");
    QCOMPARE(region.regionCopy(), QRegion(0, 0, 2, 2));
    QCOMPARE(region.regionCopy(), QRegion(0, 0, 2, 2));
    QCOMPARE(region.computed, 1);
    region.changed();
    region.regionCopy();
    QCOMPARE(region.computed, 2);
}

void TestExternalRegions::shapeComputedEachTimeWhenNotOwned()
{
    RegionHost host;
    CountingRegion region(host, "A");
    region.setOwnRegion(false);
    region.regionCopy();
    region.regionCopy();
    QCOMPARE(region.computed, 2);
}

void TestExternalRegions::changesAreTold_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<PictureChange>("change");
    QTest::addColumn<bool>("told");

    using Change = PictureChange;
    QTest::newRow("picture, always")
        << true << Change([](PictureRegion &r) { r.setPicture(r.picture()); }) << true;
    QTest::newRow("transparent colour")
        << true << Change([](PictureRegion &r) { r.setTransparentColor(Qt::white); }) << true;
    QTest::newRow("same transparent colour")
        << true << Change([](PictureRegion &r) { r.setTransparentColor(QColor(128, 128, 0)); })
        << false;
    QTest::newRow("inverted") << true << Change([](PictureRegion &r) { r.setInverted(true); })
                              << true;
    QTest::newRow("same inverted")
        << true << Change([](PictureRegion &r) { r.setInverted(false); }) << false;
    QTest::newRow("alignment") << true << Change([](PictureRegion &r) {
        r.setHorizontalAlignment(RegionAlignment::Source);
    }) << true;
    QTest::newRow("same alignment")
        << true << Change([](PictureRegion &r) { r.setVerticalAlignment(RegionAlignment::Result); })
        << false;
    QTest::newRow("alignment without picture") << false << Change([](PictureRegion &r) {
        r.setVerticalAlignment(RegionAlignment::Source);
    }) << false;
}

void TestExternalRegions::changesAreTold()
{
    QFETCH(bool, withPicture);
    QFETCH(PictureChange, change);
    QFETCH(bool, told);
    RegionHost host;
    RecordingFormRegion form(host);
    PictureRegion region(host, "Pic");
    if (withPicture)
        region.setPicture(patternPicture());
    const QRegion before = region.regionCopy().value_or(QRegion());
    form.events.clear();
    change(region);
    QCOMPARE(form.events, told ? QStringList { "changed Pic" } : QStringList {});
    if (!told && withPicture)
        QCOMPARE(region.regionCopy().value_or(QRegion()), before);
}

void TestExternalRegions::renameIsToldWithTheOldName()
{
    RegionHost host;
    RecordingFormRegion form(host);
    PictureRegion region(host, "PictExtRgn1");
    region.setName("Outline1");
    QCOMPARE(form.events, QStringList { "renamed PictExtRgn1 to Outline1" });
    QCOMPARE(region.oldName(), QString());
}

void TestExternalRegions::sourceSize_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<RegionAlignment>("horizontal");
    QTest::addColumn<RegionAlignment>("vertical");
    QTest::addColumn<QSize>("size");

    const auto result = RegionAlignment::Result, source = RegionAlignment::Source;
    QTest::newRow("by the result") << true << result << result << QSize(-1, -1);
    QTest::newRow("by the source") << true << source << source << QSize(37, 23);
    QTest::newRow("horizontally by the source") << true << source << result << QSize(37, -1);
    QTest::newRow("vertically by the source") << true << result << source << QSize(-1, 23);
    QTest::newRow("no picture") << false << source << source << QSize(-1, -1);
}

void TestExternalRegions::sourceSize()
{
    QFETCH(bool, withPicture);
    QFETCH(RegionAlignment, horizontal);
    QFETCH(RegionAlignment, vertical);
    QFETCH(QSize, size);
    RegionHost host;
    PictureRegion region(host, "Pic");
    if (withPicture)
        region.setPicture(patternPicture());
    region.setHorizontalAlignment(horizontal);
    region.setVerticalAlignment(vertical);
    QCOMPARE(region.sourceSize(), size);
}

void TestExternalRegions::shapeIsTheUnionOfRuns_data()
{
    QTest::addColumn<QImage>("picture");

    QTest::newRow("pattern") << patternPicture();
    QTest::newRow("24 bits per pixel") << patternPicture().convertToFormat(QImage::Format_RGB888);
    QTest::newRow("palette") << patternPicture().convertToFormat(QImage::Format_Indexed8);
    QImage transparentWhite = patternPicture().convertToFormat(QImage::Format_ARGB32);
    transparentWhite.setPixel(3, 3, qRgba(255, 255, 255, 0));
    QTest::newRow("alpha is not looked at") << transparentWhite;
    QImage oneRow(5000, 1, QImage::Format_RGB32);
    oneRow.fill(Qt::white);
    for (int x = 0; x < 5000; x += 2)
        oneRow.setPixel(x, 0, qRgb(0, 0, 0));
    QTest::newRow("2500 runs in a row") << oneRow;
}

void TestExternalRegions::shapeIsTheUnionOfRuns()
{
    QFETCH(QImage, picture);
    for (bool inverted : { false, true }) {
        const QRegion shape = pictureShape(picture, qRgb(255, 255, 255), inverted);
        QVERIFY(sameArea(shape, unionOfRuns(picture, qRgb(255, 255, 255), inverted)));
    }
}

void TestExternalRegions::invertedIsTheExactComplement()
{
    const QImage picture = patternPicture();
    const QRegion shape = pictureShape(picture, qRgb(255, 255, 255), false);
    const QRegion inverse = pictureShape(picture, qRgb(255, 255, 255), true);
    QVERIFY(!shape.intersects(inverse));
    QVERIFY(sameArea(shape.united(inverse), QRegion(picture.rect())));
}

void TestExternalRegions::pictureOfTheTransparentColour()
{
    QImage picture(9, 4, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 0));
    RegionHost host;
    PictureRegion region(host, "Pic");
    region.setPicture(picture);
    const std::optional<QRegion> shape = region.regionCopy();
    QVERIFY(shape && shape->isEmpty());
    region.setInverted(true);
    QCOMPARE(region.regionCopy(), QRegion(0, 0, 9, 4));
}

void TestExternalRegions::emptyPictureHasNoShape()
{
    RegionHost host;
    PictureRegion region(host, "Pic");
    QVERIFY(!region.regionCopy());
}

QTEST_GUILESS_MAIN(TestExternalRegions)
#include "test_external_regions.moc"
