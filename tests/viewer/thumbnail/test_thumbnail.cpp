#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "shared/pictures/picture_loading.h"
#include "support/metafile_writer.h"
#include "support/test_environment.h"
#include "viewer/thumbnail/thumbnail.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

constexpr ColorCode rgb(int r, int g, int b)
{
    return ColorCode(r | (g << 8) | (b << 16));
}

const QColor underneath(255, 0, 255); // what lies beneath the tile
const QColor fillColor(0, 128, 128);
const QColor hotColor(200, 100, 0);
const QColor lightColor(250, 250, 250);
const QColor darkColor(60, 60, 60);
const QColor pictureColor(255, 0, 0);

// A font whose text is 13 pixels high, as in the worked examples; none on this system skips.
std::optional<QFont> fontOfHeight(int height)
{
    QFont font = QApplication::font();
    for (int pixels = 6; pixels < 30; ++pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() == height)
            return font;
    }
    return std::nullopt;
}

LoadedPicture solidPicture(const QSize &natural, const QColor &color)
{
    // Held smaller than its natural size, as the thumbnail view keeps it.
    QImage image(natural.scaled(QSize(40, 40), Qt::KeepAspectRatio), QImage::Format_RGB32);
    image.fill(color);
    return LoadedPicture { image, natural, nullptr };
}

// A tile on a magenta ground, shown, with known colours and a caption 13 pixels high.
struct Stage
{
    QWidget ground;
    ThumbnailTile *tile;

    Stage()
    {
        ground.setAutoFillBackground(true);
        QPalette p = ground.palette();
        p.setColor(QPalette::Window, underneath);
        ground.setPalette(p);
        ground.resize(120, 120);
        tile = new ThumbnailTile(&ground);
        tile->colors().setColor(rgb(0, 128, 128));
        tile->colors().setHiLite(rgb(250, 250, 250));
        tile->colors().setShadow(rgb(60, 60, 60));
        tile->hotColors().setColor(rgb(200, 100, 0));
        tile->setCapBorder(true);
        tile->setCaption(QStringLiteral("img.jpg"));
        ground.show();
    }

    QImage shot() { return ground.grab(tile->geometry()).toImage(); }
    void enter()
    {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(tile, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(tile, &event);
    }
};

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class TestThumbnail : public QObject
{
    Q_OBJECT

private slots:
    void picturePlacement_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<int>("borderWidth");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QRect>("drawn"); // columns and rows the picture covers
        QTest::newRow("640x480") << QSize(640, 480) << 1 << false
                                 << QRect(QPoint(2, 4), QPoint(97, 75));
        QTest::newRow("480x640") << QSize(480, 640) << 1 << false
                                 << QRect(QPoint(21, 2), QPoint(78, 78));
        QTest::newRow("32x32") << QSize(32, 32) << 1 << false
                               << QRect(QPoint(34, 24), QPoint(65, 55));
        QTest::newRow("32x32, no border")
            << QSize(32, 32) << 0 << false << QRect(QPoint(34, 24), QPoint(65, 55));
        QTest::newRow("32x32, pressed")
            << QSize(32, 32) << 1 << true << QRect(QPoint(35, 26), QPoint(64, 55));
    }

    void picturePlacement()
    {
        QFETCH(QSize, natural);
        QFETCH(int, borderWidth);
        QFETCH(bool, pressed);
        QFETCH(QRect, drawn);
        const auto font = fontOfHeight(13);
        if (!font)
            QSKIP("no font 13 pixels high here");
        Stage stage;
        stage.tile->setFont(*font);
        stage.tile->setBorderWidth(borderWidth);
        stage.tile->setPicture(solidPicture(natural, pictureColor));
        if (pressed)
            QTest::mousePress(stage.tile, Qt::LeftButton, {}, QPoint(50, 50));
        const QImage image = stage.shot();
        QCOMPARE(at(image, drawn.left(), drawn.top()), pictureColor);
        QCOMPARE(at(image, drawn.right(), drawn.bottom()), pictureColor);
        QCOMPARE(at(image, drawn.center().x(), drawn.center().y()), pictureColor);
        QCOMPARE(at(image, drawn.left() - 1, drawn.top()), fillColor);
        QCOMPARE(at(image, drawn.right() + 1, drawn.bottom()), fillColor);
        QCOMPARE(at(image, drawn.left(), drawn.top() - 1), fillColor);
        QCOMPARE(at(image, drawn.right(), drawn.bottom() + 1), fillColor);
        QCOMPARE(stage.tile->picture().naturalSize, natural);
    }

