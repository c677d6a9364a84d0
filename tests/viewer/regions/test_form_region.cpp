#include <memory>

#include <QPainter>
#include <QTest>
#include <QWidget>

#include "shared/errors/errors.h"
#include "support/counting_region.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/regions/design_hatching.h"
#include "viewer/regions/form_region.h"

using namespace lumipane;
using lumipane::test::CountingRegion;
using lumipane::test::pictureWithBlock;
using lumipane::test::ScriptedPrompts;

namespace {

// A frameless 200 × 100 window, the kind whose outline a text describes pixel for pixel.
struct ShapedWindow
{
    ShapedWindow()
    {
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(50, 40, 200, 100);
    }
    // The pixels of the window that show.
    QRegion shown() const { return window.mask(); }
    // A picture region of the window, white being transparent, with a block of colour.
    std::unique_ptr<PictureRegion> addPicture(const QString &name, const QRect &block)
    {
        auto picture
            = std::make_unique<PictureRegion>(regionHostOf(&window, "PictureRegion"), name);
        picture->setPicture(pictureWithBlock(QSize(20, 20), block));
        picture->setTransparentColor(Qt::white);
        return picture;
    }
    // Resizes the window and waits until the window has heard of it.
    bool resizeTo(QSize size)
    {
        window.resize(size);
        return QTest::qWaitFor([&] { return formRegion.context().width == size.width(); });
    }

    ScriptedPrompts prompts;
    QWidget window;
    FormRegion formRegion { &window, prompts };
};

} // namespace

class TestFormRegion : public QObject
{
    Q_OBJECT

private slots:
    void ownerMustBeTopLevelWindow();
    void onlyOnePerWindow();
    void textBecomesTheOutline();
    void noRegionLeavesTheOutline_data();
    void noRegionLeavesTheOutline();
    void resizeRebuildsTheOutline();
    void resizeUsesTheKeptShape();
    void sizeChangedTextBecomesTheRegion();
    void faultyTextOnResizeIsReported();
    void pictureChangeRebuildsOnlyWhenNamed();
    void renameRewritesTheText();
    void chainHeadFollowsTheWindow();
    void hatchingCrossesTheCutAwayPart();
};

void TestFormRegion::ownerMustBeTopLevelWindow()
{
    ScriptedPrompts prompts;
    QWidget window;
    auto *child = new QWidget(&window);
    for (QWidget *owner : { child, static_cast<QWidget *>(nullptr) }) {
        try {
            FormRegion formRegion(owner, prompts);
            QFAIL("created");
        } catch (const OwnerNotWindowError &e) {
            QCOMPARE(e.message(),
                QString("The owner of FormRegion component must be the TForm descendant"));
        }
        try {
            PictureRegion picture(regionHostOf(owner, "PictureRegion"), "Pic");
            QFAIL("created");
        } catch (const OwnerNotWindowError &e) {
            QCOMPARE(e.message(),
                QString("The owner of PictureRegion component must be the TForm descendant"));
        }
    }
}

void TestFormRegion::onlyOnePerWindow()
{
    ShapedWindow shaped;
    try {
        FormRegion second(&shaped.window, shaped.prompts);
        QFAIL("created");
    } catch (const DuplicateFormRegionError &e) {
        QCOMPARE(e.message(), QString("Only one TFormRegion component on a form is allowed"));
    }
    // The first one still works.
    shaped.formRegion.setRegion("R0,0,W/2,H");
    QCOMPARE(shaped.shown(), QRegion(0, 0, 100, 100));
}

void TestFormRegion::textBecomesTheOutline()
{
    ShapedWindow shaped;
    shaped.formRegion.setRegion("R0,0,W,H\r\nD\r\nR10,10,20,20");
    QCOMPARE(shaped.shown(), QRegion(0, 0, 200, 100).subtracted(QRegion(10, 10, 10, 10)));
    QCOMPARE(shaped.formRegion.builtRegion(), shaped.shown());
    QVERIFY(shaped.prompts.records().isEmpty());
}

void TestFormRegion::noRegionLeavesTheOutline_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fails");

    QTest::newRow("empty text") << "" << false;
    QTest::newRow("empty block") << "{\r\n}" << false;
    QTest::newRow("faulty text") << "R0,0,W" << true;
}

void TestFormRegion::noRegionLeavesTheOutline()
{
    QFETCH(QString, text);
    QFETCH(bool, fails);
    ShapedWindow shaped;
    shaped.formRegion.setRegion("E0,0,W,H");
    const QRegion before = shaped.shown();
    try {
        shaped.formRegion.setRegion(text);
        QVERIFY(!fails);
    } catch (const RegionTextError &e) {
        QVERIFY(fails);
        QCOMPARE(e.message(), QString("Invalid number of parameters in line 1"));
    }
    QCOMPARE(shaped.formRegion.region(), text);
    QVERIFY(!shaped.formRegion.builtRegion());
    QCOMPARE(shaped.shown(), before);
}

void TestFormRegion::resizeRebuildsTheOutline()
{
    ShapedWindow shaped;
    shaped.window.show();
    shaped.formRegion.setRegion("RW-10,0,W,H");
    QCOMPARE(shaped.shown(), QRegion(190, 0, 10, 100));
    QVERIFY(shaped.resizeTo(QSize(300, 120)));
    QCOMPARE(shaped.shown(), QRegion(290, 0, 10, 120));
}

