/*
 * Ties together the splash picture, the outline cut from it and the window that shows it. The
 * first three tests work on the image alone: its margins, its edges, and pictureShape() against a
 * region gathered pixel by pixel. The window tests then take that shape as the expected mask,
 * moved by one pixel because the picture has a white margin at the left and top that the window
 * lacks. The last test starts a viewer to check that the stored setting decides whether the splash
 * appears.
 */
#include <QTest>

#include "support/viewer_fixture.h"
#include "viewer/regions/picture_shape.h"
#include "viewer/regions/splash_window.h"

using namespace lumipane;
using lumipane::test::ScriptedPrompts;
using lumipane::test::ViewerFixture;

namespace {

// RGB_MASK drops the alpha byte, so a pixel counts as white whatever its alpha.
bool isWhite(QRgb pixel)
{
    return (pixel & RGB_MASK) == (qRgb(255, 255, 255) & RGB_MASK);
}

} // namespace

class TestSplashWindow : public QObject
{
    Q_OBJECT

private slots:
    void pictureIsAFigureOnWhite();
    void pictureEdgesEndOnSolidColour();
    void shapeIsTheUnionOfRuns();
    void windowIsCutToTheFigure();
    void pictureAndOutlineCoincide();
    void shownAtStartOnlyWhenSet_data();
    void shownAtStartOnlyWhenSet();
};

void TestSplashWindow::pictureIsAFigureOnWhite()
{
    const QImage picture = splashPicture();
    QCOMPARE(picture.size(), QSize(346, 429));
    const QRect figure = pictureShape(picture, qRgb(255, 255, 255), false).boundingRect();
    // A white margin of one pixel at the left and top; nothing past the window at the right.
    QCOMPARE(figure.topLeft(), QPoint(1, 1));
    // QRect::right() is left + width - 1, so a figure from 1 to 343 is 343 pixels wide and one
    // from 1 to 426 is 426 high, the size windowIsCutToTheFigure() expects.
    QVERIFY2(figure.right() <= 343 && figure.bottom() <= 426,
        qPrintable(QString("%1 %2").arg(figure.right()).arg(figure.bottom())));
    for (const QPoint corner : { QPoint(0, 0), QPoint(345, 0), QPoint(0, 428), QPoint(345, 428) })
        QVERIFY(isWhite(picture.pixel(corner)));
}

void TestSplashWindow::pictureEdgesEndOnSolidColour()
{
    // A pixel kept in the outline that is nearly white would fray the edge.
    const QImage picture = splashPicture();
    int nearWhite = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // Adds 0 or 1. The darkest channel decides: (240, 235, 231) counts, (255, 255, 200)
            // does not, and pure white is background.
            nearWhite += !isWhite(p) && std::min({ qRed(p), qGreen(p), qBlue(p) }) >= 230;
        }
    }
    QCOMPARE(nearWhite, 0);
}

void TestSplashWindow::shapeIsTheUnionOfRuns()
{
    const QImage picture = splashPicture();
    QRegion runs;
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // No step in the loop header: a white pixel advances x by one, a run advances it to the
        // run's end.
        for (int x = 0; x < picture.width();) {
            if (isWhite(picture.pixel(x, y))) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && !isWhite(picture.pixel(x, y)))
                ++x;
            // With colour from 5 to 9, start is 5 and x stops at 10, which gives a width of 5.
            runs += QRect(start, y, x - start, 1);
            ++count;
        }
    }
    // Without runs, an empty shape would match an empty region and prove nothing.
    QVERIFY2(count > 1000, qPrintable(QString::number(count)));
    QVERIFY(pictureShape(picture, qRgb(255, 255, 255), false).xored(runs).isEmpty());
}

void TestSplashWindow::windowIsCutToTheFigure()
{
    ScriptedPrompts prompts;
    SplashWindow splash(prompts);
    QCOMPARE(splash.size(), QSize(343, 426));
    QVERIFY(splash.isWindow());
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.formRegion().region(), QString("TLT0,0,PictExtRgn1"));
    const QRegion figure = pictureShape(splashPicture(), qRgb(255, 255, 255), false);
    // Picture pixel (1, 1) is window pixel (0, 0); xored() keeps what lies in just one region, so
    // empty means equal.
    QVERIFY(splash.mask().xored(figure.translated(-1, -1)).isEmpty());
    QCOMPARE(splash.mask().boundingRect().topLeft(), QPoint(0, 0));
    // Building the outline asks nothing: no box can stand behind the splash during start-up.
    QVERIFY(prompts.records().isEmpty());
}

void TestSplashWindow::pictureAndOutlineCoincide()
{
    ScriptedPrompts prompts;
    SplashWindow splash(prompts);
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage picture = splashPicture();
    const QRegion mask = splash.mask();
    int checked = 0;
    // The steps sample 61 rows of 69 points, 4209 in all.
    for (int y = 0; y < shown.height(); y += 7) {
        for (int x = 0; x < shown.width(); x += 5) {
            const QRgb drawn = picture.pixel(x + 1, y + 1);
            if (mask.contains(QPoint(x, y))) {
                // The picture's alpha is forced to opaque, so the window must draw solid pixels
                // inside the mask.
                QCOMPARE(shown.pixel(x, y), drawn | 0xff000000);
                ++checked;
            } else {
                QVERIFY(isWhite(drawn));
                QCOMPARE(qAlpha(shown.pixel(x, y)), 0);
            }
        }
    }
    QVERIFY(checked > 1000);
}

void TestSplashWindow::shownAtStartOnlyWhenSet_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("shown");

    QTest::newRow("not set: on by default") << QVariant() << 1;
    QTest::newRow("on") << QVariant(1) << 1;
    QTest::newRow("off") << QVariant(0) << 0;
}

void TestSplashWindow::shownAtStartOnlyWhenSet()
{
    QFETCH(QVariant, setting);
    QFETCH(int, shown);
    ViewerFixture viewer;
    // An invalid QVariant leaves the key out of the store, which is not the same as storing 0. The
    // value has to be there before start().
    if (setting.isValid())
        viewer.store.user().setValue("Startup/SplashScreen", setting);
    viewer.start();
    QCOMPARE(viewer.splashShown, shown);
}

QTEST_MAIN(TestSplashWindow)
#include "test_splash_window.moc"
