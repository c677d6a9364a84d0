/*
 * Drives the viewer's thumbnail view in-process as a user would, through actions, keys, mouse
 * clicks and folder changes, and compares tiles, status panels, file list and prompts with what is
 * expected. A test usually writes pictures into the fixture's folder, starts the program, builds
 * the view and reads the outcome through Viewer's helpers. Prompts are scripted, so an answer has
 * to be queued before the action that asks for it. A build lets events through while it works, and
 * BuildWatch uses those moments to record the progress text or to disturb the build midway.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "shared/widgets/file_system_controls.h"
#include "support/viewer_fixture.h"
#include "viewer/settings/options.h"
#include "viewer/shell/file_operations.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/program.h"
#include "viewer/thumbnail/thumbnail.h"

using namespace lumipane;
using namespace lumipane::test;

// The tileMenu table keeps lists of these answers in a test column, and Qt derives the metatype of
// a list from that of its element. The macro specializes a Qt template, so it has to stand outside
// the namespaces.
Q_DECLARE_METATYPE(lumipane::test::ScriptedPrompts::Answer)

namespace {

// The program started in a folder of pictures, its thumbnail area 330 wide.
struct Viewer : ViewerFixture
{
    // Qt reads GIF but cannot write it, so a ready 20x10 file is copied. QFile::copy does not
    // overwrite, so the name must be new to the folder.
    QString gif(const QString &name)
    {
        const QString path = pictures.filePath(name);
        QFile::copy(QStringLiteral(LUMIPANE_TEST_DATA "/green-20x10.gif"), path);
        return path;
    }
    // The format follows the extension: "b1.bmp" is written as BMP, and anything else as JPEG. A
    // name like "other.png" therefore gets JPEG bytes; the tests that need a real PNG call
    // writePicture themselves.
    QString picture(
        const QString &name, const QSize &size = QSize(64, 48), const QColor &color = Qt::red)
    {
        const QString ext = name.section(QLatin1Char('.'), -1).toLower();
        return writePicture(
            pictures.filePath(name), size, color, ext == QLatin1String("bmp") ? "bmp" : "jpeg");
    }
    // Tests write their pictures before this call, so that the startup listing already has them. A
    // failed QVERIFY here returns from this helper only; the calling test goes on.
    void start()
    {
        startIn(pictures.path());
        // A thumbnail area 330 wide, whatever the window's layout gives it.
        thumbnailArea()->setFixedWidth(330);
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }
    // Panels are numbered from 0, so index 3 is the fourth. It carries the progress text of a
    // build and is empty when none runs.
    QString status4() { return status(3); }
    QScrollArea *thumbnailArea() { return control<QScrollArea>("thumbnailArea"); }
    FileList *fileList() { return control<FileList>("fileList"); }
    QTabBar *kindTabs() { return control<QTabBar>("kindTabs"); }
    QWidget *shownView() { return control<QTabWidget>("viewTabs")->currentWidget(); }
    void showPictureView()
    {
        control<QTabWidget>("viewTabs")->setCurrentWidget(control<QWidget>("picturePage"));
    }
    // The tabs are 0 for GIF, 1 for JPEG, 2 for BMP and 3 for all formats. The file list follows
    // the tab, while a build on any of the first three takes in all three kinds.
    void selectTab(int index) { form().selectPictureKind(index); }
    // Selects the first listed file and shows it, as a click does.
    void clickFirstFile()
    {
        fileList()->setItemIndex(0);
        form().showSelectedPicture();
    }
    // The buffer behind qPrintable lives until the end of the full expression, which is long
    // enough for the lookup.
    QAction *action(const QString &name) { return control<QAction>(qPrintable(name)); }
    // The browsing controls, which a build leaves to the user.
    QList<QWidget *> browsingControls()
    {
        return { fileList(), control<DirectoryList>("directoryList"), kindTabs(),
            control<VolumeBox>("volumeBox") };
    }
    // Names come in the order of the tiles, so comparing this list checks the order of the view as
    // well as its content.
    QStringList hints()
    {
        QStringList names;
        for (ThumbnailTile *tile : form().tiles())
            names << tile->hint();
        return names;
    }
    // The comparison is case-sensitive, so "a.jpg" and "A.jpg" find different tiles. The tests use
    // the result without a null check, so the name must belong to a tile in the view.
    ThumbnailTile *tile(const QString &name)
    {
        for (ThumbnailTile *t : form().tiles())
            if (t->hint() == name)
                return t;
        return nullptr;
    }
};

// Watches a build from inside: what the status panel says each time events are let through, and
// whether the window and its browsing controls answer meanwhile, under a busy pointer.
struct BuildWatch
{
    QStringList progress;
    // Starts true and can only fall: one bad moment during the build keeps it false to the end.
    bool usableEachTime = true;
    QTimer timer;
    // Runs once, at the first progress text, inside the timer's callback and so while the build is
    // still on the call stack. Set it before the build is triggered.
    std::function<void()> onFirst;

    // The callback keeps a reference to the viewer, so the watch must not outlive it. The tests
    // declare the watch after the viewer, which destroys it first and ends the connection with the
    // timer.
    explicit BuildWatch(Viewer &v)
    {
        // A zero interval makes the timer due whenever events are processed, so each pause of the
        // build can be seen.
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, &v] {
            const QString text = v.status4();
            // Several ticks may fall on one progress step. An empty text or a repeat of the last
            // one is skipped, so the list holds one entry for each change.
            if (text.isEmpty() || (!progress.isEmpty() && progress.last() == text))
                return;
            progress << text;
            bool controlsEnabled = true;
            for (QWidget *w : v.browsingControls())
                controlsEnabled = controlsEnabled && w->isEnabled();
            // The pointer must be tested before its shape is read, because overrideCursor() is
            // null when no override is set.
            usableEachTime = usableEachTime && v.form().isEnabled() && controlsEnabled
                && QApplication::overrideCursor()
                && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            // The text was appended above, so the size is 1 only for the first one. Later ticks
            // with the same text have already returned, which keeps the hook from running twice.
            if (progress.size() == 1 && onFirst)
                onFirst();
        });
        timer.start();
    }
};

// Builds the expected panel texts, with the percent sign before the number: 10 gives "Generating
// Thumbnail View... %10".
QStringList percents(std::initializer_list<int> values)
{
    QStringList texts;
    for (int v : values)
        texts << QStringLiteral("Generating Thumbnail View... %") + QString::number(v);
    return texts;
}

// Checks that a finished, failed or ended build left nothing behind. A failure returns from this
// function only, but it is still recorded against the running test.
void verifyIdle(Viewer &v)
{
    QVERIFY(v.form().isEnabled());
    for (QWidget *w : v.browsingControls())
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // Override cursors form a stack, so null here means that each one set during the build was
    // also taken off again.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(v.status4(), QString());
    QCOMPARE(v.shownView(), v.control<QWidget>("thumbnailPage"));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in "_data" fills the table for the
// one named before it. Each test makes its own Viewer, so none depends on the folder or settings
// of another.
class TestThumbnailView : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. One of them puts a link to /dev/zero under a picture's name, and
    // reading that would never come to an end.
    void initTestCase() { test::limitRunawayFileUse(); }

    // The files are created out of order, yet the tiles come grouped by kind (GIF, JPEG, BMP) and
    // sorted by name within each. The text file and the PNG name take no part on the starting tab.
    void buildShowsEveryKindInMaskOrder()
    {
        Viewer v;
        for (const char *name : { "g3.gif", "g1.gif", "g2.gif" })
            v.gif(name);
        for (const char *name :
            { "j1.jpg", "j2.JPG", "p1.jpeg", "b1.bmp", "b2.bmp", "b3.bmp", "b4.bmp" })
            v.picture(name);
        writeBytes(v.pictures.filePath("notes.txt"), "x");
        v.picture("other.png");
        v.start();
        // Leaves the thumbnail page first, so that the check in verifyIdle shows that the build
        // itself brought it to the front.
        v.showPictureView();
        BuildWatch watch(v);
        v.action("thumbnailViewAction")->trigger();
        QCOMPARE(v.hints(),
            (QStringList { "g1.gif", "g2.gif", "g3.gif", "j1.jpg", "j2.JPG", "p1.jpeg", "b1.bmp",
                "b2.bmp", "b3.bmp", "b4.bmp" }));
        // Ten pictures make each one worth 10 percent, and the text counts the pictures done, so
        // it ends at 100.
        QCOMPARE(watch.progress, percents({ 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 }));
        QVERIFY(watch.usableEachTime);
        verifyIdle(v);
        QVERIFY(v.prompts.records().isEmpty());
        // Three 100-wide tiles a row in 330, rows 105 apart.
        for (int i = 0; i < v.form().tiles().size(); ++i)
            QCOMPARE(v.form().tiles()[i]->pos(), QPoint(105 * (i % 3), 105 * (i / 3)));
        // Ten tiles fill four rows. The width is 3 * 100 + 2 * 5 = 310 and the height 4 * 100 + 3
        // * 5 = 415, with no gap after the last tile.
        QCOMPARE(v.thumbnailArea()->widget()->size(), QSize(310, 415));
    }

    void tilesTakeTheirLookFromTheSettings()
    {
        Viewer v;
        v.picture("a.jpg", QSize(2000, 1500));
        v.start();
        // The settings change after the start and before the build, so the build has to read them
        // when it runs.
        v.options().setThumbWidth(80);
        v.options().setThumbHeight(60);
        v.options().setThumbHotTrack(false);
        v.options().setThumbFlat(true);
        v.options().setThumbColor(QStringLiteral("clNavy"));
        v.options().setThumbHighlightColor(QStringLiteral("$00123456"));
        v.form().buildThumbnailView();
        QCOMPARE(v.form().tiles().size(), 1);
        const ThumbnailTile &t = *v.form().tiles()[0];
        QCOMPARE(t.size(), QSize(80, 60));
        QVERIFY(t.autoShade() && t.capBorder() && t.flat() && !t.hotTrack());
        // Colour codes hold blue in the high byte and red in the low one, so navy, a half-bright
        // blue, is 0x800000.
        QCOMPARE(t.colors().color(), ColorCode(0x800000));
        QCOMPARE(t.hotColors().color(), ColorCode(0x123456));
        QCOMPARE(t.caption(), QStringLiteral("a.jpg"));
        // The natural size is that of the file, not of the reduced image held for drawing.
        QCOMPARE(t.picture().naturalSize, QSize(2000, 1500));
        // Only what is drawn is kept.
        QVERIFY(t.picture().image.width() <= 80 && t.picture().image.height() <= 60);
    }

    void colourTextsThatDoNotConvertKeepTheTilesOwn()
    {
        Viewer v;
        v.picture("a.jpg");
        v.start();
        // An untouched tile supplies the expected colours, so the test stays right if the defaults
        // change.
        const ThumbnailTile fresh;
        // A group edited by hand without its colours reads them as empty texts.
        v.options().setThumbColor(QString());
        v.options().setThumbHighlightColor(QStringLiteral("clNotAColour"));
        v.form().buildThumbnailView();
        QCOMPARE(v.form().tiles().size(), 1);
        QCOMPARE(v.form().tiles()[0]->colors().color(), fresh.colors().color());
        QCOMPARE(v.form().tiles()[0]->hotColors().color(), fresh.hotColors().color());
        QVERIFY(v.prompts.records().isEmpty());
    }

    // The picture count is still 0 when the program starts without a directory change, and the
    // build must cope with that. Each of the three files then adds a full 100 percent, which gives
    // 100, 200 and 300.
    void progressBeforeAnyDirectoryChange()
    {
        Viewer v;
        for (const char *name : { "a.bmp", "b.bmp", "c.bmp" })
            v.picture(name);
        // The program is to open in the current directory, so this must come before it is
        // constructed. The start() helper is passed over because it names the folder itself.
        QDir::setCurrent(v.pictures.path());
        v.store.user().setValue("Startup/LastPath", 0);
        v.program = std::make_unique<Program>(
            v.programDir.filePath("Lumipane"), v.prompts, v.splashRecorder());
        QCOMPARE(v.form().pictureCount(), 0);
        BuildWatch watch(v);
        v.form().buildThumbnailView();
        QCOMPARE(watch.progress, percents({ 100, 200, 300 }));
        QCOMPARE(v.form().tiles().size(), 3);
    }

    // The build order is a.gif, b.jpg, c.jpg, d.bmp. The first becomes a tile at 1 of 4, or 25
    // percent; the second fails and stops the build, so the two good files after it get no tile.
    // The tile already made stays, and one error names the file.
    void undecodableFileEndsTheBuild()
    {
        Viewer v;
        v.gif("a.gif");
        writeBytes(v.pictures.filePath("b.jpg"), "this is no JPEG");
        v.picture("c.jpg");
        v.picture("d.bmp");
        v.start();
        BuildWatch watch(v);
        v.action("thumbnailViewAction")->trigger();
        QCOMPARE(v.hints(), QStringList { "a.gif" });
        QCOMPARE(watch.progress, percents({ 25 }));
        QCOMPARE(v.prompts.errors().size(), 1);
        QVERIFY2(v.prompts.errors()[0].contains(QLatin1String("b.jpg")),
            qPrintable(v.prompts.errors()[0]));
        verifyIdle(v);
        QVERIFY(QFile::exists(v.pictures.filePath("b.jpg")));
    }

    // Count, build and list agree: regular files, not hidden, of the picture masks. A leftover
    // "._a.jpg" of another system, a folder "2019.jpg" and a pipe take no part.
    void hiddenEntriesFoldersAndPipesTakeNoPart()
    {
        Viewer v;
        v.picture("a.jpg");
        v.picture("b.bmp");
        writeBytes(v.pictures.filePath("._a.jpg"), "resource fork, no picture");
        QDir(v.pictures.path()).mkdir("2019.jpg");
        QDir(v.pictures.path()).mkdir(".cache.bmp");
        // Opening a pipe for reading blocks until a writer appears, so a build that tried to
        // decode this entry would hang.
        NamedPipe pipe(v.pictures.filePath("pipe.jpg"));
        // The link has a GIF's name but leads to a character device, so the file type has to be
        // judged by the target.
        QVERIFY(QFile::link("/dev/zero", v.pictures.filePath("zero.gif")));
        v.start();
        QCOMPARE(v.status(2), QStringLiteral("Files: 2"));
        // The tab for all formats takes in the most files, so what is left out here is left out
        // because of its type or its hidden name.
        v.selectTab(3);
        QCOMPARE(v.listed(), (QStringList { "a.jpg", "b.bmp" }));
        BuildWatch watch(v);
        v.action("thumbnailViewAction")->trigger();
        QCOMPARE(v.hints(), (QStringList { "a.jpg", "b.bmp" }));
        QCOMPARE(watch.progress, percents({ 50, 100 }));
        QVERIFY(v.prompts.records().isEmpty());
        verifyIdle(v);
        QVERIFY(!pipe.rescued());
    }

    // A folder and a file whose names are not UTF-8 (Latin-1 from an old archive): the folder is
    // entered from the directory list, the file is counted, listed with a replacement mark,
    // shown and made a tile.
    void namesThatAreNotUtf8()
    {
        Viewer v;
        // The folder name is joined as raw bytes, because a QString cannot carry a lone 0xFC
        // through to the file system. The escape ends at "n", which is no hex digit; a letter from
        // a to f there would be read as part of it.
        const QByteArray folder = QFile::encodeName(v.pictures.path()) + "/Bilder-M\xfcnchen";
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        writeBytesAtNative(folder + "/caf\xe9.bmp", pictureBytes(QSize(30, 20), Qt::blue, "bmp"));
        v.start();
        auto *directories = v.control<DirectoryList>("directoryList");
        // U+FFFD stands where the byte could not be decoded. Only the end of the item's text is
        // matched, so whatever precedes the name does not matter.
        const QList<QListWidgetItem *> found
            = directories->findItems(QStringLiteral("Bilder-M\uFFFDnchen"), Qt::MatchEndsWith);
        QCOMPARE(found.size(), 1);
        directories->setCurrentItem(found[0]);
        QTest::keyClick(directories, Qt::Key_Return);
        QVERIFY(v.prompts.records().isEmpty());
        QCOMPARE(v.status(2), QStringLiteral("Files: 1"));
        v.selectTab(2);
        QCOMPARE(v.listed(), QStringList { QStringLiteral("caf\uFFFD.bmp") });
        // The listed text cannot be turned back into the file's name, since U+FFFD would be
        // encoded as other bytes. Opening the picture therefore shows that the native name was
        // kept along with the item.
        v.clickFirstFile();
        QVERIFY(v.prompts.records().isEmpty());
        QCOMPARE(v.control<QWidget>("pictureView")->size(), QSize(30, 20));
        v.form().buildThumbnailView();
        QVERIFY(v.prompts.records().isEmpty());
        QCOMPARE(v.form().tiles().size(), 1);
        QCOMPARE(v.form().tiles()[0]->caption(), QStringLiteral("caf\uFFFD.bmp"));
        QCOMPARE(v.form().tiles()[0]->picture().naturalSize, QSize(30, 20));
    }

    void folderVanishingDuringTheBuild()
    {
        // Far more pictures than the build decodes ahead, so that some are read after the removal.
        constexpr int pictureCount = 64;
        Viewer v;
        // Two padded digits make the order by name equal the order by number: p02 comes before
        // p10.
        for (int i = 0; i < pictureCount; ++i)
            v.picture(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')));
        v.start();
        BuildWatch watch(v);
        const QString folder = v.pictures.path();
        // The folder goes at the first progress text, when at least one picture has been decoded
        // and many have not been read yet.
        watch.onFirst = [&] { QDir(folder).removeRecursively(); };
        v.action("thumbnailViewAction")->trigger();
        // How many pictures were read before the removal depends on timing, so the test sets only
        // bounds: at least one tile and fewer than 64. However many files are missing, one error
        // is reported.
        QVERIFY(!v.form().tiles().isEmpty());
        QVERIFY(v.form().tiles().size() < pictureCount);
        QCOMPARE(v.prompts.errors().size(), 1);
        QVERIFY2(v.prompts.errors()[0].startsWith(QLatin1String("Cannot open file")),
            qPrintable(v.prompts.errors()[0]));
        verifyIdle(v);
    }

    // Closing the window during a build ends the build: the pictures not yet decoded never are.
    void closingTheWindowCancelsTheBuild()
    {
        Viewer v;
        for (int i = 0; i < 40; ++i)
            v.picture(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')));
        v.start();
        BuildWatch watch(v);
        bool closed = false;
        // The window is closed from within the build's own event processing. It is only hidden,
        // not destroyed, as the checks below still ask it for its tiles.
        watch.onFirst = [&] { closed = v.form().close(); };
        v.action("thumbnailViewAction")->trigger();
        QVERIFY(closed);
        QVERIFY(!v.form().isVisible());
        QCOMPARE(v.form().tiles().size(), 1);
        // One of 40 pictures is 2.5 percent, which is shown as 2. No second text may follow after
        // the close.
        QCOMPARE(watch.progress, percents({ 2 }));
        QVERIFY(v.prompts.records().isEmpty());
    }

    // On the "&All" tab every format the loader reads gets a tile after the three kinds, and the
    // count takes them in; the other tabs count and show the three kinds only.
    void allTabShowsEveryFormat()
    {
        Viewer v;
        v.gif("g.gif");
        v.picture("j.jpg");
        v.picture("b.bmp");
        // Written out of order: the further formats are expected sorted by name (i.ico, p.png,
        // t.tiff) after the three kinds.
        for (const char *name : { "p.png", "i.ico", "t.tiff" })
            writePicture(v.pictures.filePath(name), QSize(32, 32), Qt::blue);
        writeBytes(v.pictures.filePath("notes.txt"), "x");
        v.start();
        QCOMPARE(v.status(2), QStringLiteral("Files: 3"));
        v.selectTab(3);
        QCOMPARE(v.status(2), QStringLiteral("Files: 6"));
        BuildWatch watch(v);
        v.form().buildThumbnailView();
        QCOMPARE(
            v.hints(), (QStringList { "g.gif", "j.jpg", "b.bmp", "i.ico", "p.png", "t.tiff" }));
        QCOMPARE(v.tile("p.png")->picture().naturalSize, QSize(32, 32));
        // Six pictures give uneven steps that are rounded to the nearest number: 1 of 6 is 16.67
        // and shows as 17, 2 of 6 is 33.33 and shows as 33.
        QCOMPARE(watch.progress, percents({ 17, 33, 50, 67, 83, 100 }));
        QVERIFY(v.prompts.errors().isEmpty());
        v.selectTab(0);
        QCOMPARE(v.status(2), QStringLiteral("Files: 3"));
        v.form().buildThumbnailView();
        QCOMPARE(v.hints(), (QStringList { "g.gif", "j.jpg", "b.bmp" }));
        v.selectTab(3);
        QCOMPARE(v.status(2), QStringLiteral("Files: 6"));
    }

    // Another folder or kind chosen during a build ends it and builds the view anew: no tile of the
    // old build lands in the new view.
    void choosingDuringTheBuildStartsOver_data()
    {
        QTest::addColumn<bool>("otherFolder");
        QTest::addColumn<QStringList>("hintsAfter");
        QTest::newRow("another folder") << true << QStringList { "x.jpg", "y.bmp" };
        QStringList all;
        for (int i = 0; i < 40; ++i)
            all << QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
        // The parentheses append q.png to the list before the list goes into the row. Without them
        // the name would be passed to the row as a value of its own.
        QTest::newRow("the All kind") << false << (all << QStringLiteral("q.png"));
    }

    void choosingDuringTheBuildStartsOver()
    {
        QFETCH(bool, otherFolder);
        QFETCH(QStringList, hintsAfter);
        Viewer v;
        for (int i = 0; i < 40; ++i)
            v.picture(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')));
        writePicture(v.pictures.filePath("q.png"), QSize(16, 16), Qt::blue);
        ScratchFolder other;
        writePicture(other.filePath("x.jpg"), QSize(16, 16), Qt::green);
        writePicture(other.filePath("y.bmp"), QSize(16, 16), Qt::green);
        v.start();
        BuildWatch watch(v);
        // The choice is made while the first build is still on the call stack. By the time
        // trigger() returns, the first build has ended and the new one is complete.
        watch.onFirst = [&] {
            if (otherFolder)
                v.control<DirectoryList>("directoryList")->setDirectory(other.path());
            else
                v.selectTab(3);
        };
        v.action("thumbnailViewAction")->trigger();
        QCOMPARE(v.hints(), hintsAfter);
        // The full paths are compared because a name alone would not show which folder its tile
        // came from.
        const QString folder = otherFolder ? other.path() : v.pictures.path();
        for (ThumbnailTile *tile : v.form().tiles())
            QCOMPARE(tile->filePath(), folder + QLatin1Char('/') + tile->hint());
        // Only the last text is compared, since the list also begins with what the abandoned build
        // reported.
        QCOMPARE(watch.progress.last(), percents({ 100 }).first());
        QVERIFY(v.prompts.records().isEmpty());
        verifyIdle(v);
    }

    // The grid has the focus after a build: arrows, Home and End move the current tile, Enter
    // shows its picture, the menu key opens its menu.
    void gridKeysMoveAndShow()
    {
        Viewer v;
        for (const char *name : { "a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg" })
            v.picture(name);
        v.start();
        // A widget reports focus only while its window is active, so the checks on hasFocus() and
        // the key events wait for that.
        v.form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v.form()));
        v.selectTab(1);
        v.form().buildThumbnailView();
        QScrollArea *grid = v.thumbnailArea();
        QVERIFY(grid->hasFocus());
        // Joins the names of all marked tiles, so two tiles marked at once give "a.jpg b.jpg" and
        // fail the comparison.
        const auto current = [&] {
            QStringList marked;
            for (ThumbnailTile *t : v.form().tiles())
                if (t->isCurrent())
                    marked << t->hint();
            return marked.join(QLatin1Char(' '));
        };
        QCOMPARE(current(), QString());
        // The tiles stand as a b c over d e. With none current, the first Right marks a; the next
        // goes to b, Down moves three places on to e, and Up returns to b. Left gives a, End gives
        // e, Home gives a, and the last Right leaves b current for the menu and Enter below.
        const QList<std::pair<Qt::Key, QString>> steps { { Qt::Key_Right, "a.jpg" },
            { Qt::Key_Right, "b.jpg" }, { Qt::Key_Down, "e.jpg" }, { Qt::Key_Up, "b.jpg" },
            { Qt::Key_Left, "a.jpg" }, { Qt::Key_End, "e.jpg" }, { Qt::Key_Home, "a.jpg" },
            { Qt::Key_Right, "b.jpg" } };
        for (const auto &[key, name] : steps) {
            QTest::keyClick(grid, key);
            QCOMPARE(current(), name);
        }
        QTest::keyClick(grid, Qt::Key_Menu);
        auto *menu = v.control<QMenu>("tileMenu");
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(v.form().tileMenuFileName(), QStringLiteral("b.jpg"));
        menu->hide();
        // The focus is handed back explicitly, so that Enter reaches the grid after the menu has
        // been open.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(v.shownView(), v.control<QWidget>("picturePage"));
        QCOMPARE(v.fileList()->item(v.fileList()->itemIndex())->text(), QStringLiteral("b.jpg"));
        QVERIFY(v.prompts.records().isEmpty());
    }

    // Del, Ctrl+C and Ctrl+M in the grid act on the current tile's file, not on the file list's.
    void gridKeysActOnTheCurrentTile_data()
    {
        // Keys and modifiers travel as int, which needs no metatype declaration. An empty answer
        // means a yes to a question; otherwise it is the target path, with "<dir>" standing for
        // the folder, which exists only once the row runs.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("listedAfter");
        QTest::newRow("Del") << int(Qt::Key_Delete) << int(Qt::NoModifier) << QString()
                             << QStringList { "a.jpg", "c.jpg" };
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "<dir>/b2.jpg"
                                << QStringList { "a.jpg", "b.jpg", "b2.jpg", "c.jpg" };
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << int(Qt::ControlModifier) << "<dir>/sub/b.jpg"
                                << QStringList { "a.jpg", "c.jpg" };
    }

    void gridKeysActOnTheCurrentTile()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, answer);
        QFETCH(QStringList, listedAfter);
        Viewer v;
        v.picture("a.jpg", QSize(10, 10));
        // The three pictures differ in width, so their bytes tell whether the right file was
        // copied or moved. They are read now because Del and Ctrl+M take the file away.
        const QByteArray b = readBytes(v.picture("b.jpg", QSize(20, 10)));
        v.picture("c.jpg", QSize(30, 10));
        QDir(v.pictures.path()).mkdir("sub");
        v.start();
        // Without the question about a new view, each command asks exactly one thing, which the
        // count of records below relies on.
        v.options().setConfirmNewView(false);
        v.form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v.form()));
        v.selectTab(1);
        v.fileList()->setItemIndex(2); // c.jpg, which the menus' own keys would take
        v.form().buildThumbnailView();
        // The first Right marks a.jpg and the second b.jpg, while the file list stays on c.jpg.
        QTest::keyClick(v.thumbnailArea(), Qt::Key_Right);
        QTest::keyClick(v.thumbnailArea(), Qt::Key_Right);
        if (answer.isEmpty())
            v.prompts.answerYes();
        else
            v.prompts.answer(QString(answer).replace("<dir>", v.pictures.path()));
        QTest::keyClick(v.thumbnailArea(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(v.prompts.errors().isEmpty());
        QCOMPARE(v.prompts.records().size(), 1);
        QCOMPARE(v.listed(), listedAfter);
        const QString moved = v.pictures.filePath("sub/b.jpg");
        if (key == Qt::Key_C)
            QCOMPARE(readBytes(v.pictures.filePath("b2.jpg")), b);
        // For Del and Ctrl+C nothing may be in "sub", and the missing file reads as empty bytes.
        QCOMPARE(readBytes(moved), key == Qt::Key_M ? b : QByteArray());
    }

    // With nothing to show, the action still switches to the thumbnail page and returns to the
    // idle state.
    void emptyFolder()
    {
        Viewer v;
        v.start();
        v.showPictureView();
        v.action("thumbnailViewAction")->trigger();
        QVERIFY(v.form().tiles().isEmpty());
        verifyIdle(v);
    }

    void flowFollowsTheArea()
    {
        Viewer v;
        for (int i = 0; i < 4; ++i)
            v.picture(QStringLiteral("p%1.bmp").arg(i));
        v.start();
        v.form().buildThumbnailView();
        // The area is now narrower than a single 100-wide tile. Each row still takes one, so the
        // tiles stand at x = 0, 105 apart.
        v.thumbnailArea()->setFixedWidth(60);
        v.form().arrangeThumbnails();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(v.form().tiles()[i]->pos(), QPoint(0, 105 * i));
        QVERIFY(v.form().isEnabled());
        // The next place is the start of a fifth row: 4 * 105 = 420.
        QCOMPARE(v.form().nextTilePosition().y(), 420);
        // A new directory empties the view.
        ScratchFolder other;
        v.control<DirectoryList>("directoryList")->setDirectory(other.path());
        QVERIFY(v.form().tiles().isEmpty());
        QCOMPARE(v.form().nextTilePosition(), QPoint(0, 0));
    }

    void tileClickShowsThePicture_data()
    {
        // The columns are the tile clicked, the kind tab expected afterwards and the file the list
        // should then have selected.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("selected");
        QTest::newRow("jpeg while GIFs shown") << "b.JPG" << 1 << "b.JPG";
        QTest::newRow("bmp") << "d.bmp" << 2 << "d.bmp";
        // Names that differ only by case are different files.
        QTest::newRow("lower-case twin") << "a.jpg" << 1 << "a.jpg";
        QTest::newRow("upper-case twin") << "A.jpg" << 1 << "A.jpg";
    }

    void tileClickShowsThePicture()
    {
        QFETCH(QString, name);
        QFETCH(int, tab);
        QFETCH(QString, selected);
        Viewer v;
        v.gif("a.gif");
        v.gif(".e.gif");
        v.picture("b.JPG");
        v.picture("d.bmp");
        // The twins are two files only where the file system tells case apart; elsewhere the
        // second would overwrite the first.
        v.picture("A.jpg", QSize(64, 48), Qt::blue);
        v.picture("a.jpg", QSize(64, 48), Qt::green);
        v.start();
        v.form().buildThumbnailView();
        // The GIF tab is current before the click, and no row clicks a GIF, so each one has to
        // change the tab.
        QCOMPARE(v.kindTabs()->currentIndex(), 0);
        QTest::mouseClick(v.tile(name), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(v.kindTabs()->currentIndex(), tab);
        const int row = v.fileList()->itemIndex();
        // The row is -1 when nothing is selected, and item() returns null for that, so it is
        // tested first.
        QCOMPARE(row >= 0 ? v.fileList()->item(row)->text() : QString(), selected);
        QCOMPARE(v.shownView(), v.control<QWidget>("picturePage"));
        QCOMPARE(v.action("deleteAction")->isEnabled(), !selected.isEmpty());
        QVERIFY(v.prompts.records().isEmpty());
    }

    void rightClickOpensTheTileMenu()
    {
        Viewer v;
        v.picture("a.jpg");
        v.picture("b.jpg");
        v.start();
        v.form().buildThumbnailView();
        // A left click on another tile comes first, so the menu must take its file from the right
        // press and not from the tile clicked last.
        QTest::mousePress(v.tile("b.jpg"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(v.tile("b.jpg"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mousePress(v.tile("a.jpg"), Qt::RightButton, {}, QPoint(30, 40));
        QCOMPARE(v.form().tileMenuFileName(), QStringLiteral("a.jpg"));
        auto *menu = v.control<QMenu>("tileMenu");
        QTRY_VERIFY(menu->isVisible());
        // The menu opens with its corner at the pointer, so the position inside the tile is mapped
        // to the screen.
        QCOMPARE(menu->pos(), v.tile("a.jpg")->mapToGlobal(QPoint(30, 40)));
        menu->hide();
        QVERIFY(!v.tile("a.jpg")->isPressed());
    }

    void tileMenu_data()
    {
        QTest::addColumn<QString>("action");
        // Sets whether the program asks before renewing the view. When the file is removed and no
        // question is asked, the view is cleared; when it is asked, yes rebuilds it and no clears
        // it. A copy, or a command declined or cancelled, leaves it as it was.
        QTest::addColumn<bool>("confView");
        QTest::addColumn<QList<ScriptedPrompts::Answer>>("answers");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QStringList>("tilesAfter");
        QTest::addColumn<QStringList>("listedAfter");
        using A = QList<ScriptedPrompts::Answer>;
        const PromptButton yes = PromptButton::Yes, no = PromptButton::No;
        // The %1 stays in the text until the test runs, because the folder's path is not known
        // while the table is filled.
        const QString del = QStringLiteral("Are you sure you want to delete %1b.jpg?");
        const QString renew = QStringLiteral("Do you want another Thumbnail View generated?");
        const QString moveTo = QStringLiteral("Move File To....");
        const QString copyTo = QStringLiteral("Copy File To....");
        const QStringList all { "a.jpg", "b.jpg", "c.jpg" }, rest { "a.jpg", "c.jpg" }, none;
        const QString deleting = QStringLiteral("tileDeleteAction"),
                      moving = QStringLiteral("tileMoveAction"),
                      copying = QStringLiteral("tileCopyAction");
        QTest::newRow("delete, no question about the view")
            << deleting << false << A { yes } << QStringList { del } << none << rest;
        QTest::newRow("delete, view renewed")
            << deleting << true << A { yes, yes } << QStringList { del, renew } << rest << rest;
        QTest::newRow("delete, view cleared")
            << deleting << true << A { yes, no } << QStringList { del, renew } << none << rest;
        QTest::newRow("delete declined")
            << deleting << true << A { no } << QStringList { del } << all << all;
        QTest::newRow("move, view renewed")
            << moving << true << A { QStringLiteral("<sub>/b.jpg"), yes }
            << QStringList { moveTo, renew } << rest << rest;
        QTest::newRow("move, no question") << moving << false << A { QStringLiteral("<sub>/b.jpg") }
                                           << QStringList { moveTo } << none << rest;
        // The empty alternative of the answer stands for a file dialog that was cancelled, after
        // which no second question follows.
        QTest::newRow("move cancelled")
            << moving << true << A { std::monostate {} } << QStringList { moveTo } << all << all;
        QTest::newRow("copy keeps the view")
            << copying << true << A { QStringLiteral("<dir>/b copy.jpg") } << QStringList { copyTo }
            << all << QStringList { "a.jpg", "b copy.jpg", "b.jpg", "c.jpg" };
    }

    void tileMenu()
    {
        QFETCH(QString, action);
        QFETCH(bool, confView);
        QFETCH(QList<ScriptedPrompts::Answer>, answers);
        QFETCH(QStringList, prompts);
        QFETCH(QStringList, tilesAfter);
        QFETCH(QStringList, listedAfter);
        Viewer v;
        for (const char *name : { "a.jpg", "b.jpg", "c.jpg" })
            v.picture(name);
        QDir(v.pictures.path()).mkdir("sub");
        v.start();
        v.options().setConfirmNewView(confView);
        v.selectTab(1);
        v.form().buildThumbnailView();
        // The right press fixes the file the tile actions work on. That choice has to outlast the
        // menu, which is hidden before the action is triggered.
        QTest::mousePress(v.tile("b.jpg"), Qt::RightButton, {}, QPoint(5, 5));
        v.control<QMenu>("tileMenu")->hide();
        const QString dir = v.pictures.path();
        // Each answer is taken by value so that its placeholders can be filled in. Only text
        // answers have any; get_if returns null for a button or a cancel.
        for (ScriptedPrompts::Answer a : answers) {
            if (auto *text = std::get_if<QString>(&a))
                *text = QString(*text).replace("<sub>", dir + "/sub").replace("<dir>", dir);
            v.prompts.answer(a);
        }
        v.action(action)->trigger();
        // The text has no slash between %1 and "b.jpg", so the path has to bring its own closing
        // one. Prompts without %1 stay unchanged.
        for (QString &p : prompts)
            p.replace(QLatin1String("%1"), v.form().currentDirectoryPath());
        // The comparison covers order and number, so an extra question or a missing one fails as
        // well.
        QCOMPARE(v.prompts.texts(), prompts);
        QVERIFY(v.prompts.errors().isEmpty());
        QCOMPARE(v.hints(), tilesAfter);
        QCOMPARE(v.listed(), listedAfter);
        QCOMPARE(v.fileList()->itemIndex(), -1);
    }

    void tileMenuOnAFileThatIsGone()
    {
        Viewer v;
        v.picture("a.jpg");
        v.picture("b.jpg");
        v.start();
        v.options().setConfirmNewView(false);
        // With both confirmations off, no question is asked and the only prompt expected is the
        // error.
        v.options().setConfirmDelete(false);
        v.selectTab(1);
        v.form().buildThumbnailView();
        // The file goes behind the program's back, and the press follows at once, while its tile
        // is still in the view.
        QFile::remove(v.pictures.filePath("a.jpg"));
        QTest::mousePress(v.tile("a.jpg"), Qt::RightButton, {}, QPoint(5, 5));
        v.control<QMenu>("tileMenu")->hide();
        v.action("tileDeleteAction")->trigger();
        // The refusal is reported in the system's words; the delete still ran, so the view goes.
        QCOMPARE(v.prompts.errors(),
            QStringList {
                systemErrorText(std::make_error_code(std::errc::no_such_file_or_directory)) });
        QVERIFY(v.form().tiles().isEmpty());
        QCOMPARE(v.listed(), QStringList { "b.jpg" });
    }

    void fileListCommandsNeedASelection_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("delete") << "deleteAction"
                                << "First select a file to delete";
        QTest::newRow("copy") << "copyAction"
                              << "First select a file to copy";
        QTest::newRow("move") << "moveAction"
                              << "First select a file to move";
    }

    void fileListCommandsNeedASelection()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        Viewer v;
        v.picture("a.jpg");
        v.start();
        // The action is enabled by hand because it is off while nothing is selected. That way the
        // command's own check is reached.
        v.action(action)->setEnabled(true);
        v.action(action)->trigger();
        QCOMPARE(v.prompts.errors(), QStringList { message });
        QVERIFY(QFile::exists(v.pictures.filePath("a.jpg")));
    }

    // Del on the file list shows the next file and takes its tile from the view, which is not
    // built again; the last file gone, nothing is selected and the file commands wait for one.
    void fileListDeleteShowsTheNextAndFollowsTheView()
    {
        Viewer v;
        v.picture("a.bmp");
        v.picture("b.bmp");
        v.start();
        v.options().setConfirmDelete(false);
        v.selectTab(2);
        v.form().buildThumbnailView();
        // The property belongs to this one widget, so it is gone if the tile is ever made anew;
        // reading it from a fresh tile gives false.
        v.tile("b.bmp")->setProperty("kept", true);
        v.clickFirstFile();
        QAction *del = v.action("deleteAction");
        QVERIFY(del->isEnabled());
        del->trigger();
        QVERIFY(!QFile::exists(v.pictures.filePath("a.bmp")));
        QCOMPARE(v.listed(), QStringList { "b.bmp" });
        QCOMPARE(v.fileList()->itemIndex(), 0);
        // The file list changes within the command, but the tiles follow later through the event
        // loop, so this check polls.
        QTRY_COMPARE(v.hints(), QStringList { "b.bmp" });
        QVERIFY(v.tile("b.bmp")->property("kept").toBool());
        // The tile moves from (105, 0) into the place of the deleted one.
        QCOMPARE(v.tile("b.bmp")->pos(), QPoint(0, 0));
        QVERIFY(del->isEnabled());
        del->trigger();
        QVERIFY(v.listed().isEmpty());
        QCOMPARE(v.fileList()->itemIndex(), -1);
        QTRY_VERIFY(v.hints().isEmpty());
        QVERIFY(!del->isEnabled());
        QVERIFY(v.prompts.errors().isEmpty());
    }

    // Pictures that other programs put into the folder and take away get and lose their tiles,
    // in the order of a build; the other tiles stay as they are, and a change of no picture
    // leaves the view alone.
    void tilesFollowTheFolder()
    {
        Viewer v;
        v.picture("a.bmp");
        v.picture("c.bmp");
        v.picture("e.jpg");
        v.start();
        v.form().buildThumbnailView();
        const auto mark = [&v] {
            for (ThumbnailTile *tile : v.form().tiles())
                tile->setProperty("kept", true);
        };
        const auto kept
            = [&v](const QString &name) { return v.tile(name)->property("kept").toBool(); };
        mark();
        v.picture("b.bmp");
        v.picture("d.jpg");
        QFile::remove(v.pictures.filePath("a.bmp"));
        // JPEG comes before BMP, so the new files are inserted at different points: d.jpg ahead of
        // e.jpg, and b.bmp between e.jpg and c.bmp, where a.bmp had stood.
        QTRY_COMPARE(v.hints(), (QStringList { "d.jpg", "e.jpg", "b.bmp", "c.bmp" }));
        QVERIFY(kept("c.bmp") && kept("e.jpg") && !kept("b.bmp") && !kept("d.jpg"));
        QCOMPARE(v.tile("e.jpg")->pos(), QPoint(v.tile("d.jpg")->width() + 5, 0));
        QCOMPARE(v.status(2), QString("Files: 4"));
        QVERIFY(v.status4().isEmpty());

        // Marks again, because the tiles for b.bmp and d.jpg were made since the first time.
        mark();
        writeBytes(v.pictures.filePath("notes.txt"), "x");
        QVERIFY(QDir(v.pictures.path()).mkdir("sub"));
        // The new folder appearing in the directory list shows that the program has noticed the
        // change. Without this wait, the checks below could pass before anything had happened.
        QTRY_VERIFY(!v.control<DirectoryList>("directoryList")
                         ->findItems("sub", Qt::MatchExactly)
                         .isEmpty());
        QCOMPARE(v.hints(), (QStringList { "d.jpg", "e.jpg", "b.bmp", "c.bmp" }));
        for (const QString &name : v.hints())
            QVERIFY(kept(name));
        QVERIFY(v.prompts.records().isEmpty());
    }

    void fileListCopyAndMoveRefreshTheList_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("listedAfter");
        QTest::newRow("copy") << "copyAction" << QStringList { "a.bmp", "z.bmp" };
        QTest::newRow("move") << "moveAction" << QStringList { "z.bmp" };
    }

    void fileListCopyAndMoveRefreshTheList()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, listedAfter);
        Viewer v;
        v.picture("a.bmp");
        v.start();
        v.selectTab(2);
        v.clickFirstFile();
        // The target lies in the same folder, so a copy adds a row to the list and a move replaces
        // the old one.
        v.prompts.answer(v.pictures.filePath("z.bmp"));
        v.action(action)->trigger();
        QCOMPARE(v.listed(), listedAfter);
        QVERIFY(!v.action("deleteAction")->isEnabled()); // states refreshed: nothing selected now
        QCOMPARE(v.prompts.records().size(), 1);
        // The dialog's filter follows the kind tab, with the BMP mask on both sides of the bar.
        QCOMPARE(v.prompts.records()[0].detail, QStringLiteral("*.bmp|*.bmp"));
    }
};

// Supplies main() with a QApplication, which widgets need. The class is declared in a source file,
// so its generated meta-object code has to be included after it.
QTEST_MAIN(TestThumbnailView)
#include "test_thumbnail_view.moc"