void TestFormRegion::resizeUsesTheKeptShape()
{
    ShapedWindow shaped;
    shaped.window.show();
    CountingRegion counted(regionHostOf(&shaped.window, "CountingRegion"), "Counted");
    shaped.formRegion.setRegion("TRBW,H,Counted");
    QVERIFY(shaped.resizeTo(QSize(300, 120)));
    QVERIFY(shaped.resizeTo(QSize(250, 110)));
    QCOMPARE(shaped.shown(), QRegion(248, 108, 2, 2));
    QCOMPARE(counted.computed, 1);
}

void TestFormRegion::sizeChangedTextBecomesTheRegion()
{
    ShapedWindow shaped;
    shaped.window.show();
    shaped.formRegion.setRegion("R0,0,W,H");
    QStringList seen;
    shaped.formRegion.setSizeChanged([&](FormRegion &formRegion, QString &text) {
        QCOMPARE(&formRegion, &shaped.formRegion);
        seen << text;
        text = "R0,0,W/2,H/2";
    });
    QVERIFY(shaped.resizeTo(QSize(300, 120)));
    QCOMPARE(seen.first(), QString("R0,0,W,H"));
    QCOMPARE(shaped.formRegion.region(), QString("R0,0,W/2,H/2"));
    QCOMPARE(shaped.shown(), QRegion(0, 0, 150, 60));
}

void TestFormRegion::faultyTextOnResizeIsReported()
{
    ShapedWindow shaped;
    shaped.window.show();
    shaped.formRegion.setRegion("R0,0,W,H");
    shaped.formRegion.setSizeChanged([](FormRegion &, QString &text) { text = "R0,0,W,H\r\n}"; });
    QVERIFY(shaped.resizeTo(QSize(300, 120)));
    QCOMPARE(shaped.prompts.errors(), QStringList { "'}' without '{' in line 2" });
    QCOMPARE(shaped.shown(), QRegion(0, 0, 200, 100));
}

void TestFormRegion::pictureChangeRebuildsOnlyWhenNamed()
{
    // Each rebuild of a text that names a missing region says so: the messages count them.
    ShapedWindow shaped;
    const auto picture = shaped.addPicture("Pic", QRect(2, 2, 4, 4));

    shaped.formRegion.setRegion("TLT0,0,Missing\r\nR0,0,5,5");
    shaped.prompts.clear();
    picture->setPicture(pictureWithBlock(QSize(20, 20), QRect(1, 1, 8, 8)));
    QVERIFY(shaped.prompts.records().isEmpty());

    shaped.formRegion.setRegion("TLT0,0,Missing\r\nTLT10,10,pic");
    QCOMPARE(shaped.shown(), QRegion(10, 10, 8, 8));
    shaped.prompts.clear();
    picture->setPicture(pictureWithBlock(QSize(20, 20), QRect(0, 0, 3, 3)));
    QCOMPARE(shaped.prompts.texts(), QStringList { "External region MISSING not found" });
    QCOMPARE(shaped.shown(), QRegion(10, 10, 3, 3));
}

void TestFormRegion::renameRewritesTheText()
{
    ShapedWindow shaped;
    const auto picture = shaped.addPicture("PictExtRgn1", QRect(2, 2, 4, 4));
    shaped.formRegion.setRegion("TLT0,0,PictExtRgn1\r\nTRBW,H,pictextrgn1");
    picture->setName("PictExtRgn10");
    QCOMPARE(shaped.formRegion.region(), QString("TLT0,0,PictExtRgn10\r\nTRBW,H,PictExtRgn10"));
    picture->setName("Outline1");
    QCOMPARE(shaped.formRegion.region(), QString("TLT0,0,Outline1\r\nTRBW,H,Outline1"));
}

void TestFormRegion::chainHeadFollowsTheWindow()
{
    ScriptedPrompts prompts;
    QWidget window;
    auto first = std::make_unique<PictureRegion>(regionHostOf(&window, "PictureRegion"), "A");
    FormRegion formRegion(&window, prompts);
    QCOMPARE(formRegion.firstExternal(), first.get());
    PictureRegion second(regionHostOf(&window, "PictureRegion"), "B");
    first.reset();
    QCOMPARE(formRegion.firstExternal(), &second);
    QVERIFY(second.isFirst());
}

void TestFormRegion::hatchingCrossesTheCutAwayPart()
{
    QImage canvas(60, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    paintDesignHatching(
        painter, QSize(40, 30), QRegion(0, 0, 20, 30), DesignOffsets { 5, 7, 10, 0 });
    painter.end();
    auto blackIn = [&](const QRect &area) {
        int black = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                black += canvas.pixel(x, y) == qRgb(0, 0, 0);
        return black;
    };
    QCOMPARE(blackIn(QRect(0, 0, 25, 40)), 0); // the outline, moved by the offsets, and left of it
    QCOMPARE(blackIn(QRect(0, 0, 60, 7)), 0); // above the moved window
    QCOMPARE(blackIn(QRect(45, 0, 15, 40)), 0); // right of it
    const int hatched = blackIn(QRect(25, 7, 20, 30));
    QVERIFY2(hatched > 100 && hatched < 500, qPrintable(QString::number(hatched)));
}

QTEST_MAIN(TestFormRegion)
#include "test_form_region.moc"
