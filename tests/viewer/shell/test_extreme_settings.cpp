#include <QAction>
#include <QTest>

#include "support/viewer_fixture.h"
#include "viewer/shell/main_window.h"
#include "viewer/thumbnail/thumbnail.h"

using namespace lumipane;
using namespace lumipane::test;

// Numbers edited by hand into the settings file, at the ends of what the file can hold.
class ExtremeSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    // A tile size the options dialog could not have stored is taken as the dialog takes it, 100;
    // the pictures are still decoded at the size of the tile.
    void tileSizes_data()
    {
        QTest::addColumn<qint64>("storedWidth");
        QTest::addColumn<qint64>("storedHeight");
        QTest::addColumn<QSize>("tileSize");
        QTest::newRow("smallest numbers")
            << qint64(INT32_MIN) << qint64(INT32_MIN) << QSize(100, 100);
        QTest::newRow("largest numbers")
            << qint64(INT32_MAX) << qint64(INT32_MAX) << QSize(100, 100);
        QTest::newRow("zero and negative") << qint64(0) << qint64(-1) << QSize(100, 100);
        QTest::newRow("just outside the range") << qint64(19) << qint64(201) << QSize(100, 100);
        QTest::newRow("ends of the range") << qint64(20) << qint64(200) << QSize(20, 200);
        QTest::newRow("inside the range") << qint64(150) << qint64(60) << QSize(150, 60);
    }
    void tileSizes()
    {
        QFETCH(qint64, storedWidth);
        QFETCH(qint64, storedHeight);
        QFETCH(QSize, tileSize);
        ViewerFixture viewer;
        writePicture(viewer.pictures.filePath(QStringLiteral("photo.jpg")), QSize(1600, 1200),
            Qt::red, "jpeg");
        viewer.store.user().setValue(QStringLiteral("Thumbnails/Width"), storedWidth);
        viewer.store.user().setValue(QStringLiteral("Thumbnails/Height"), storedHeight);
        viewer.startIn(viewer.pictures.path());
        viewer.form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer.form()));

        QAction *buildView = nullptr;
        for (QAction *action : viewer.form().findChildren<QAction *>()) {
            if (action->text() == QLatin1String("&Thumbnail"))
                buildView = action;
        }
        QVERIFY(buildView);
        buildView->trigger();

        const QList<ThumbnailTile *> tiles = viewer.form().findChildren<ThumbnailTile *>();
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles.first()->size(), tileSize);
        QCOMPARE(tiles.first()->picture().naturalSize, QSize(1600, 1200));
        const QSize decoded = tiles.first()->picture().image.size();
        QVERIFY2(decoded.width() <= tileSize.width() && decoded.height() <= tileSize.height(),
            qPrintable(
                QStringLiteral("decoded at %1 x %2").arg(decoded.width()).arg(decoded.height())));
    }
};

QTEST_MAIN(ExtremeSettingsTest)
#include "test_extreme_settings.moc"
