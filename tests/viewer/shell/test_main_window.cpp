/*
 * Exercises the viewer's main window as a user would, under Qt Test. A test builds its own Viewer,
 * which fills a scratch folder with known files, stores the settings it needs and only then starts
 * the program. It acts through widgets and actions found by object name, then compares what the
 * window shows, its zoom, its status texts and the recorded prompts. Answers to questions have to
 * be queued in the scripted prompts before the action that asks. Slots ending in _data supply the
 * rows for the slot of the same name. Results that arrive through the event loop, such as folder
 * changes, resizes and worker drawings, are awaited with the QTRY macros.
 */
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QMimeData>
#include <QUrl>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>

#include "shared/files/native_names.h"
#include "shared/widgets/file_system_controls.h"
#include "support/directory_opens.h"
#include "support/metafile_writer.h"
#include "support/viewer_fixture.h"
#include "viewer/settings/options.h"
#include "viewer/shell/band_bar.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/open_directory_dialog.h"
#include "viewer/shell/picture_view.h"
#include "viewer/shell/program.h"
#include "viewer/slideshow/editor_window.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/thumbnail/thumbnail.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// The program with a folder of pictures of every kind, and a few files that are none.
struct Viewer : ViewerFixture
{
    // Fills the folder before the program starts, so a test can still add files or settings in
    // between. Four of the six files count as pictures: a.gif, b.JPG, c.jpeg and d.bmp. Many tests
    // rely on these names, their order and the count, so a file added here changes their expected
    // lists.
    Viewer()
    {
        // Copied from the test data, because Qt reads GIF but has no writer for it.
        QFile::copy(
            QStringLiteral(LUMIPANE_TEST_DATA "/green-20x10.gif"), pictures.filePath("a.gif"));
        // The first letter picks the encoder: d.bmp is written as BMP, the other two as JPEG. The
        // upper-case suffix of b.JPG makes the tests cover file names whose case differs from the
        // usual one.
        for (const char *name : { "b.JPG", "c.jpeg", "d.bmp" })
            writePicture(
                pictures.filePath(name), QSize(20, 10), Qt::green, name[0] == 'd' ? "bmp" : "jpeg");
        writeBytes(pictures.filePath("e.txt"), "x");
        writeBytes(pictures.filePath("README"), "x");
    }

