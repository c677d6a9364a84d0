#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "shared/widgets/file_system_controls.h"
#include "support/viewer_fixture.h"
#include "viewer/settings/options.h"
#include "viewer/shell/picture_view.h"
#include "viewer/shell/window_placement.h"

using namespace lumipane;
using namespace lumipane::test;

class TestWindowPlace : public QObject
{
    Q_OBJECT

private slots:
    void placedOnScreens_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");
        // Two screens side by side, the second one smaller.
        QTest::newRow("on the first screen")
            << QRect(192, 133, 696, 480) << QRect(192, 133, 696, 480);
        QTest::newRow("on the second screen")
            << QRect(2000, 100, 800, 600) << QRect(2000, 100, 800, 600);
        QTest::newRow("across both") << QRect(1700, 0, 800, 600) << QRect(1700, 0, 800, 600);
        QTest::newRow("on a screen gone") << QRect(5000, 200, 800, 600) << QRect(0, 0, 800, 600);
        QTest::newRow("larger than the first screen")
            << QRect(-3000, 0, 2500, 1500) << QRect(0, 0, 1920, 1040);
        QTest::newRow("too small") << QRect(10, 10, 0, -5) << QRect(10, 10, 200, 150);
    }
    void placedOnScreens()
    {
        QFETCH(QRect, stored);
        QTEST(lumipane::placedOnScreens(stored, { { 0, 0, 1920, 1040 }, { 1920, 0, 1280, 1024 } }),
            "placed");
    }

    // Size, position, maximised state and the side bar's width come back at the next start;
    // a hidden side bar keeps the width it had.
    void placeComesBack_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("sideBarHidden");
        QTest::newRow("normal") << false << false;
        QTest::newRow("maximised") << true << false;
        QTest::newRow("side bar hidden") << false << true;
    }
    void placeComesBack()
    {
        QFETCH(bool, maximized);
        QFETCH(bool, sideBarHidden);
        ViewerFixture viewer;
        viewer.store.user().setValue("Startup/SplashScreen", 0);
        viewer.startIn(viewer.pictures.path());
        const QRect place(100, 80, 900, 650);
        viewer.form().setGeometry(place);
        viewer.form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer.form()));
        auto *splitter = viewer.control<QSplitter>("mainSplitter");
        splitter->setSizes({ 310, splitter->width() - 310 });
        if (sideBarHidden) {
            viewer.control<QWidget>("sideBar")->hide();
            splitter->setSizes({ 0, splitter->width() });
        }
        if (maximized) {
            viewer.form().showMaximized();
            QTRY_VERIFY(viewer.form().isMaximized());
        }
        QVERIFY(viewer.closeWindow());
        viewer.program.reset();
        viewer.store.readFromFilesAgain();

        viewer.start();
        QCOMPARE(viewer.form().isMaximized() || viewer.form().windowState() & Qt::WindowMaximized,
            maximized);
        QCOMPARE(viewer.form().normalGeometry(), place);
        viewer.form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer.form()));
        QCOMPARE(
            viewer.control<QSplitter>("mainSplitter")->sizes().value(0), sideBarHidden ? 193 : 310);
    }

    // The very first start lists every picture and shows the first in the picture view, in the
    // design's place; the tab stays "&All" at the next start.
    void firstStart()
    {
        ViewerFixture viewer;
        const QString pictures = viewer.store.home() + "/Pictures";
        writePicture(pictures + "/Strand 2.jpg", { 30, 20 }, Qt::blue);
        writePicture(pictures + "/Strand 10.jpg", { 30, 20 }, Qt::red);
        QVERIFY(viewer.store.userStoreEmpty());
        viewer.start();
        QVERIFY(viewer.options().firstStart());
        QCOMPARE(viewer.form().geometry(), QRect(192, 133, 696, 480));
        QCOMPARE(viewer.control<FileList>("fileList")->directory(), pictures);
        QCOMPARE(viewer.control<QTabBar>("kindTabs")->currentIndex(), 3);
        QCOMPARE(viewer.listed(), QStringList({ "Strand 2.jpg", "Strand 10.jpg" }));
        QCOMPARE(viewer.control<FileList>("fileList")->itemIndex(), 0);
        QCOMPARE(viewer.control<QTabWidget>("viewTabs")->currentWidget()->objectName(),
            QString("picturePage"));
        QVERIFY(viewer.control<PictureView>("pictureView")->hasPicture());
        viewer.form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer.form()));
        QCOMPARE(viewer.control<QSplitter>("mainSplitter")->sizes().value(0), 193);
        QVERIFY(viewer.closeWindow());
        QCOMPARE(viewer.store.user().value("Startup/DefaultTab").toString(), QString("ALL"));
        viewer.program.reset();
        viewer.store.readFromFilesAgain();

        viewer.start();
        QVERIFY(!viewer.options().firstStart());
        QCOMPARE(viewer.control<QTabBar>("kindTabs")->currentIndex(), 3);
        QCOMPARE(viewer.control<QTabWidget>("viewTabs")->currentWidget()->objectName(),
            QString("thumbnailPage"));
        QVERIFY(!viewer.control<PictureView>("pictureView")->hasPicture());
        QVERIFY(viewer.prompts.records().isEmpty());
    }
};

QTEST_MAIN(TestWindowPlace)
#include "test_window_place.moc"