    // A metafile held small is drawn again at the size of its place, edge for edge; its
    // transparent part shows the tile.
    void metafileIsDrawnAtTheSizeOfItsPlace()
    {
        const auto font = fontOfHeight(13);
        if (!font)
            QSKIP("no font 13 pixels high here");
        QTemporaryDir dir;
        const quint32 red = colorRef(pictureColor);
        const QString path = writeBytes(dir.filePath("plan.emf"),
            EmfWriter::ofPixels(QSize(640, 480))
                .add(39, { 1, 0, red, 0 })
                .add(37, { 1 })
                .add(37, { 0x80000008 })
                .add(43, { 0, 0, 320, 480 })
                .bytes());
        Stage stage;
        stage.tile->setFont(*font);
        stage.tile->setPicture(loadPictureFile(path, QSize(40, 40)));
        const QImage image = stage.shot();
        // The picture's place is (2,4)-(97,75), as for any 640 x 480 picture.
        QCOMPARE(at(image, 2, 4), pictureColor);
        QCOMPARE(at(image, 49, 75), pictureColor);
        QCOMPARE(at(image, 50, 40), fillColor);
        QCOMPARE(at(image, 97, 75), fillColor);
    }

    void captionBand()
    {
        const auto font = fontOfHeight(13);
        if (!font)
            QSKIP("no font 13 pixels high here");
        Stage stage;
        stage.tile->setFont(*font);
        stage.tile->setCaption(QString());
        stage.tile->setCaption(QStringLiteral("a very long caption that cannot fit the band"));
        const QImage image = stage.shot();
        // Two black outlines (2,80)-(97,97) and (3,81)-(96,96), the band inside in the fill colour.
        for (const QPoint p : { QPoint(2, 80), QPoint(97, 97), QPoint(3, 81), QPoint(96, 96),
                 QPoint(50, 80), QPoint(2, 90), QPoint(97, 90), QPoint(50, 97) })
            QCOMPARE(at(image, p.x(), p.y()), QColor(Qt::black));
        QCOMPARE(at(image, 4, 82), fillColor);
        QCOMPARE(at(image, 1, 90), fillColor);
        QCOMPARE(at(image, 98, 90), fillColor);
        QCOMPARE(stage.tile->captionRect(), (TileRect { 4, 82, 96, 96 }));
        // Text is drawn inside the band and cut at its right edge.
        bool inked = false;
        for (int x = 5; x < 96; ++x)
            inked = inked || at(image, x, 89) != fillColor;
        QVERIFY(inked);
        QCOMPARE(at(image, 96, 89), QColor(Qt::black));
    }