    // The index follows the order of the kind tabs: 0 GIFs, 1 JPGs, 2 BMPs, 3 All. A change of tab
    // drops the selection, so a test picks its tab first and clicks a file after it.
    void selectTab(int index) { form().selectPictureKind(index); }
    // Does the work of a click without the mouse: it finds the row by name in the current listing,
    // selects it and has the window show it. The right folder and tab must be up already, as
    // indexOf gives -1 for a name that is not listed, and then no row is selected.
    void click(const QString &name)
    {
        fileList()->setItemIndex(int(listed().indexOf(name)));
        form().showSelectedPicture();
    }
    // Qt ignores trigger() on an action that has been disabled. A command that lacks its selection
    // therefore shows up only in the comparisons after this call, not here.
    void trigger(const char *action) { control<QAction>(action)->trigger(); }
    // Starts in the pictures folder with the window shown and active, as keys need it.
    bool startActive()
    {
        startIn(pictures.path());
        form().show();
        form().activateWindow();
        // Activation is granted by the window system and can take a moment or fail, so callers
        // wrap the result in QVERIFY before they send shortcuts or look at the focus.
        return QTest::qWaitForWindowActive(&form());
    }
    // Starts in the pictures folder, shown at a size with room for a photograph's view, on the
    // BMPs tab.
    MainWindow &showOnBitmapTab()
    {
        startIn(pictures.path());
        // The size is set before the window is shown, so that the first layout already has the
        // room that the fitting and zooming tests count on.
        form().resize(900, 700);
        form().show();
        // QVERIFY leaves a function with a plain return, which does not compile in one that
        // returns a reference. So the result is kept in a variable that nobody reads; the wait
        // itself is the point, since the views get their real sizes with it.
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&form());
        selectTab(2);
        return form();
    }
    // The lookups go by object name. A widget renamed in the window still compiles here and fails
    // only when the test runs.
    FileList *fileList() { return control<FileList>("fileList"); }
    DirectoryList *directoryList() { return control<DirectoryList>("directoryList"); }
    QTabBar *kindTabs() { return control<QTabBar>("kindTabs"); }
    QTabWidget *viewTabs() { return control<QTabWidget>("viewTabs"); }
    PictureView *pictureView() { return control<PictureView>("pictureView"); }
    // Shows a 96 x 48 metafile whose left half is a red square; the rest is transparent.
    PictureView *showRedSquareMetafile()
    {
        // The rectangle from 0,0 to 48,48 covers the left half of the 96 x 48 picture. No record
        // touches the right half, so it stays transparent, and tests can compare a point there
        // with the view's background.
        writeBytes(pictures.filePath("plan.emf"),
            EmfWriter::ofPixels(QSize(96, 48))
                .add(39, { 1, 0, colorRef(Qt::red), 0 })
                .add(37, { 1 })
                .add(37, { 0x80000008 })
                .add(43, { 0, 0, 48, 48 })
                .bytes());
        startIn(pictures.path());
        form().show();
        // A metafile is none of the three kinds with a tab of their own, so it has to be clicked
        // on the All tab.
        selectTab(3);
        click("plan.emf");
        return pictureView();
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a _data partner
// once for every row. The class has no fields and no init or cleanup slot: what a test needs lives
// in its local Viewer, so tests can be added, moved or run singly.
class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // A row holds the object name, the caption with its mnemonic, and the key; an empty key means
    // that the action must have none. The same command can occur under two names with different
    // keys: fitAction has F, while fitDropDownAction has no key. That is why rows go by object
    // name and not by caption.
    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        const char *rows[][3] = {
            { "openDirectoryAction", "&Open Directory", "Ctrl+O" },
            { "printAction", "&Print", "Ctrl+P" },
            { "exitAction", "E&xit", "F12" },
            { "deleteAction", "&Del", "Del" },
            { "copyAction", "&Copy", "Ctrl+C" },
            { "moveAction", "&Move", "Ctrl+M" },
            { "previousAction", "&Previous", "Ctrl+B" },
            { "nextAction", "&Next", "Ctrl+N" },
            { "thumbnailViewAction", "&Thumbnail", "Ctrl+T" },
            { "fullScreenAction", "&Full Screen View", "Ctrl+F" },
            { "zoomMenu", "&Zoom", "" },
            { "zoom50Action", "&50%", "" },
            { "zoom100Action", "&100%", "" },
            { "zoom200Action", "&200%", "" },
            { "zoomOtherAction", "&Other....", "" },
            { "fitAction", "&Fit in Window", "F" },
            { "zoomInStepAction", "Zoom &In", "Ctrl++" },
            { "zoomOutStepAction", "Zoom O&ut", "Ctrl+-" },
            { "actualSizeKeyAction", "&100%", "Ctrl+0" },
            { "showToolBarAction", "&Toolbar", "" },
            { "showSideBarAction", "&Sidebar", "" },
            { "showEditorAction", "&Show File Editor", "Ctrl+E" },
            { "runShowAction", "&Run a Show", "" },
            { "directoryShowAction", "Slide Show of Current Directory", "Ctrl+S" },
            { "optionsAction", "&Option", "F5" },
            { "shortcutsMenu", "Short&cuts", "" },
            { "addShortcutAction", "&Add New Shortcut", "" },
            { "deleteShortcutAction", "&Delete Shortcut", "" },
            { "helpAction", "&Help", "F1" },
            { "aboutAction", "&About", "" },
            { "tileDeleteAction", "&Del", "Del" },
            { "tileFullScreenAction", "&Full Screen View", "Ctrl+F" },
            { "zoomOtherDropDownAction", "&Other....", "" },
            { "fitDropDownAction", "&Fit in Window", "" },
        };
        // The object name doubles as the row name, so a failure report says which action is wrong.
        for (const auto &row : rows)
            QTest::newRow(row[0]) << row[0] << row[1] << row[2];
    }
    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, key);
        Viewer viewer;
        viewer.start();
        // A menu's caption and key are those of its menu action.
        auto *action = viewer.form().findChild<QAction *>(name);
        if (auto *menu = viewer.form().findChild<QMenu *>(name))
            action = menu->menuAction();
        // Both lookups may have found nothing. Stopping here with the name in the message keeps
        // the next lines from using a null pointer.
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
        // toString() gives the portable form by default, so the expected keys do not depend on the
        // language of the machine. A missing shortcut gives an empty string, which matches the
        // rows without a key.
        QCOMPARE(action->shortcut().toString(), key);
    }

    void windowAndToolButtons()
    {
        Viewer viewer;
        // A start after the first (something is stored), which opens on the thumbnail view.
        viewer.store.user().setValue("Startup/SplashScreen", 1);
        viewer.start();
        MainWindow &form = viewer.form();
        QCOMPARE(form.windowTitle(), QString("Lumipane - v3.2"));
        QTabWidget *views = viewer.viewTabs();
        QCOMPARE(views->tabText(0), QString("Thu&mbnail View"));
        QCOMPARE(views->tabText(1), QString("&Picture View"));
        QCOMPARE(views->currentWidget(), viewer.control<QWidget>("thumbnailPage"));
        // The captions are gathered into one list, so a missing, extra or misplaced tab fails a
        // single comparison that prints both lists.
        QStringList tabs;
        for (int i = 0; i < viewer.kindTabs()->count(); ++i)
            tabs << viewer.kindTabs()->tabText(i);
        QCOMPARE(tabs, QStringList({ "&GIFs", "&JPGs", "&BMPs", "&All" }));
        QCOMPARE(viewer.control<QLabel>("directoryCaption")->text(), QString("Directory"));
        QCOMPARE(viewer.control<QLabel>("fileCaption")->text(), QString("Files"));

        // Pairs of object name and hint. The hint is checked as a property of the button and again
        // as its tool tip, because the two differ for the edit bar.
        const QList<QPair<const char *, const char *>> hints = {
            { "openButton", "Open" },
            { "previousPictureButton", "Previous Picture" },
            { "nextPictureButton", "Next Picture" },
            { "printPictureButton", "Print Picture" },
            { "thumbnailViewButton", "Thumbnail View" },
            { "fullScreenViewButton", "Full Screen View" },
            { "zoomButton", "Zoom" },
            { "showEditorButton", "Show File Editor" },
            { "runShowButton", "Run a Show" },
            { "directoryShowButton", "Slide Show of Current Directory" },
            { "deleteFileButton", "Delete" },
            { "copyFileButton", "Copy" },
            { "moveFileButton", "Move" },
        };
        for (const auto &[name, hint] : hints) {
            auto *button = form.findChild<QToolButton *>(name);
            QVERIFY2(button, name);
            QCOMPARE(button->property("hint").toString(), QString(hint));
            QVERIFY2(!button->icon().isNull(), name);
            // The edit bar's hints are kept but not shown.
            const bool editBar
                = QByteArrayList({ "deleteFileButton", "copyFileButton", "moveFileButton" })
                      .contains(name);
            QCOMPARE(button->toolTip(), editBar ? QString() : QString(hint));
        }
        // Both buttons must carry the very menu object found under the given name, so pointers are
        // compared and not captions.
        QCOMPARE(viewer.control<QToolButton>("openButton")->menu(),
            viewer.control<QMenu>("openDropDown"));
        QCOMPARE(viewer.control<QToolButton>("zoomButton")->menu(),
            viewer.control<QMenu>("zoomDropDown"));
        QCOMPARE(viewer.control<QStatusBar>("statusBar")->findChildren<QLabel *>().size(), 4);
        auto *clock = viewer.control<QTimer>("clockTimer");
        // The timer has to be running with a period of one second. The first two status fields are
        // checked right after the start, without waiting for a tick, so they must be filled by
        // then.
        QVERIFY(clock->isActive());
        QCOMPARE(clock->interval(), 1000);
        QVERIFY(!viewer.status(0).isEmpty());
        QVERIFY(!viewer.status(1).isEmpty());
    }

    void commandStatesFollowTheSelection()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        QList<QAction *> actions;
        for (const char *name : { "deleteAction", "copyAction", "moveAction", "fullScreenAction" })
            actions << viewer.control<QAction>(name);
        // The enabled state of a submenu is that of the action which opens it, so the Zoom menu
        // joins the list through menuAction().
        actions << viewer.control<QMenu>("zoomMenu")->menuAction();
        QList<QToolButton *> buttons;
        for (const char *name : { "deleteFileButton", "copyFileButton", "moveFileButton",
                 "fullScreenViewButton", "zoomButton" })
            buttons << viewer.control<QToolButton>(name);
        // A QCOMPARE that fails in here leaves only the lambda. The test is still marked as
        // failed, but it runs on to the next call.
        auto enabled = [&](bool expected) {
            for (QAction *a : actions)
                QCOMPARE(a->isEnabled(), expected);
            for (QToolButton *b : buttons)
                QCOMPARE(b->isEnabled(), expected);
        };
        // Three states in turn: nothing chosen after the start, a.gif chosen on the All tab, and
        // nothing chosen again because the tab changed.
        enabled(false);
        viewer.selectTab(3);
        viewer.click("a.gif");
        enabled(true);
        viewer.selectTab(1);
        enabled(false);
    }

    void keysChooseAFileAsAClick()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        viewer.form().show();
        // The JPGs tab lists two files, b.JPG in row 0 and c.jpeg in row 1, so Down and End land
        // on different files.
        viewer.selectTab(1);
        FileList *files = viewer.fileList();
        auto *deleteAction = viewer.control<QAction>("deleteAction");
        QVERIFY(!deleteAction->isEnabled());
        // Down from no selection: the first file, shown, and the file commands follow it.
        QTest::keyClick(files, Qt::Key_Down);
        QCOMPARE(files->itemIndex(), 0);
        QVERIFY(viewer.pictureView()->hasPicture());
        QCOMPARE(viewer.viewTabs()->currentWidget(), viewer.control<QWidget>("picturePage"));
        QVERIFY(deleteAction->isEnabled());
        QVERIFY(viewer.control<QToolButton>("zoomButton")->isEnabled());
        QTest::keyClick(files, Qt::Key_End);
        // Del acts on the file the keys chose, the one on screen.
        viewer.prompts.answerNo();
        deleteAction->trigger();
        const QString question = QStringLiteral("Are you sure you want to delete %1?");
        QCOMPARE(viewer.prompts.texts(),
            QStringList { question.arg(viewer.pictures.filePath("c.jpeg")) });
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    void focusOnTheListSelectsNothing()
    {
        Viewer viewer;
        QVERIFY(viewer.startActive());
        // The list read again by a tab change; the focus leaves it and comes back, as after a
        // dialog. Its cursor then stands on the first file, but no file is selected.
        viewer.selectTab(1);
        FileList *files = viewer.fileList();
        // The focus goes to another widget first, since setFocus on a widget that has the focus
        // already causes no focus event. The Tab reason makes it arrive as it does from the
        // keyboard.
        viewer.directoryList()->setFocus();
        files->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(files->hasFocus());
        QCOMPARE(files->itemIndex(), -1);
        QCOMPARE(files->fileName(), QString());
        QVERIFY(!viewer.control<QAction>("deleteAction")->isEnabled());
        // With nothing selected, Previous goes to the last file, row 1 of two. Had the command
        // started from the list's cursor on row 0, it would have stayed on row 0, so this tells
        // the two apart.
        viewer.trigger("previousAction");
        QCOMPARE(files->itemIndex(), 1);
    }

    // The number picks a branch of the switch in the test below. The four ways must end in the
    // same state, hence the shared checks after the switch.
    void tabChangeAppliesWhateverCausedIt_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("click") << 0;
        QTest::newRow("Alt and the tab's letter") << 1;
        QTest::newRow("arrow key") << 2;
        QTest::newRow("mouse wheel") << 3;
    }
    void tabChangeAppliesWhateverCausedIt()
    {
        QFETCH(int, how);
        Viewer viewer;
        QVERIFY(viewer.startActive());
        MainWindow &form = viewer.form();
        QTabBar *tabs = viewer.kindTabs();
        QCOMPARE(tabs->currentIndex(), 0);
        viewer.click("a.gif");
        QVERIFY(viewer.pictureView()->hasPicture());
        switch (how) {
        case 0:
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            break;
        case 1:
            // Alt+J is the mnemonic of the caption "&JPGs". It is sent to the window and not to
            // the tab bar, as the user may press it wherever the focus is.
            QTest::keyClick(&form, Qt::Key_J, Qt::AltModifier);
            break;
        case 2:
            // The arrow key works on the tab bar itself, so the bar needs the focus first.
            // Afterwards the focus must have moved on to the file list, as with the other ways.
            tabs->setFocus();
            QTest::keyClick(tabs, Qt::Key_Right);
            break;
        case 3: {
            const QPointF at = tabs->tabRect(0).center();
            // A vertical angle of -120 is one notch of a usual wheel, turned towards the user, and
            // moves the tab bar on by one tab.
            QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(tabs, &wheel);
            break;
        }
        }
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(viewer.listed(), QStringList({ "b.JPG", "c.jpeg" }));
        QVERIFY(!viewer.pictureView()->hasPicture());
        QVERIFY(!viewer.control<QAction>("deleteAction")->isEnabled());
        // Whatever caused the change, the focus ends in the file list, so that the keys work on
        // the files just listed.
        QCOMPARE(form.focusWidget(), viewer.fileList());
        // The tab shown: a click on it changes nothing.
        viewer.click("c.jpeg");
        // Tab 1 is current already. The selected row 1 and its picture must survive the click,
        // where a real change of tab would have cleared both.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(viewer.fileList()->itemIndex(), 1);
        QVERIFY(viewer.pictureView()->hasPicture());
    }

    void resizeKeepsTheFocus()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        MainWindow &form = viewer.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The thumbnails are built on purpose and checked to exist, so that the resize has tiles
        // to lay out. Without any, the test would not cover that work.
        form.buildThumbnailView();
        QVERIFY(!form.tiles().isEmpty());
        viewer.fileList()->setFocus();
        QCOMPARE(form.focusWidget(), viewer.fileList());
        const QSize larger = form.size() + QSize(120, 40);
        form.resize(larger);
        // The window system may apply a new size later, so the focus is checked only once the size
        // has arrived.
        QTRY_COMPARE(form.size(), larger);
        // Qt moves the focus away from a widget that gets disabled, and disabling the window does
        // this to the widgets in it. So the window must be enabled, and the focus must still be
        // where it was.
        QVERIFY(form.isEnabled());
        QCOMPARE(form.focusWidget(), viewer.fileList());
    }

    void sideBarColoursStayOffTheScrollBars()
    {
        Viewer viewer;
        // Forty folders give the directory list many rows, as in a folder that needs scrolling.
        for (int i = 0; i < 40; ++i)
            QDir(viewer.pictures.path()).mkdir(QStringLiteral("folder %1").arg(i));
        viewer.startIn(viewer.pictures.path());
        viewer.form().show();
        const QList<QAbstractItemView *> lists { viewer.control<VolumeBox>("volumeBox")->view(),
            viewer.directoryList(), viewer.fileList() };
        // The default colours: lime on black for the lists' items and background.
        for (QAbstractItemView *list : lists.mid(1)) {
            QCOMPARE(list->palette().color(QPalette::Base), QColor(Qt::black));
            QCOMPARE(list->palette().color(QPalette::Text), QColor(Qt::green));
        }
        for (QAbstractItemView *list : lists) {
            for (QScrollBar *bar : { list->verticalScrollBar(), list->horizontalScrollBar() }) {
                // The palette the application gives to a scroll bar's class, so what the bar would
                // look like outside a coloured list. If the bar had inherited black and lime from
                // its list, the roles compared below would differ from it.
                const QPalette own = QApplication::palette(bar);
                for (QPalette::ColorRole role : { QPalette::Button, QPalette::ButtonText,
                         QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text })
                    QCOMPARE(bar->palette().color(role), own.color(role));
            }
        }
    }

    // A volume mounted after start (a USB stick) is listed once the box opens; one that went
    // away is gone, and the box keeps the volume of the current folder.
    void volumeBoxReadsTheVolumesWhenItOpens()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        viewer.form().show();
        auto *volumes = viewer.control<VolumeBox>("volumeBox");
        const QString before = volumes->currentText();
        // Reads the folder path stored with each entry, as the visible text need not be a path.
        auto roots = [volumes] {
            QStringList all;
            for (int i = 0; i < volumes->count(); ++i)
                all << volumes->itemData(i).toString();
            return all;
        };
        // Declared outside the block, because the path is still needed after the file system in
        // the block has gone.
        QString stick;
        {
            SmallFileSystem plugged("1m");
            // Mounting takes rights that many machines do not give to a test, so this case is
            // skipped there and does not fail.
            if (!plugged.mounted)
                QSKIP("this machine lets no test mount a file system");
            stick = plugged.dir.path();
            // The volume is mounted by now but must not be listed yet: the box reads the volumes
            // when it opens, not when they change. After showPopup() it is listed, while the
            // current text stays as it was.
            QVERIFY(!roots().contains(stick));
            volumes->showPopup();
            QVERIFY(roots().contains(stick));
            QCOMPARE(volumes->currentText(), before);
            volumes->hidePopup();
        }
        // The block has ended and the mount with it. The next opening must drop the entry again
        // and still list the root folder first.
        volumes->showPopup();
        QVERIFY(!roots().contains(stick));
        QCOMPARE(roots().first(), QString("/"));
        volumes->hidePopup();
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    void viewTogglesMoveTheirChecks()
    {
        Viewer viewer;
        viewer.start();
        viewer.form().show();
        auto *toolBar = viewer.control<QAction>("showToolBarAction");
        auto *sideBar = viewer.control<QAction>("showSideBarAction");
        QVERIFY(toolBar->isChecked());
        QVERIFY(sideBar->isChecked());
        sideBar->trigger();
        // isHidden() reports an explicit hide of this widget and does not depend on its parents
        // being on screen. The check mark has to agree with it after each trigger.
        QVERIFY(viewer.control<QWidget>("sideBar")->isHidden());
        QVERIFY(!sideBar->isChecked());
        toolBar->trigger();
        QVERIFY(viewer.control<QWidget>("bandBar")->isHidden());
        QVERIFY(!toolBar->isChecked());
        // Both are switched back on, which checks the way back too: a mark that only ever went off
        // would fail here.
        toolBar->trigger();
        sideBar->trigger();
        QVERIFY(toolBar->isChecked());
        QVERIFY(sideBar->isChecked());
    }

    void bandMaximisesOnDoubleClick()
    {
        Viewer viewer;
        viewer.start();
        MainWindow &form = viewer.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *bands = viewer.control<BandBar>("bandBar");
        auto *mainBar = viewer.control<QToolBar>("mainBar");
        auto *editBar = viewer.control<QToolBar>("editBar");
        // The widths before the double click are the reference: the edit band must grow beyond its
        // own, the main band must shrink, and the second double click must bring the main band
        // back to exactly this value.
        const int mainWidth = mainBar->width();
        const int editWidth = editBar->width();
        // On the band's own face, beside its last button.
        QTest::mouseDClick(editBar, Qt::LeftButton, {}, QPoint(editBar->width() - 2, 4));
        QTRY_VERIFY(editBar->width() > editWidth);
        QCOMPARE(bands->maximizedBand(), editBar);
        QVERIFY(mainBar->width() < mainWidth);
        // The band need not touch the edge of the bar; up to 10 pixels are allowed between its
        // right side and the bar's width.
        QVERIFY(editBar->geometry().right() >= bands->width() - 10);
        // The band is wider now, so the point 2 pixels inside its right edge is worked out again
        // from the new width. The second double click undoes the first, and no band counts as
        // maximised then.
        QTest::mouseDClick(editBar, Qt::LeftButton, {}, QPoint(editBar->width() - 2, 4));
        QTRY_COMPARE(mainBar->width(), mainWidth);
        QCOMPARE(bands->maximizedBand(), nullptr);
    }

    // The stored word must match in its exact case. "ALL" gives tab 3, but "All" is not recognised
    // and falls back to tab 0, the GIFs.
    void defaultTab_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("tab");
        QTest::newRow("GIFs") << "GIFs" << 0;
        QTest::newRow("JPGs") << "JPGs" << 1;
        QTest::newRow("BMPs") << "BMPs" << 2;
        QTest::newRow("ALL") << "ALL" << 3;
        QTest::newRow("mixed case All") << "All" << 0;
        QTest::newRow("lower case gifs") << "gifs" << 0;
    }
    void defaultTab()
    {
        QFETCH(QString, stored);
        QFETCH(int, tab);
        Viewer viewer;
        // Stored before the start, because the tab is chosen while the program starts.
        viewer.store.user().setValue("Startup/DefaultTab", stored);
        viewer.startIn(viewer.pictures.path());
        QCOMPARE(viewer.kindTabs()->currentIndex(), tab);
    }

    void directoryChangeCountsAndListsByKind()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        // The count covers pictures only, whatever the tab: a.gif, b.JPG, c.jpeg and d.bmp make 4.
        // The text file and README are left out of it, although the All tab lists them further
        // down.
        QCOMPARE(viewer.status(2), QString("Files: 4"));
        QCOMPARE(viewer.form().pictureCount(), 4);
        QCOMPARE(viewer.listed(), QStringList({ "a.gif" }));
        viewer.selectTab(1);
        QCOMPARE(viewer.listed(), QStringList({ "b.JPG", "c.jpeg" }));
        viewer.click("c.jpeg");
        QVERIFY(viewer.pictureView()->hasPicture());
        QCOMPARE(viewer.viewTabs()->currentWidget(), viewer.control<QWidget>("picturePage"));
        viewer.selectTab(3);
        // The expected order ignores case: README comes after e.txt, though in plain byte order
        // upper-case names would come first.
        QCOMPARE(viewer.listed(),
            QStringList({ "a.gif", "b.JPG", "c.jpeg", "d.bmp", "e.txt", "README" }));
        QVERIFY(!viewer.pictureView()->hasPicture());
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    // Pictures copied in and deleted by other programs, and a folder made by one, show up in
    // the lists and the count without a word from the user; the picture chosen stays chosen.
    void listsAndCountFollowTheFolder()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(1);
        viewer.click("c.jpeg");
        // From 4 pictures, two are added and one is removed, so the count must become 4 + 2 - 1 =
        // 5. The new names sort before and after c.jpeg, so the chosen file has to be found again
        // by its name in the new listing.
        for (const char *name : { "a2.jpg", "z.jpg" })
            writePicture(viewer.pictures.filePath(name), QSize(20, 10), Qt::blue, "jpeg");
        QFile::remove(viewer.pictures.filePath("b.JPG"));
        QVERIFY(QDir(viewer.pictures.path()).mkdir("sub"));
        // The changes are noticed through the event loop, so the list is polled until it is right.
        // The checks of the count and the selection do not wait, so these must be up to date as
        // soon as the list is.
        QTRY_COMPARE(viewer.listed(), (QStringList { "a2.jpg", "c.jpeg", "z.jpg" }));
        QCOMPARE(viewer.status(2), QString("Files: 5"));
        QCOMPARE(viewer.form().pictureCount(), 5);
        QCOMPARE(viewer.fileList()->fileName(), viewer.pictures.filePath("c.jpeg"));
        QVERIFY(viewer.pictureView()->hasPicture());
        QVERIFY(viewer.control<QAction>("deleteAction")->isEnabled());
        // A wait of its own, so the folder list may follow later than the file list did.
        QTRY_VERIFY(!viewer.directoryList()->findItems("sub", Qt::MatchExactly).isEmpty());
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    // When the chosen picture is deleted, by Del or by another program, the one after it in the
    // list is shown, else the one before; the last one gone leaves the view empty.
    void deletedPictureGivesWayToTheNext_data()
    {
        QTest::addColumn<bool>("outside");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shownAfter");
        // Every case runs both ways, by the Del command and by removing the file from outside, and
        // must end the same. The JPGs tab holds b.JPG and c.jpeg, so deleting the first gives way
        // to the second and the other way round. The BMPs tab holds d.bmp alone, and the empty
        // last column stands for an empty view.
        for (const bool outside : { false, true }) {
            const char *by = outside ? "deleted outside: " : "Del: ";
            QTest::addRow("%sthe next", by) << outside << 1 << "b.JPG"
                                            << "c.jpeg";
            QTest::addRow("%sthe one before", by) << outside << 1 << "c.jpeg"
                                                  << "b.JPG";
            QTest::addRow("%sthe only one", by) << outside << 2 << "d.bmp"
                                                << "";
        }
    }

    void deletedPictureGivesWayToTheNext()
    {
        QFETCH(bool, outside);
        QFETCH(int, tab);
        QFETCH(QString, chosen);
        QFETCH(QString, shownAfter);
        Viewer viewer;
        // Each picture of its own size, to tell which one is shown.
        writePicture(viewer.pictures.filePath("c.jpeg"), QSize(30, 15), Qt::green, "jpeg");
        const QHash<QString, QSize> sizes { { "b.JPG", QSize(20, 10) },
            { "c.jpeg", QSize(30, 15) } };
        viewer.startIn(viewer.pictures.path());
        // With the confirmation off, Del asks nothing, and no answer has to be queued for it.
        viewer.options().setConfirmDelete(false);
        viewer.selectTab(tab);
        viewer.click(chosen);
        if (outside)
            QVERIFY(QFile::remove(viewer.pictures.filePath(chosen)));
        else
            viewer.trigger("deleteAction");
        // A removal from outside reaches the list only through the event loop, so the test has to
        // wait. The checks after it expect the selection, the view and the Del command to have
        // changed along with the list.
        QTRY_VERIFY(!viewer.listed().contains(chosen));
        QVERIFY(!QFile::exists(viewer.pictures.filePath(chosen)));
        QCOMPARE(viewer.fileList()->itemIndex(), viewer.fileList()->indexOfName(shownAfter));
        QCOMPARE(viewer.pictureView()->hasPicture(), !shownAfter.isEmpty());
        if (!shownAfter.isEmpty())
            QCOMPARE(viewer.pictureView()->naturalSize(), sizes[shownAfter]);
        QCOMPARE(viewer.control<QAction>("deleteAction")->isEnabled(), !shownAfter.isEmpty());
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    void fileWithoutAPictureKindShowsNothing()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(3);
        viewer.click("d.bmp");
        // The picture of d.bmp is kept as the reference. A click on a file that is no picture must
        // leave it in view and must not raise an error either.
        const QImage before = viewer.pictureView()->picture();
        viewer.click("README");
        viewer.click("e.txt");
        QCOMPARE(viewer.pictureView()->picture(), before);
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    // On the "All" tab every format the picture loader reads is shown, not only the three kinds.
    void allTabShowsEveryReadableFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        // The file name gets the format in upper case, such as f.PNG, so the test also covers
        // suffixes that are not in lower case. The format itself stays in lower case for the
        // writer.
        for (const char *format : { "png", "webp", "tiff", "ico", "ppm" })
            QTest::newRow(format) << QStringLiteral("f.%1").arg(
                QString::fromLatin1(format).toUpper())
                                  << QByteArray(format);
    }

    void allTabShowsEveryReadableFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        // Some of these formats come from optional Qt plugins. Without a writer the test cannot
        // make its file, so the row is skipped.
        if (!QImageWriter::supportedImageFormats().contains(format))
            QSKIP("Qt has no writer for this format here");
        Viewer viewer;
        writePicture(viewer.pictures.filePath(name), QSize(24, 16), Qt::blue, format.constData());
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(3);
        viewer.click(name);
        QCOMPARE(viewer.prompts.errors(), QStringList());
        QCOMPARE(viewer.pictureView()->naturalSize(), QSize(24, 16));
        QCOMPARE(viewer.pictureView()->picture().pixelColor(12, 8), QColor(Qt::blue));
    }

    // An animated GIF plays in the picture view; a still picture after it ends the animation.
    void animatedGifPlays()
    {
        Viewer viewer;
        QVERIFY(QFile::copy(QStringLiteral(LUMIPANE_TEST_DATA "/red-blue-20x10-animated.gif"),
            viewer.pictures.filePath("anim.gif")));
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(0);
        viewer.click("anim.gif");
        PictureView *view = viewer.pictureView();
        QVERIFY(view->isAnimated());
        QCOMPARE(view->naturalSize(), QSize(20, 10));
        // Waiting for blue and then for red needs at least one change of frame between the two, so
        // a view that shows a single frame cannot pass.
        QTRY_COMPARE(view->picture().pixelColor(10, 5), QColor(Qt::blue));
        QTRY_COMPARE(view->picture().pixelColor(10, 5), QColor(Qt::red));
        viewer.click("a.gif");
        // Choosing the still GIF must stop the animation for good, or its next frame would paint
        // over the green picture.
        QVERIFY(!view->isAnimated());
        QCOMPARE(view->picture().pixelColor(10, 5), QColor(Qt::green));
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    void svgShowsAtItsOwnSize()
    {
        // Qt reads SVG through a plugin that may not be installed, so its absence skips the test.
        if (!QImageReader::supportedImageFormats().contains("svg"))
            QSKIP("no SVG plugin");
        Viewer viewer;
        writeBytes(viewer.pictures.filePath("g.svg"),
            "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
            "<rect width='30' height='20' fill='#ff0000'/></svg>");
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(3);
        viewer.click("g.svg");
        QCOMPARE(viewer.pictureView()->naturalSize(), QSize(30, 20));
        QCOMPARE(viewer.pictureView()->picture().pixelColor(15, 10), QColor(Qt::red));
    }

    // A file dragged out of the file list goes to other programs as a copy of its file URL; a
    // name that is not UTF-8 keeps its own bytes in the URL.
    void fileListDragCarriesTheFileUrl_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("encoded");
        // In UTF-8 a blank is one byte and the accented letter two, C3 and A9, and each of them is
        // percent-encoded by itself. In the second row the byte E9 stands alone, which is not
        // valid UTF-8, and must come out as %E9. Its escape in the literal ends at the dot, since
        // a dot is no hex digit.
        QTest::newRow("blanks and accents")
            << QByteArray("Sommer é 1.gif") << QByteArray("Sommer%20%C3%A9%201.gif");
        QTest::newRow("not UTF-8") << QByteArray("caf\xe9.gif") << QByteArray("caf%E9.gif");
    }

    void fileListDragCarriesTheFileUrl()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, encoded);
        Viewer viewer;
        // The path is put together from bytes, because a name passed as ordinary text would be
        // encoded as UTF-8 and the lone byte E9 would never reach the disk.
        writeBytesAtNative(QFile::encodeName(viewer.pictures.path()) + '/' + name, "gif");
        viewer.startIn(viewer.pictures.path());
        FileList *files = viewer.fileList();
        const int row = files->indexOfName(nameFromNative(name));
        QVERIFY(row >= 0);
        QVERIFY(files->dragEnabled());
        // Copy is the one action on offer, so a program that takes the drop is not invited to move
        // the file out of the folder.
        QCOMPARE(files->model()->supportedDragActions(), Qt::CopyAction);
        // mimeData() hands over a new object that belongs to the caller, so the smart pointer
        // deletes it.
        std::unique_ptr<QMimeData> data(
            files->model()->mimeData({ files->model()->index(row, 0) }));
        QVERIFY(data);
        // The slashes of the folder path are exempt from the encoding, as they separate its parts.
        // A line of a URI list ends in a carriage return and a line feed, so these belong to the
        // expected bytes.
        QCOMPARE(data->data("text/uri-list"),
            "file://" + QFile::encodeName(viewer.pictures.path()).toPercentEncoding("/") + '/'
                + encoded + "\r\n");
        QCOMPARE(data->urls().size(), 1);
        QVERIFY(data->urls()[0].isLocalFile());
    }

    void startWithoutDirectoryChange()
    {
        Viewer viewer;
        // With 0 the remembered folder is not entered at the start. No change of folder takes
        // place, so the count stays 0 and its status field stays empty.
        viewer.store.user().setValue("Startup/LastPath", 0);
        viewer.start();
        QCOMPARE(viewer.status(2), QString());
        QCOMPARE(viewer.form().pictureCount(), 0);
    }

    void rememberedDirectoryGone()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.filePath("gone"));
        // A missing folder costs one error message that names it. The window must still come up
        // with its usual title and an empty count field.
        QCOMPARE(viewer.prompts.errors().size(), 1);
        QVERIFY(viewer.prompts.errors().first().contains(viewer.pictures.filePath("gone")));
        QCOMPARE(viewer.form().windowTitle(), QString("Lumipane - v3.2"));
        QCOMPARE(viewer.status(2), QString());
    }

    void startReadsOnlyTheFolderItOpens_data()
    {
        QTest::addColumn<int>("lastPath");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<int>("workingReads");
        QTest::addColumn<int>("picturesReads");
        QTest::addColumn<QStringList>("listed");
        // An empty "remembered" stands for the pictures folder itself, and "gone" for a folder in
        // it that does not exist. In the second row the pictures folder is stored but LastPath is
        // 0, so it must not be read at all. In the third, the failed attempt must not read the
        // folder above the missing one either.
        QTest::newRow("remembered folder") << 1 << "" << 0 << 1 << QStringList { "a.gif" };
        QTest::newRow("nothing remembered") << 0 << "" << 1 << 0 << QStringList { "w.gif" };
        QTest::newRow("remembered folder gone") << 1 << "gone" << 1 << 0 << QStringList { "w.gif" };
    }

    void startReadsOnlyTheFolderItOpens()
    {
        QFETCH(int, lastPath);
        QFETCH(QString, remembered);
        QFETCH(int, workingReads);
        QFETCH(int, picturesReads);
        QFETCH(QStringList, listed);
        Viewer viewer;
        ScratchFolder working;
        QFile::copy(
            QStringLiteral(LUMIPANE_TEST_DATA "/green-20x10.gif"), working.filePath("w.gif"));
        const QString before = QDir::currentPath();
        // The working directory belongs to the whole process, so it is put back even when a check
        // leaves the test early. The guard is declared after the scratch folder and so runs before
        // that is destroyed, which means the folder is no longer the current one by then.
        const auto backHome = qScopeGuard([&] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(working.path()));
        QSettings user = viewer.store.user();
        user.setValue("Startup/LastPath", lastPath);
        user.setValue("Startup/LastPathData", viewer.pictures.filePath(remembered));
        user.sync();

        // Counting begins before the start, so that no reading is missed. The expected numbers are
        // exact: a folder read twice fails the test just as one read needlessly does.
        DirectoryOpens opens({ working.path(), viewer.pictures.path() });
        viewer.start();
        QCOMPARE(opens.count(working.path()), workingReads);
        QCOMPARE(opens.count(viewer.pictures.path()), picturesReads);
        QCOMPARE(viewer.listed(), listed);
        // The row that expects a reading of the working folder expects that folder on screen. Its
        // path is compared in canonical form, since a temporary folder may be reached through a
        // symbolic link.
        const QString shown = workingReads > 0 ? working.path() : viewer.pictures.path();
        QCOMPARE(viewer.directoryList()->directory(), QFileInfo(shown).canonicalFilePath());
        QVERIFY(!viewer.directoryList()
                     ->findItems(QFileInfo(shown).fileName(), Qt::MatchEndsWith)
                     .isEmpty());
    }

    void folderGoneSinceTheListWasFilled()
    {
        Viewer viewer;
        QDir(viewer.pictures.path()).mkdir("Ölbilder 2");
        viewer.startIn(viewer.pictures.path());
        DirectoryList *list = viewer.directoryList();
        const QList<QListWidgetItem *> items = list->findItems("Ölbilder 2", Qt::MatchEndsWith);
        QCOMPARE(items.size(), 1);
        // No event loop runs between the removal and the activation, so the list still holds the
        // entry of a folder that is gone. That is the state the test needs.
        QVERIFY(QDir(viewer.pictures.filePath("Ölbilder 2")).removeRecursively());
        emit list->itemActivated(items.first());
        QCOMPARE(viewer.prompts.errors().size(), 1);
        QVERIFY(viewer.prompts.errors().first().contains("Ölbilder 2"));
        // The attempt must end where it began: one error, the same folder shown, and a list read
        // again without the dead entry. The item pointer found earlier is not used after this
        // point, because the list has been refilled.
        QCOMPARE(list->directory(), viewer.pictures.path());
        QVERIFY(list->findItems("Ölbilder 2", Qt::MatchEndsWith).isEmpty());
    }

    void nonsenseSettingsStillMakeAWindow()
    {
        Viewer viewer;
        QSettings user = viewer.store.user();
        // The values are wrong in different ways: an unknown colour name, an empty string, a
        // malformed number, a number far out of the usual, and a word in place of a height. The
        // folder is valid, so its count of 4 shows that the start got through to listing it.
        user.setValue("Colors/DTextColor", "clNotAColour");
        user.setValue("Colors/FBackColor", "");
        user.setValue("Colors/PVColor", "$zz");
        user.setValue("Startup/DefaultTab", "gifs");
        user.setValue("Display/NavArrow", 99);
        user.setValue("Thumbnails/Height", "tall");
        user.setValue("Startup/LastPathData", viewer.pictures.path());
        user.sync();
        viewer.start();
        QCOMPARE(viewer.form().windowTitle(), QString("Lumipane - v3.2"));
        QCOMPARE(viewer.kindTabs()->currentIndex(), 0);
        QCOMPARE(viewer.status(2), QString("Files: 4"));
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    void nextAndPrevious()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        FileList *files = viewer.fileList();
        viewer.selectTab(1);
        // Without a selection Next goes to the first file, row 0. Further down, Previous without a
        // selection goes to the last.
        viewer.trigger("nextAction");
        QCOMPARE(files->itemIndex(), 0);
        viewer.trigger("nextAction");
        QCOMPARE(files->itemIndex(), 1);
        viewer.trigger("nextAction"); // the last item: no wrap-around
        QCOMPARE(files->itemIndex(), 1);
        viewer.trigger("previousAction");
        viewer.trigger("previousAction"); // the first item stays
        QCOMPARE(files->itemIndex(), 0);
        // Clears the selection without changing the listing, so that Previous is tried from
        // nowhere: of two files it must choose row 1 and show it.
        files->setItemIndex(-1);
        viewer.trigger("previousAction");
        QCOMPARE(files->itemIndex(), 1);
        QVERIFY(viewer.pictureView()->hasPicture());

        // An empty list: nothing selected, the view back at natural size.
        viewer.selectTab(2);
        ScratchFolder empty;
        viewer.directoryList()->setDirectory(empty.path());
        // The zoom can be set with no picture in view. It is moved to 250 here so that the return
        // to 100, caused by Next on the empty list, can be seen.
        viewer.prompts.answer(QStringLiteral("250"));
        viewer.trigger("zoomOtherAction");
        QCOMPARE(viewer.form().zoomPercent(), 250);
        viewer.trigger("nextAction");
        QCOMPARE(files->itemIndex(), -1);
        QCOMPARE(viewer.form().zoomPercent(), 100);
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    void zoom()
    {
        Viewer viewer;
        writePicture(viewer.pictures.filePath("wide.bmp"), QSize(200, 100), Qt::red);
        writePicture(viewer.pictures.filePath("odd.bmp"), QSize(101, 101), Qt::red);
        viewer.startIn(viewer.pictures.path());
        MainWindow &form = viewer.form();
        PictureView *picture = viewer.pictureView();
        auto *zoomButton = viewer.control<QToolButton>("zoomButton");
        viewer.selectTab(2);
        viewer.click("wide.bmp");
        QCOMPARE(form.zoomPercent(), 100);
        // The button adds 50 to the zoom at each click: 200 x 100 becomes 300 x 150 at 150 % and
        // 400 x 200 at 200 %. The menu commands after it set the zoom outright, whatever it was
        // before.
        zoomButton->click();
        QCOMPARE(picture->size(), QSize(300, 150));
        zoomButton->click();
        QCOMPARE(picture->size(), QSize(400, 200));
        viewer.trigger("zoom50Action");
        QCOMPARE(picture->size(), QSize(100, 50));
        viewer.trigger("zoom100Action");
        QCOMPARE(picture->size(), QSize(200, 100));
        QVERIFY(!picture->isZoomed());

        viewer.click("odd.bmp");
        // The odd size shows the rounding: 101 x 75 / 100 is 75.75, which must give 76 pixels and
        // not a truncated 75.
        viewer.prompts.answer(QStringLiteral("75"));
        viewer.trigger("zoomOtherAction");
        QCOMPARE(form.zoomPercent(), 75);
        QCOMPARE(picture->size(), QSize(76, 76));
        const auto &asked = viewer.prompts.records().last();
        QCOMPARE(asked.text, QString("Zoom by...."));
        QCOMPARE(asked.detail, QString("Type in the percentage you want to zoom by: "));
        QCOMPARE(asked.extra, QString());
        // Zero and text that is no number are dropped without an error. Zoom and size keep their
        // values from before the question, and so they do after Cancel below.
        for (const QString &answer : { QStringLiteral("0"), QStringLiteral("abc") }) {
            viewer.prompts.answer(answer);
            viewer.trigger("zoomOtherAction");
            QCOMPARE(form.zoomPercent(), 75);
            QCOMPARE(picture->size(), QSize(76, 76));
        }
        viewer.prompts.answerCancel();
        viewer.trigger("zoomOtherAction");
        QCOMPARE(form.zoomPercent(), 75);
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    // A photograph larger than the view is shrunk into it, keeping its shape, and follows the
    // window; a small picture keeps its size in the middle of the view.
    void largePicturesFitTheView()
    {
        Viewer viewer;
        writePicture(viewer.pictures.filePath("large.bmp"), QSize(1600, 400), Qt::red);
        writePicture(viewer.pictures.filePath("small.bmp"), QSize(40, 20), Qt::red);
        MainWindow &form = viewer.showOnBitmapTab();
        PictureView *picture = viewer.pictureView();
        auto *area = viewer.control<QScrollArea>("pictureArea");
        // Fitting means no larger than the viewport in either direction and still four times as
        // wide as high. The slack of 4 is one pixel of height times that ratio, so it allows for
        // rounding: a width of 602 goes with a height of 150 or 151.
        const auto fitsInView = [&] {
            const QSize room = area->viewport()->size();
            return picture->width() <= room.width() && picture->height() <= room.height()
                && qAbs(picture->width() - 4 * picture->height()) <= 4;
        };

        viewer.click("large.bmp");
        QVERIFY(picture->isZoomed());
        QVERIFY(fitsInView());
        QVERIFY(form.zoomPercent() < 100);
        const QSize wide = picture->size();
        // The window gets narrower but keeps its height. For a picture this wide the width sets
        // the limit, so the fitted picture has to shrink.
        form.resize(700, 700);
        QTRY_VERIFY(picture->width() < wide.width());
        QVERIFY(fitsInView());

        viewer.click("small.bmp");
        QVERIFY(!picture->isZoomed());
        QCOMPARE(form.zoomPercent(), 100);
        const QPoint middle = picture->mapTo(area->viewport(), picture->rect().center());
        // Centring halves whole pixels, so the two middles may differ by up to 2.
        QVERIFY(qAbs(middle.x() - area->viewport()->width() / 2) <= 2);
        QVERIFY(qAbs(middle.y() - area->viewport()->height() / 2) <= 2);

        // Off, a picture opens at 100 % as always; F fits it on demand.
        viewer.options().setFitLargePictures(false);
        // The small picture was in view, so this click opens the large one afresh under the
        // changed option.
        viewer.click("large.bmp");
        QCOMPARE(picture->size(), QSize(1600, 400));
        QCOMPARE(form.zoomPercent(), 100);
        viewer.trigger("fitAction");
        QVERIFY(fitsInView());
        // A zoom command leaves fitting: the window's size no longer changes the picture.
        viewer.trigger("zoom200Action");
        form.resize(800, 700);
        // The test wants nothing to happen, and there is no event to wait for in that case. A
        // short run of the event loop gives a wrong refit its chance before the size is compared
        // with 200 % of 1600 x 400.
        QTest::qWait(20);
        QCOMPARE(picture->size(), QSize(3200, 800));
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    void zoomStepsInAndOut()
    {
        Viewer viewer;
        writePicture(viewer.pictures.filePath("wide.bmp"), QSize(200, 100), Qt::red);
        MainWindow &form = viewer.showOnBitmapTab();
        viewer.click("wide.bmp");
        PictureView *picture = viewer.pictureView();
        // The rows build on one another, since a step starts from the zoom the last one left: 100,
        // 125, 150, 125, 100, 75. The sizes follow from 200 x 100, for instance 250 x 125 at 125
        // %. A row added in the middle changes what the later ones must expect.
        const struct
        {
            const char *action;
            int percent;
            QSize size;
        } steps[] = {
            { "zoomInStepAction", 125, QSize(250, 125) },
            { "zoomInStepAction", 150, QSize(300, 150) },
            { "zoomOutStepAction", 125, QSize(250, 125) },
            { "zoomOutStepAction", 100, QSize(200, 100) },
            { "zoomOutStepAction", 75, QSize(150, 75) },
            { "zoom100Action", 100, QSize(200, 100) },
        };
        for (const auto &step : steps) {
            viewer.trigger(step.action);
            QCOMPARE(form.zoomPercent(), step.percent);
            QCOMPARE(picture->size(), step.size);
        }
        // The design's Zoom button still adds 50 to what is shown.
        viewer.control<QToolButton>("zoomButton")->click();
        QCOMPARE(form.zoomPercent(), 150);
        // The keys reach the steps while the focus is in the file list.
        QTest::keyClick(viewer.fileList(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form.zoomPercent(), 125);
        QTest::keyClick(viewer.fileList(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(form.zoomPercent(), 100);
    }

    // Ctrl+wheel zooms with the point under the pointer held in place.
    void wheelZoomKeepsThePointUnderThePointer()
    {
        Viewer viewer;
        writePicture(viewer.pictures.filePath("big.bmp"), QSize(800, 600), Qt::red);
        MainWindow &form = viewer.showOnBitmapTab();
        // Fitting is off, so the 800 x 600 picture opens at 100 % even if the view is smaller. The
        // factor 1.25 below depends on that start.
        viewer.options().setFitLargePictures(false);
        viewer.click("big.bmp");
        PictureView *picture = viewer.pictureView();
        QWidget *viewport = viewer.control<QScrollArea>("pictureArea")->viewport();
        const QPoint pointer(150, 120);
        // The pointer's place on the picture, divided by the zoom in force, which is 1.0 here. If
        // it were 150,120, the same spot would lie at 187.5,150 after the zoom. Scrolling goes by
        // whole pixels, hence the tolerance of one pixel.
        const QPointF before = QPointF(picture->mapFrom(viewport, pointer)) / 1.0;
        QWheelEvent wheel(pointer, viewport->mapToGlobal(pointer), {}, QPoint(0, 120), Qt::NoButton,
            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        // One notch of 120 is one step, from 100 to 125 %, so 800 x 600 becomes 1000 x 750.
        QCOMPARE(form.zoomPercent(), 125);
        QCOMPARE(picture->size(), QSize(1000, 750));
        const QPointF after = picture->mapFrom(viewport, pointer);
        // The same spot of the picture, now 1.25 times as far from its corner.
        QVERIFY2(
            qAbs(after.x() - before.x() * 1.25) <= 1 && qAbs(after.y() - before.y() * 1.25) <= 1,
            qPrintable(QStringLiteral("%1,%2 then %3,%4")
                           .arg(before.x())
                           .arg(before.y())
                           .arg(after.x())
                           .arg(after.y())));
        // A wheel turn without Ctrl still scrolls.
        QWheelEvent plain(pointer, viewport->mapToGlobal(pointer), {}, QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &plain);
        QCOMPARE(form.zoomPercent(), 125);
    }

    // In the picture view the keys of every viewer step through the list.
    void steppingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("keypad");
        // The numbers are rows among the four pictures, 0 for a.gif to 3 for d.bmp. At either end
        // the row stays, 3 to 3 and 0 to 0, so there is no wrap-around. The keypad rows send the
        // same keys with the keypad modifier, which must make no difference.
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 1 << false;
        QTest::newRow("keypad Right") << int(Qt::Key_Right) << 0 << 1 << true;
        QTest::newRow("keypad Page Up") << int(Qt::Key_PageUp) << 2 << 1 << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 1 << false;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << 1 << false;
        QTest::newRow("Right at the last") << int(Qt::Key_Right) << 3 << 3 << false;
        QTest::newRow("Left") << int(Qt::Key_Left) << 2 << 1 << false;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 2 << 1 << false;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 2 << 1 << false;
        QTest::newRow("Left at the first") << int(Qt::Key_Left) << 0 << 0 << false;
        QTest::newRow("Home") << int(Qt::Key_Home) << 2 << 0 << false;
        QTest::newRow("End") << int(Qt::Key_End) << 1 << 3 << false;
    }
    void steppingKeys()
    {
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, keypad);
        Viewer viewer;
        // Without the two other files the All tab holds pictures only, so End lands on d.bmp and
        // the rows match the list in the test.
        for (const char *other : { "e.txt", "README" })
            QVERIFY(QFile::remove(viewer.pictures.filePath(other)));
        QVERIFY(viewer.startActive());
        viewer.selectTab(3);
        const QStringList pictures { "a.gif", "b.JPG", "c.jpeg", "d.bmp" };
        QCOMPARE(viewer.listed(), pictures);
        viewer.click(pictures.at(from));
        auto *area = viewer.control<QScrollArea>("pictureArea");
        // The key goes to the picture's scroll area, which would otherwise use many of these keys
        // to scroll.
        area->setFocus();
        QTest::keyClick(area, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(viewer.fileList()->fileName(), viewer.pictures.filePath(pictures.at(to)));
        QCOMPARE(viewer.pictureView()->picture().size(), QSize(20, 10));
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    // Leaving full screen, the picture view shows the picture stepped to there.
    void leavingFullScreenShowsTheLastPicture()
    {
        Viewer viewer;
        for (const char *other : { "e.txt", "README" })
            QVERIFY(QFile::remove(viewer.pictures.filePath(other)));
        QVERIFY(viewer.startActive());
        viewer.selectTab(3);
        viewer.click("a.gif");
        viewer.trigger("fullScreenAction");
        ShowSequence &sequence = viewer.program->player().sequence();
        // Confirms that full screen was opened for one picture and not for a show, as the keys
        // below are meant for that mode.
        QVERIFY(sequence.singlePicture());
        // Two steps to the right lead from a.gif over b.JPG to c.jpeg, and Escape leaves. The keys
        // go straight to the sequence, so the test does not depend on the full-screen window
        // getting the keyboard.
        for (const Qt::Key key : { Qt::Key_Right, Qt::Key_Right, Qt::Key_Escape })
            sequence.keyDown(key);
        QVERIFY(!sequence.scene().visible);
        QCOMPARE(viewer.fileList()->fileName(), viewer.pictures.filePath("c.jpeg"));
        QCOMPARE(viewer.pictureView()->picture().size(), QSize(20, 10));
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    void hugeZoomPaintsOnlyTheVisiblePart()
    {
        Viewer viewer;
        writePicture(viewer.pictures.filePath("tiny.bmp"), QSize(300, 200), Qt::blue);
        viewer.startIn(viewer.pictures.path());
        MainWindow &form = viewer.form();
        form.show();
        viewer.selectTab(2);
        viewer.click("tiny.bmp");
        viewer.prompts.answer(QStringLiteral("5000"));
        viewer.trigger("zoomOtherAction");
        // 5000 % of 300 x 200 is 15000 x 10000. At four bytes a pixel, an image of that size would
        // take 600 million bytes, which is why the view must not build it.
        QCOMPARE(viewer.pictureView()->size(), QSize(15000, 10000));
        // Painting a viewport of the zoomed picture must neither fail nor allocate it whole.
        const QImage shot
            = viewer.control<QScrollArea>("pictureArea")->viewport()->grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::blue));
    }

    // A metafile is drawn again at each zoom, so its edges stay sharp; what it leaves
    // transparent shows the view's background.
    void metafileIsDrawnAtItsZoom()
    {
        Viewer viewer;
        PictureView *picture = viewer.showRedSquareMetafile();
        QCOMPARE(picture->size(), QSize(96, 48));
        QWidget *area = viewer.control<QScrollArea>("pictureArea")->viewport();
        // The tests grab the viewport and not the picture, so points on the picture are shifted by
        // where its top left corner lies in the viewport.
        QPoint origin = picture->mapTo(area, QPoint(0, 0));
        // Drawn on a worker: shown once the drawing is done.
        const auto shownAt
            = [&](const QPoint &at) { return area->grab().toImage().pixelColor(origin + at); };
        // The point 100,60 lies outside the 96 x 48 picture, so it shows the bare background,
        // whether or not the drawing is done.
        const QColor background = shownAt(QPoint(100, 60));
        QTRY_COMPARE(shownAt(QPoint(24, 24)), QColor(Qt::red));
        QCOMPARE(shownAt(QPoint(72, 24)), background);

        viewer.prompts.answer(QStringLiteral("400"));
        viewer.trigger("zoomOtherAction");
        QCOMPARE(picture->size(), QSize(384, 192));
        origin = picture->mapTo(area, QPoint(0, 0)); // the smaller picture sat in the middle
        // At 400 % the right edge of the square moves from 48 to 192. Pixel 190 must be pure red
        // and 193 pure background; an enlarged copy of the small drawing, smoothed, would mix the
        // colours there.
        QTRY_COMPARE(shownAt(QPoint(190, 100)), QColor(Qt::red));
        QTRY_COMPARE(shownAt(QPoint(193, 100)), background);
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    // Repaints copy the metafile's drawing: its records are played again only for a new zoom.
    void metafileIsDrawnOncePerZoom()
    {
        Viewer viewer;
        PictureView *picture = viewer.showRedSquareMetafile();
        QWidget *area = viewer.control<QScrollArea>("pictureArea")->viewport();
        const QPoint inside = picture->mapTo(area, QPoint(24, 24));
        // The first drawing has to be finished before repaints are counted, or the count could
        // still change for that reason.
        QTRY_COMPARE(area->grab().toImage().pixelColor(inside), QColor(Qt::red));
        // repaint() paints at once, where calls of update() may be merged into one. So these are
        // three separate paints, and the count of drawings must stay at 1.
        for (int i = 0; i < 3; ++i)
            picture->repaint();
        QCOMPARE(picture->metafileDrawings(), 1);

        viewer.trigger("zoom200Action");
        QCOMPARE(picture->size(), QSize(192, 96));
        picture->repaint();
        // The new zoom calls for one new drawing, done on a worker, so the count is awaited. The
        // repaints after it must again leave it alone.
        QTRY_COMPARE(picture->metafileDrawings(), 2);
        for (int i = 0; i < 3; ++i)
            picture->repaint();
        QCOMPARE(picture->metafileDrawings(), 2);
    }

    void undecodablePictureKeepsTheView()
    {
        Viewer viewer;
        // The suffix says JPEG but the bytes are no picture, so the file is listed and counted on
        // as one until it is decoded.
        writeBytes(viewer.pictures.filePath("broken.jpg"), QByteArray(100, '\x33'));
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(1);
        viewer.click("b.JPG");
        const QImage shown = viewer.pictureView()->picture();
        // Through the menu, as a user gets it: the error goes to the error box.
        FileList *files = viewer.fileList();
        files->setItemIndex(int(viewer.listed().indexOf("b.JPG")));
        // The tab lists b.JPG, then broken.jpg, so Next meets the broken file. The click signal
        // below meets it a second time, and each way must report it once, which makes two errors.
        viewer.trigger("nextAction");
        const int row = int(viewer.listed().indexOf("broken.jpg"));
        files->setItemIndex(row);
        emit files->itemClicked(files->item(row));
        QCOMPARE(viewer.prompts.errors().size(), 2);
        QVERIFY(viewer.prompts.errors().first().contains("broken.jpg"));
        // A failed decode must not clear the view, so the picture of b.JPG is still there after
        // both attempts.
        QCOMPARE(viewer.pictureView()->picture(), shown);
    }

    // During a long decode the window keeps answering; what is asked for last is what shows.
    void slowPictureLeavesTheWindowAnswering_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QString>("page");
        // The size is what the view holds at the end: 20 x 10 for b.JPG, nothing for an empty
        // folder, and the full 3200 x 2400 where the user only changed the page.
        QTest::newRow("another picture chosen") << "picture" << QSize(20, 10) << "picturePage";
        QTest::newRow("another folder chosen") << "folder" << QSize(0, 0) << "thumbnailPage";
        // The picture comes, but the view the user turned to stays in front.
        QTest::newRow("thumbnail view chosen")
            << "thumbnails" << QSize(3200, 2400) << "thumbnailPage";
    }
    void slowPictureLeavesTheWindowAnswering()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QSize, shown);
        QFETCH(QString, page);
        Viewer viewer;
        // Noise compresses badly and the picture is large, which makes the decoding long enough
        // for the window to have to wait.
        writeNoisePicture(viewer.pictures.filePath("a langsam ü.jpg"), QSize(3200, 2400));
        ScratchFolder empty;
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(1);
        bool clickReturned = false;
        bool handledDuringTheWait = false;
        // The timer is due at once but needs a running event loop. It can fire before click()
        // returns only if the window handles events while it waits for the decode. The flag
        // records this, and the second choice is made in the middle of the first.
        QTimer::singleShot(0, &viewer.form(), [&] {
            handledDuringTheWait = !clickReturned;
            if (meanwhile == QLatin1String("picture"))
                viewer.click("b.JPG");
            else if (meanwhile == QLatin1String("folder"))
                viewer.directoryList()->setDirectory(empty.path());
            else
                viewer.trigger("thumbnailViewAction");
        });
        viewer.click("a langsam ü.jpg");
        clickReturned = true;
        QVERIFY(handledDuringTheWait);
        // The first decode may finish after the newer choice has been made. Its result must then
        // be dropped and must not replace what was asked for last.
        QCOMPARE(viewer.pictureView()->picture().size(), shown);
        QCOMPARE(viewer.viewTabs()->currentWidget(), viewer.control<QWidget>(qPrintable(page)));
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    // The next picture is decoded while the shown one is looked at, and decoded again when its
    // file changed meanwhile.
    void nextPictureIsPreparedAhead_data()
    {
        QTest::addColumn<bool>("rewritten");
        QTest::addColumn<QSize>("shown");
        // Once the file is removed, its picture can come only from what was prepared. This proves
        // that the prepared picture is used, which a file still in place could not show.
        QTest::newRow("gone since: shown as prepared") << false << QSize(20, 10);
        QTest::newRow("rewritten since: decoded again") << true << QSize(30, 30);
    }
    void nextPictureIsPreparedAhead()
    {
        QFETCH(bool, rewritten);
        QFETCH(QSize, shown);
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(1);
        viewer.click("b.JPG");
        // The file may be changed only after the preparation has ended. Otherwise the removal
        // could come before the file is read, and nothing would be prepared.
        viewer.form().waitForPreparedPictures();
        const QString next = viewer.pictures.filePath("c.jpeg");
        if (rewritten)
            writePicture(next, QSize(30, 30), Qt::red, "jpeg");
        else
            QVERIFY(QFile::remove(next));
        // No event loop runs between the change of the file and this step, so the list has not yet
        // dropped a removed c.jpeg and Next still leads to it.
        viewer.trigger("nextAction");
        QCOMPARE(viewer.pictureView()->picture().size(), shown);
        QVERIFY(viewer.prompts.errors().isEmpty());
    }

    void close_data()
    {
        QTest::addColumn<bool>("exitConf");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("lastPath");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saves");
        // Settings are saved only if the window closes and the last folder is to be remembered, so
        // the last column is true for those two rows alone. Where no question is asked, the answer
        // column has no effect.
        QTest::newRow("no question, remember") << false << false << true << true << true;
        QTest::newRow("no question, forget") << false << false << false << true << false;
        QTest::newRow("asked, Yes, remember") << true << true << true << true << true;
        QTest::newRow("asked, No") << true << false << true << false << false;
        QTest::newRow("asked, Yes, forget") << true << true << false << true << false;
    }
    void close()
    {
        QFETCH(bool, exitConf);
        QFETCH(bool, answerYes);
        QFETCH(bool, lastPath);
        QFETCH(bool, closes);
        QFETCH(bool, saves);
        Viewer viewer;
        {
            // The block ends the life of this QSettings object, which writes its values out. The
            // file read just below therefore holds them.
            QSettings user = viewer.store.user();
            user.setValue("Exit/ExitConf", exitConf ? 1 : 0);
            user.setValue("Startup/LastPath", lastPath ? 1 : 0);
            user.setValue("Startup/LastPathData", viewer.pictures.path());
        }
        QFile stored(viewer.store.userFile());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray before = stored.readAll();
        stored.close();

        viewer.start();
        ScratchFolder other;
        // Moves to a folder other than the stored one, so that a save on closing can be told from
        // no save.
        viewer.directoryList()->setDirectory(other.path());
        // An answer is queued only when the question will come.
        if (exitConf)
            answerYes ? viewer.prompts.answerYes() : viewer.prompts.answerNo();
        QCOMPARE(viewer.closeWindow(), closes);
        if (exitConf)
            QCOMPARE(viewer.prompts.texts().last(), QString("Are you sure you want to exit?"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray after = stored.readAll();
        if (saves) {
            QCOMPARE(viewer.store.user().value("Startup/LastPathData").toString(), other.path());
            // A save covers more than the folder: the thumbnail width, which this test never
            // stored, must be in the file with its value of 100.
            QCOMPARE(viewer.store.user().value("Thumbnails/Width").toInt(), 100);
        } else {
            // The file is compared byte by byte, so a close that saves nothing must not even
            // rewrite or reorder it.
            QCOMPARE(after, before);
        }
    }

    // The window opens with the focus in the folder list, and Tab walks the controls without
    // stopping at a tool button.
    void focusStartsInTheFolderListAndSkipsToolButtons()
    {
        Viewer viewer;
        QVERIFY(viewer.startActive());
        QWidget *first = QApplication::focusWidget();
        QCOMPARE(first, viewer.directoryList());
        QStringList stops;
        // Tab is pressed until the focus is back at the start. The limit of 40 stops the loop if
        // it never gets there, and the check below counts that as a failure, as it does a round of
        // two stops or fewer.
        for (QWidget *at = first; stops.size() < 40;) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            if (!at || at == first)
                break;
            // The class name goes in front of the object name, so the tool buttons can be filtered
            // out by class, and a failure lists the whole round.
            stops << QString::fromLatin1(at->metaObject()->className()) + ' ' + at->objectName();
        }
        QVERIFY2(stops.size() > 2 && stops.size() < 40, qPrintable(stops.join(", ")));
        QCOMPARE(stops.filter(QStringLiteral("QToolButton")), QStringList {});
    }

    // A folder whose name is not UTF-8 is entered again at the next start.
    void rememberedFolderWhoseNameIsNotUtf8()
    {
        Viewer viewer;
        const QByteArray folder = QFile::encodeName(viewer.pictures.path()) + "/caf\xe9";
        // The system call takes the bytes of the name as they are, including the lone E9, which is
        // not valid UTF-8.
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        viewer.store.user().setValue("Startup/LastPath", 1);
        viewer.startIn(viewer.pictures.path());
        viewer.directoryList()->setDirectory(nameFromNative(folder));
        QVERIFY(viewer.closeWindow());
        // The first program has to be gone before the settings are read from their files again.
        // The second start then sees what was really written and not values still held in memory.
        viewer.program.reset();
        viewer.store.readFromFilesAgain();
        viewer.start();
        // Compared as native bytes, since the round trip through the settings must give back the
        // exact name on disk. Both lists have to be in that folder.
        QCOMPARE(nativeName(viewer.directoryList()->directory()), folder);
        QCOMPARE(nativeName(viewer.fileList()->directory()), folder);
        QCOMPARE(viewer.prompts.errors(), QStringList {});
    }

    void helpMessage()
    {
        Viewer viewer;
        viewer.start();
        viewer.trigger("helpAction");
        QCOMPARE(viewer.prompts.records().size(), 1);
        QCOMPARE(viewer.prompts.records().first().kind, ScriptedPrompts::Kind::Information);
        QCOMPARE(viewer.prompts.texts(), QStringList({ "Only God can truly help!" }));
    }

    // Names of folders and files and lines of show files show as written wherever they show.
    void markupInNamesShowsAsWritten()
    {
        Viewer viewer;
        // The slash of the closing tag is a path separator, so this names two nested folders, and
        // the inner one holds the picture.
        const QString folder = viewer.pictures.filePath("<b>bold</b>");
        const QString picture = writePicture(folder + "/<i>x.bmp", QSize(20, 10), Qt::green, "bmp");
        const QString show
            = writeBytes(viewer.pictures.filePath("show.ssf"), "111P1\r\n" + picture.toLocal8Bit());
        viewer.startIn(folder);
        viewer.form().show();
        viewer.form().buildThumbnailView();
        QCOMPARE(viewer.form().tiles().size(), 1);
        ThumbnailTile *tile = viewer.form().tiles().first();
        QCOMPARE(tile->hint(), QStringLiteral("<i>x.bmp"));
        // The tool tip may be rich text, so it is read as HTML and turned back into plain text.
        // The result equals the file name only if its angle brackets were escaped.
        QTextDocument tip;
        tip.setHtml(tile->toolTip());
        QCOMPARE(tip.toPlainText(), QStringLiteral("<i>x.bmp"));

        ShowEditorWindow &editor = viewer.program->showEditor();
        editor.show();
        // The button asks for a picture's path, so the answer must be waiting before it is
        // clicked.
        viewer.prompts.answer(picture);
        editor.findChild<QPushButton *>("addPictureButton")->click();
        auto *showList = editor.findChild<QListWidget *>("showList");
        showList->setCurrentRow(0);
        QTest::mouseClick(showList->viewport(), Qt::LeftButton, {},
            showList->visualItemRect(showList->item(0)).center());
        viewer.program->player().playShowFile(show);

        QStringList shownWithMarkup;
        // Looks through the labels of the whole process, since the editor and the player are
        // windows of their own. A QLabel by default guesses whether its text is rich, so a label
        // that shows a name must be set to plain text.
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = qobject_cast<QLabel *>(widget);
            if (!label || !label->text().contains(QLatin1String("<i>")))
                continue;
            shownWithMarkup << label->objectName();
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        }
        shownWithMarkup.sort();
        // Naming the labels found keeps the loop from passing because it met none. A new label
        // that shows such a name has to be added here.
        QCOMPARE(shownWithMarkup, QStringList({ "fileNameValue", "selectedEntry" }));
        QVERIFY(viewer.prompts.errors().isEmpty());
        // The show is stopped before the test ends, so that it does not run on while the program
        // is taken down.
        viewer.program->player().sequence().stopShow();
        editor.hide();
    }

    void otherWindowsAreMadeOnFirstUseAndKept()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        // Counts the player windows among the top-level widgets of the process. They are not
        // searched among the main window's dialogs, where the editor is found.
        const auto players = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::count_if(windows.begin(), windows.end(),
                [](QWidget *w) { return qobject_cast<PlayerWindow *>(w); });
        };
        QVERIFY(viewer.form().findChildren<QDialog *>().isEmpty());
        QCOMPARE(players(), 0);

        // The editor brings the preferences dialog it opens along.
        ShowEditorWindow &editor = viewer.program->showEditor();
        // A second request must return the same object. Addresses are compared, as a new window
        // with equal contents would be a mistake too.
        QCOMPARE(&viewer.program->showEditor(), &editor);
        QCOMPARE(editor.parent(), &viewer.form());
        QCOMPARE(viewer.form().findChildren<QDialog *>().size(), 2);
        PlayerWindow &player = viewer.program->player();
        QCOMPARE(&viewer.program->player(), &player);
        QCOMPARE(players(), 1);
    }

    void openDirectory()
    {
        Viewer viewer;
        // No folder is entered at the start, so the count field is empty and a later "Files: 4"
        // can come only from the dialog.
        viewer.store.user().setValue("Startup/LastPath", 0);
        viewer.start();
        OpenDirectoryDialog &dialog = viewer.program->openDirectoryDialog();
        auto *edit = dialog.findChild<QLineEdit *>("pathEdit");
        QVERIFY(edit);
        QCOMPARE(dialog.windowTitle(), QString("Open Directory...."));
        QCOMPARE(dialog.findChild<QLabel *>("pathLabel")->text(), QString("&Type in a path: "));
        QCOMPARE(dialog.findChild<QToolButton *>("okButton")->text(), QString("&OK   "));
        QCOMPARE(dialog.findChild<QToolButton *>("cancelButton")->text(), QString("&Cancel "));

        // The action does not return until the dialog is closed, so the typing is queued first and
        // runs inside the dialog's own event loop. Triggering first would leave nobody to close
        // it.
        auto typeAndPress = [&](const QString &text, Qt::Key key) {
            QTimer::singleShot(0, &dialog, [&dialog, edit, text, key] {
                edit->setText(text);
                QTest::keyClick(edit, key);
                // An empty edit leaves the dialog open; Esc then closes it.
                if (dialog.isVisible())
                    QTest::keyClick(edit, Qt::Key_Escape);
            });
            viewer.trigger("openDirectoryAction");
        };
        typeAndPress(QString(), Qt::Key_Return);
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(viewer.status(2), QString());

        // A folder that does not exist must change nothing in the window. The check for no prompts
        // further down shows that it raises no message box either.
        typeAndPress(viewer.pictures.filePath("missing"), Qt::Key_Return);
        QCOMPARE(viewer.status(2), QString());

        // Enter on the keypad is a key of its own in Qt and must be accepted as Return is.
        typeAndPress(viewer.pictures.path(), Qt::Key_Enter);
        QCOMPARE(dialog.result(), 1);
        // The edit is emptied for its next use, while the accepted path stays available from
        // directoryPath().
        QCOMPARE(edit->text(), QString());
        QCOMPARE(dialog.directoryPath(), viewer.pictures.path());
        QCOMPARE(viewer.directoryList()->directory(), viewer.pictures.path());
        QCOMPARE(viewer.fileList()->directory(), viewer.pictures.path());
        QCOMPARE(viewer.status(2), QString("Files: 4"));
        QVERIFY(viewer.prompts.records().isEmpty());

        // The folder shown already: the list is read again, and the commands follow.
        viewer.selectTab(3);
        viewer.click("a.gif");
        QVERIFY(viewer.control<QAction>("deleteAction")->isEnabled());
        typeAndPress(viewer.pictures.path(), Qt::Key_Return);
        // Reading the same folder again drops the selection, so the commands that need a chosen
        // file must go off with it: menu items, the Zoom menu and the buttons alike.
        QCOMPARE(viewer.fileList()->itemIndex(), -1);
        for (const char *name : { "deleteAction", "copyAction", "moveAction", "fullScreenAction" })
            QVERIFY2(!viewer.control<QAction>(name)->isEnabled(), name);
        QVERIFY(!viewer.control<QMenu>("zoomMenu")->menuAction()->isEnabled());
        for (const char *name : { "deleteFileButton", "copyFileButton", "moveFileButton",
                 "fullScreenViewButton", "zoomButton" })
            QVERIFY2(!viewer.control<QToolButton>(name)->isEnabled(), name);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The include
// after it is needed because the class with Q_OBJECT is defined in a source file and not in a
// header, so its generated code has to be compiled here, after the class.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
