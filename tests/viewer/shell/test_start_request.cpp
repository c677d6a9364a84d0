#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "shared/widgets/file_system_controls.h"
#include "support/viewer_fixture.h"
#include "viewer/shell/command_line.h"
#include "viewer/shell/picture_kinds.h"
#include "viewer/shell/picture_view.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// Arguments name files of a folder with blanks and letters beyond ASCII, below the pictures
// folder, which is also the folder the program starts in and the one it remembers.
const QString Trip = QStringLiteral("Ferien in Köln");

} // namespace

class TestStartRequest : public QObject
{
    Q_OBJECT

private slots:
    // What the command line asks for, made absolute against the starting folder.
    void rule_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("viewed");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("nothing") << QStringList {} << "" << QStringList {};
        QTest::newRow("view") << QStringList { "--view", "Blick über den Rhein.jpg" }
                              << "/start/Blick über den Rhein.jpg" << QStringList {};
        QTest::newRow("view absolute")
            << QStringList { "--view", "/pics/a.gif" } << "/pics/a.gif" << QStringList {};
        QTest::newRow("view a show file")
            << QStringList { "--view", "Reise.SSF" } << "" << QStringList { "/start/Reise.SSF" };
        QTest::newRow("view without a file") << QStringList { "--view" } << "" << QStringList {};
        QTest::newRow("pictures") << QStringList { "a b.jpg", "/c.gif" } << ""
                                  << QStringList { "/start/a b.jpg", "/c.gif" };
        QTest::newRow("view after a picture") << QStringList { "a.jpg", "--view",
            "b.jpg" } << "" << QStringList { "/start/a.jpg", "/start/--view", "/start/b.jpg" };
    }
    void rule()
    {
        QFETCH(QStringList, arguments);
        const StartRequest request = startRequest(arguments, "/start");
        QTEST(request.viewedPicture, "viewed");
        QTEST(request.played, "played");
    }

    void kindTabListing_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tab");
        QTest::newRow("current lists it") << 3 << "a.jpg" << 3;
        QTest::newRow("its kind") << 0 << "a.JPEG" << 1;
        QTest::newRow("bitmap") << 1 << "a.bmp" << 2;
        QTest::newRow("any other picture") << 0 << "a.png" << 3;
        QTest::newRow("no extension") << 2 << "picture" << 3;
    }
    void kindTabListing()
    {
        QFETCH(int, current);
        QFETCH(QString, name);
        QTEST(lumipane::kindTabListing(current, name), "tab");
    }

    // The whole start: the window's folder, kind tab, selection and front view, what plays,
    // and what is reported.
    void start_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder"); // below the pictures folder
        QTest::addColumn<int>("kindTab");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("frontView");
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        const QString jpeg = Trip + "/Blick über den Rhein.jpg";
        const QString gif = Trip + "/grün.gif";
        const QString show = Trip + "/Reise.ssf";
        QTest::newRow("nothing") << QStringList {} << "" << 0 << ""
                                 << "thumbnailPage" << QStringList {} << ""
                                 << "";
        QTest::newRow("view a JPEG")
            << QStringList { "--view", jpeg } << Trip << 1 << "Blick über den Rhein.jpg"
            << "picturePage" << QStringList {} << ""
            << "";
        QTest::newRow("view a GIF") << QStringList { "--view", gif } << Trip << 0 << "grün.gif"
                                    << "picturePage" << QStringList {} << ""
                                    << "";
        QTest::newRow("view a show file")
            << QStringList { "--view", show } << "" << 0 << ""
            << "thumbnailPage" << QStringList { gif, jpeg } << "001E[5]0"
            << "";
        QTest::newRow("show file") << QStringList { show } << "" << 0 << ""
                                   << "thumbnailPage" << QStringList { gif, jpeg } << "001E[5]0"
                                   << "";
        QTest::newRow("pictures") << QStringList { jpeg, gif } << "" << 0 << ""
                                  << "thumbnailPage" << QStringList { jpeg, gif } << "110P1"
                                  << "";
        QTest::newRow("view a missing file")
            << QStringList { "--view", Trip + "/fort.jpg" } << "" << 0 << ""
            << "thumbnailPage" << QStringList {} << ""
            << "Cannot open file %1/" + Trip + "/fort.jpg";
    }
    void start()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QFETCH(QStringList, played);
        QFETCH(QString, code);
        QFETCH(QString, error);
        ViewerFixture viewer;
        QDir base(viewer.pictures.path());
        writePicture(base.filePath(Trip + "/Blick über den Rhein.jpg"), { 40, 20 }, Qt::blue);
        QVERIFY(
            QFile::copy(LUMIPANE_TEST_DATA "/green-20x10.gif", base.filePath(Trip + "/grün.gif")));
        writeBytes(base.filePath(Trip + "/Reise.ssf"),
            ("001E[5]0\n" + base.filePath(Trip + "/grün.gif") + "\n"
                + base.filePath(Trip + "/Blick über den Rhein.jpg") + "\n")
                .toUtf8());
        viewer.store.user().setValue("Startup/SplashScreen", 0);
        viewer.store.user().setValue("Startup/LastPathData", base.path());

        const StartRequest request = startRequest(arguments, base.path());
        viewer.start(request.viewedPicture);
        viewer.form().setCommandLine(request.played);
        viewer.form().playCommandLine();

        QCOMPARE(viewer.control<DirectoryList>("directoryList")->directory(),
            QDir::cleanPath(base.filePath(folder)));
        QTEST(viewer.control<QTabBar>("kindTabs")->currentIndex(), "kindTab");
        const FileList *files = viewer.control<FileList>("fileList");
        QTEST(files->itemIndex() == -1 ? QString() : files->nameAt(files->itemIndex()), "selected");
        QTEST(viewer.control<QTabWidget>("viewTabs")->currentWidget()->objectName(), "frontView");
        const bool viewed = !request.viewedPicture.isEmpty() && error.isEmpty();
        QCOMPARE(viewer.control<PictureView>("pictureView")->hasPicture(), viewed);
        if (viewed)
            QCOMPARE(QApplication::focusWidget() == nullptr
                    || QApplication::focusWidget() == viewer.control<QScrollArea>("pictureArea"),
                true);
        PlayerWindow &player = viewer.program->player();
        QCOMPARE(player.isVisible(), !played.isEmpty());
        if (!played.isEmpty()) {
            QStringList absolute;
            for (const QString &name : played)
                absolute << base.filePath(name);
            QCOMPARE(player.sequence().entries(), absolute);
            QCOMPARE(viewer.program->showPrefs().buildCode(), code);
            QTest::keyClick(&player, Qt::Key_Escape);
        }
        QCOMPARE(viewer.prompts.errors(),
            error.isEmpty() ? QStringList {} : QStringList { error.arg(base.path()) });
    }
};

QTEST_MAIN(TestStartRequest)
#include "test_start_request.moc"