    void bevel_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("autoShade");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        QTest::newRow("raised") << false << false << lightColor << darkColor;
        QTest::newRow("pressed swaps") << true << false << darkColor << lightColor;
        QTest::newRow("auto shade") << false << true << QColor(40, 168, 168) << QColor(0, 88, 88);
    }

    void bevel()
    {
        QFETCH(bool, pressed);
        QFETCH(bool, autoShade);
        QFETCH(QColor, light);
        QFETCH(QColor, dark);
        Stage stage;
        stage.tile->setAutoShade(autoShade);
        stage.tile->setBorderWidth(2);
        if (pressed)
            QTest::mousePress(stage.tile, Qt::LeftButton, {}, QPoint(50, 50));
        const QImage image = stage.shot();
        const int o = pressed ? 1 : 0; // the rings move in by one when pressed
        for (int ring = 0; ring < 2; ++ring) {
            const int e = o + ring;
            QCOMPARE(at(image, e, 40), light); // left
            QCOMPARE(at(image, 40, e), light); // top
            QCOMPARE(at(image, 99 - e, 40), dark); // right
            QCOMPARE(at(image, 40, 99 - e), dark); // bottom
            QCOMPARE(at(image, e, 99 - e), light); // bottom-left corner belongs to the left edge
            QCOMPARE(at(image, 99 - e, e), dark); // top-right corner belongs to the right edge
        }
        QCOMPARE(at(image, o + 2, 40), fillColor);
        if (pressed) {
            QCOMPARE(at(image, 0, 40), fillColor);
            QCOMPARE(at(image, 99, 40), underneath);
        }
    }

    void noBorderLeavesTheLastColumnAndRow()
    {
        Stage stage;
        stage.tile->setBorderWidth(0);
        const QImage image = stage.shot();
        QCOMPARE(at(image, 0, 0), fillColor);
        QCOMPARE(at(image, 98, 40), fillColor);
        QCOMPARE(at(image, 99, 40), underneath);
        QCOMPARE(at(image, 40, 99), underneath);
    }

    void flatAndHot_data()
    {
        QTest::addColumn<bool>("flat");
        QTest::addColumn<bool>("hotTrack");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("edge");
        QTest::newRow("flat, away") << true << false << false << fillColor << fillColor;
        QTest::newRow("flat, over") << true << false << true << fillColor << lightColor;
        QTest::newRow("hot, away") << false << true << false << fillColor << lightColor;
        // Hot colours: the hot triple's fill and its own default bevel colours.
        QTest::newRow("hot, over") << false << true << true << hotColor << QColor();
        QTest::newRow("flat and hot, over") << true << true << true << hotColor << QColor();
    }

    void flatAndHot()
    {
        QFETCH(bool, flat);
        QFETCH(bool, hotTrack);
        QFETCH(bool, hovered);
        QFETCH(QColor, fill);
        QFETCH(QColor, edge);
        Stage stage;
        stage.tile->setFlat(flat);
        stage.tile->setHotTrack(hotTrack);
        if (hovered)
            stage.enter();
        QImage image = stage.shot();
        QCOMPARE(at(image, 50, 50), fill);
        if (edge.isValid())
            QCOMPARE(at(image, 0, 50), edge);
        else
            QCOMPARE(at(image, 0, 50), colorToQColor(clBtnHighlight, stage.tile->palette()));
        stage.leave();
        image = stage.shot();
        QCOMPARE(at(image, 50, 50), fillColor);
        QCOMPARE(at(image, 0, 50), flat ? fillColor : lightColor);
    }

    void disabledWindowDrawsTheSame()
    {
        Stage stage;
        stage.tile->colors().setColor(clBtnFace);
        stage.tile->setPicture(solidPicture(QSize(32, 32), pictureColor));
        const QImage enabled = stage.shot();
        stage.ground.setEnabled(false);
        QCOMPARE(stage.shot(), enabled);
    }

    void hotAutoShadeShadesTheHotFill()
    {
        Stage stage;
        stage.tile->setHotTrack(true);
        stage.tile->setAutoShade(true);
        stage.tile->hotColors().setColor(rgb(0, 128, 128));
        stage.tile->colors().setColor(rgb(10, 10, 10));
        stage.enter();
        const QImage image = stage.shot();
        QCOMPARE(at(image, 0, 50), QColor(40, 168, 168));
        QCOMPARE(at(image, 99, 50), QColor(0, 88, 88));
    }

    void mouseEventOrder()
    {
        Stage stage;
        ThumbnailTile &tile = *stage.tile;
        QStringList log;
        QObject::connect(&tile, &ThumbnailTile::mouseEntered, [&] { log << "enter"; });
        QObject::connect(&tile, &ThumbnailTile::mouseLeft, [&] { log << "exit"; });
        QObject::connect(&tile, &ThumbnailTile::clicked,
            [&] { log << QStringLiteral("click pressed=%1").arg(tile.isPressed()); });
        QObject::connect(&tile, &ThumbnailTile::mousePressed,
            [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) {
                log << QStringLiteral("down %1 pressed=%2 at %3,%4")
                           .arg(int(b))
                           .arg(tile.isPressed())
                           .arg(p.x())
                           .arg(p.y());
            });
        QObject::connect(&tile, &ThumbnailTile::mouseReleased,
            [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) {
                log << QStringLiteral("up %1 pressed=%2").arg(int(b)).arg(tile.isPressed());
            });
        stage.enter();
        stage.enter(); // only the first enter counts
        QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseRelease(&tile, Qt::LeftButton, {}, QPoint(10, 20));
        QCOMPARE(tile.isPressed(), false);
        // A right press does not look pressed, but its release clears a left press.
        QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mousePress(&tile, Qt::RightButton, {}, QPoint(10, 20));
        QTest::mouseRelease(&tile, Qt::RightButton, {}, QPoint(10, 20));
        QCOMPARE(tile.isPressed(), false);
        // Released outside the tile: no click.
        QTest::mouseRelease(&tile, Qt::LeftButton, {}, QPoint(150, 20));
        stage.leave();
        stage.leave();
        QCOMPARE(log,
            (QStringList { "enter", "down 1 pressed=1 at 10,20", "click pressed=1",
                "up 1 pressed=1", "down 1 pressed=1 at 10,20", "down 2 pressed=1 at 10,20",
                "up 2 pressed=1", "up 1 pressed=0", "exit" }));
    }

    void clickHandlerMayFreeTheTile()
    {
        Stage stage;
        bool upSeen = false;
        ThumbnailTile *tile = stage.tile;
        QObject::connect(tile, &ThumbnailTile::clicked, [tile] { delete tile; });
        QObject::connect(tile, &ThumbnailTile::mouseReleased, [&] { upSeen = true; });
        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tile, &release);
        QVERIFY(!upSeen);
        QVERIFY(stage.ground.findChildren<ThumbnailTile *>().isEmpty());
    }

    void triplesCopyColoursNotOwner()
    {
        ThumbnailTile a, b;
        b.colors().setColor(rgb(1, 2, 3));
        b.colors().setHiLite(rgb(4, 5, 6));
        b.colors().setShadow(rgb(7, 8, 9));
        a.setColors(b.colors());
        QCOMPARE(a.colors().color(), rgb(1, 2, 3));
        QCOMPARE(a.colors().hiLite(), rgb(4, 5, 6));
        QCOMPARE(a.colors().shadow(), rgb(7, 8, 9));
        QCOMPARE(a.colors().owner(), &a);
        a.setHotColors(b.colors());
        QCOMPARE(a.hotColors().shadow(), rgb(7, 8, 9));
        QCOMPARE(a.hotColors().owner(), &a);
    }

    void defaults()
    {
        ThumbnailTile tile;
        QCOMPARE(tile.size(), QSize(100, 100));
        QCOMPARE(tile.borderWidth(), 1);
        QCOMPARE(tile.intensity(), 40);
        QCOMPARE(tile.autoShade(), false);
        QCOMPARE(tile.hotTrack(), false);
        QCOMPARE(tile.flat(), false);
        QCOMPARE(tile.capBorder(), false);
        QCOMPARE(tile.colors().color(), clBtnFace);
        QCOMPARE(tile.hotColors().hiLite(), clBtnHighlight);
        QCOMPARE(tile.hotColors().shadow(), clBtnShadow);
        QCOMPARE(tile.captionRect(), TileRect {});
    }
};

QTEST_MAIN(TestThumbnail)
#include "test_thumbnail.moc"
