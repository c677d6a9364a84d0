#include <QCheckBox>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "shared/errors/errors.h"
#include "shared/files/native_names.h"
#include "shared/widgets/file_system_controls.h"
#include "support/viewer_fixture.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/program.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/slideshow/prefs_dialog.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_launching.h"
#include "viewer/slideshow/show_prefs.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// The program started in a folder of three pictures, on an 800 x 600 screen.
struct Viewer : ViewerFixture
{
    QStringList paths;

    Viewer()
    {
        for (const char *name : { "a.bmp", "b.jpg", "c.bmp" })
            paths << writePicture(pictures.filePath(name), QSize(20, 10), Qt::green);
        store.user().setValue("Startup/SplashScreen", 0);
        startIn(pictures.path());
        player().setScreenSize([] { return QSize(800, 600); });
    }
    PlayerWindow &player() { return program->player(); }
    // A control of the player window, by object name.
    template <typename Control> Control *playerControl(const char *name)
    {
        return player().findChild<Control *>(QLatin1String(name));
    }
    QStringList programFolder() const
    {
        return QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

class TestShowLaunching : public QObject
{
    Q_OBJECT

private slots:
    // The error names the file it could not make, also when its temporary folder cannot be made.
    void temporaryFolderThatCannotBeMade()
    {
        SmallFileSystem readOnly("1m", true);
        if (!readOnly.mounted)
            QSKIP("this machine does not let the test mount a read-only file system");
        const QString folder = readOnly.dir.path();
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(folder));
        QString message;
        bool played = false;
        try {
            playThroughShowFile("111P1", { "/x/a.gif" }, [&](const QString &) { played = true; });
        } catch (const FileCreateError &e) {
            message = e.message();
        }
        qputenv("TMPDIR", oldTemp);
        QVERIFY(!played);
        QVERIFY2(
            message.startsWith(QStringLiteral("Cannot create file ") + folder + QLatin1Char('/')),
            qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("/DraggedFiles.ssf")), qPrintable(message));
    }

    // The show file's folder is made where TMPDIR says, or in /tmp when TMPDIR names no folder;
    // never in the working folder, which is the folder of pictures being browsed.
    void temporaryFolderOfTheShowFile_data()
    {
        QTest::addColumn<QString>("tmpdir"); // %1 is a scratch folder
        QTest::addColumn<QString>("parent");
        QTest::newRow("a folder") << "%1/temp"
                                  << "%1/temp";
        QTest::newRow("no such folder") << "%1/gone"
                                        << "/tmp";
        QTest::newRow("a file") << "%1/plain"
                                << "/tmp";
        QTest::newRow("not set") << ""
                                 << "/tmp";
    }

    void temporaryFolderOfTheShowFile()
    {
        QFETCH(QString, tmpdir);
        QFETCH(QString, parent);
        QTemporaryDir scratch;
        QVERIFY(QDir(scratch.path()).mkdir("temp"));
        writeBytes(scratch.filePath("plain"), "x");
        QTemporaryDir browsed;
        const QString oldCurrent = QDir::currentPath();
        const QByteArray oldTemp = qgetenv("TMPDIR");
        QDir::setCurrent(browsed.path());
        if (tmpdir.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", QFile::encodeName(tmpdir.arg(scratch.path())));
        QString seen;
        QStringList browsedWhilePlaying;
        playThroughShowFile("111P1", { "/x/a.gif" }, [&](const QString &path) {
            seen = path;
            browsedWhilePlaying
                = QDir(browsed.path())
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        });
        qputenv("TMPDIR", oldTemp);
        QDir::setCurrent(oldCurrent);
        QCOMPARE(QFileInfo(QFileInfo(seen).path()).path(), parent.arg(scratch.path()));
        QCOMPARE(browsedWhilePlaying, QStringList {});
    }

    void travellingShowFile()
    {
        QString seenPath;
        QStringList seenLines;
        playThroughShowFile("111P1", { "/x/a b.gif", "rel.jpg" }, [&](const QString &path) {
            seenPath = path;
            seenLines = readShowFileLines(path);
        });
        QCOMPARE(QFileInfo(seenPath).fileName(), QStringLiteral("DraggedFiles.ssf"));
        QCOMPARE(seenLines, (QStringList { "111P1", "/x/a b.gif", "rel.jpg" }));
        QVERIFY(!QFileInfo::exists(seenPath));
        QVERIFY(!QFileInfo::exists(QFileInfo(seenPath).path()));

        // Gone also when the player fails.
        QVERIFY_THROWS_EXCEPTION(
            FileOpenError, playThroughShowFile("110P1", {}, [&](const QString &path) {
                seenPath = path;
                throw FileOpenError("x");
            }));
        QVERIFY(!QFileInfo::exists(seenPath));
    }

    void commandLinePlaysOnce()
    {
        Viewer v;
        v.form().setCommandLine({ v.paths[2], v.paths[0] });
        v.program->showPrefs().parseCode("001E[5]0");
        v.form().playCommandLine();
        QVERIFY(v.form().commandLineDone());
        QVERIFY(v.player().isVisible());
        QCOMPARE(v.player().sequence().entries(), (QStringList { v.paths[2], v.paths[0] }));
        QCOMPARE(v.program->showPrefs().buildCode(), QStringLiteral("110P1"));
        QCOMPARE(v.programFolder(), QStringList());
        QTest::keyClick(&v.player(), Qt::Key_Space);
        auto *currentFile = v.playerControl<QLabel>("currentFileValue");
        QVERIFY(currentFile);
        QCOMPARE(currentFile->text(), QStringLiteral("2"));
        QTest::keyClick(&v.player(), Qt::Key_Space);
        QVERIFY(!v.player().isVisible());
        v.form().playCommandLine();
        QVERIFY(!v.player().isVisible());
        QVERIFY(v.prompts.records().isEmpty());
    }

    // A show file named alone on the command line (or opened from a file manager) plays with
    // its own preferences and stays where it is; a show file among pictures counts as one.
    void commandLineShowFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<bool>("playsTheShow");
        QTest::newRow("alone") << "trip.ssf" << false << true;
        QTest::newRow("upper case, blanks") << "Summer Trip.SSF" << false << true;
        QTest::newRow("among pictures") << "trip.ssf" << true << false;
    }

    void commandLineShowFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, withPicture);
        QFETCH(bool, playsTheShow);
        Viewer v;
        const QString show = writeBytes(v.pictures.filePath(name),
            ("001E[5]0\r\n" + v.paths[2] + "\r\n" + v.paths[1] + "\r\n").toUtf8());
        QStringList line { show };
        if (withPicture)
            line << v.paths[0];
        v.form().setCommandLine(line);
        v.form().playCommandLine();
        QVERIFY(v.player().isVisible());
        if (playsTheShow) {
            QCOMPARE(v.player().sequence().entries(), (QStringList { v.paths[2], v.paths[1] }));
            QCOMPARE(v.program->showPrefs().buildCode(), QStringLiteral("001E[5]0"));
        } else {
            QCOMPARE(v.player().sequence().entries(), line);
            QCOMPARE(v.program->showPrefs().buildCode(), QStringLiteral("110P1"));
        }
        QVERIFY(QFileInfo::exists(show));
        QCOMPARE(v.programFolder(), QStringList());
        QTest::keyClick(&v.player(), Qt::Key_Escape);
    }

    void commandLinePaths_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        QTest::newRow("name") << "red.bmp"
                              << "/start/here/red.bmp";
        QTest::newRow("blanks") << "blue picture.bmp"
                                << "/start/here/blue picture.bmp";
        QTest::newRow("below") << "sub/a.gif"
                               << "/start/here/sub/a.gif";
        QTest::newRow("dot") << "./a.gif"
                             << "/start/here/./a.gif";
        QTest::newRow("parent") << "../a.gif"
                                << "/start/here/../a.gif";
        QTest::newRow("absolute") << "/elsewhere/a.gif"
                                  << "/elsewhere/a.gif";
        QTest::newRow("empty") << ""
                               << "";
    }
    void commandLinePaths()
    {
        QFETCH(QString, argument);
        QTEST(lumipane::commandLinePaths({ argument }, "/start/here").value(0), "path");
    }

    // The first showing starts the show, not an activation, which may never come; once only.
    void commandLinePlaysWhenTheWindowIsFirstShown()
    {
        Viewer v;
        v.form().setCommandLine({ v.paths[0] });
        QCoreApplication::processEvents();
        QVERIFY(!v.player().isVisible());
        v.form().show();
        QTRY_VERIFY(v.player().isVisible());
        QCOMPARE(v.player().sequence().entries(), QStringList { v.paths[0] });
        QTest::keyClick(&v.player(), Qt::Key_Escape);
        v.form().hide();
        v.form().show();
        v.form().activateWindow();
        QCoreApplication::processEvents();
        QVERIFY(!v.player().isVisible());
    }

    void commandLineWithBadPictureStillDone()
    {
        Viewer v;
        v.form().setCommandLine({ v.pictures.filePath("missing.gif") });
        v.form().playCommandLine();
        QCOMPARE(v.prompts.errors(),
            QStringList { "Cannot open file " + v.pictures.filePath("missing.gif") });
        QVERIFY(v.form().commandLineDone());
        QCOMPARE(v.programFolder(), QStringList());
        QTest::keyClick(&v.player(), Qt::Key_Escape);
        QVERIFY(!v.player().isVisible());
    }

    void noCommandLineDoesNothing()
    {
        Viewer v;
        v.form().setCommandLine({});
        v.form().playCommandLine();
        QVERIFY(!v.form().commandLineDone());
        QVERIFY(!v.player().isVisible());
    }

    // Drops are taken as a copy whatever the source proposes (Shift proposes a move), and only
    // when they hold local files; the local ones play in the order of the drop.
    void droppedFiles_data()
    {
        QTest::addColumn<QList<int>>("urls"); // index of a picture; -1 a link to the web
        QTest::addColumn<Qt::DropActions>("actions");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("played");
        const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
        QTest::newRow("local files and a web link")
            << QList<int> { 1, -1, 0, 2 } << copyOrMove << true << QList<int> { 1, 0, 2 };
        QTest::newRow("only a copy offered")
            << QList<int> { 0 } << Qt::DropActions(Qt::CopyAction) << true << QList<int> { 0 };
        QTest::newRow("only web links")
            << QList<int> { -1, -1 } << copyOrMove << false << QList<int> {};
        QTest::newRow("no copy offered")
            << QList<int> { 0 } << Qt::DropActions(Qt::MoveAction) << false << QList<int> {};
    }
    void droppedFiles()
    {
        QFETCH(QList<int>, urls);
        QFETCH(Qt::DropActions, actions);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, played);
        Viewer v;
        QMimeData data;
        QList<QUrl> dropped;
        for (int i : urls)
            dropped << (i < 0 ? QUrl("https://example.org/x.gif")
                              : QUrl::fromLocalFile(v.paths[i]));
        data.setUrls(dropped);
        QDragEnterEvent enter(QPoint(50, 50), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        QDragMoveEvent move(QPoint(60, 60), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        QDropEvent drop(QPointF(60, 60), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
        for (QDropEvent *event :
            { static_cast<QDropEvent *>(&enter), static_cast<QDropEvent *>(&move), &drop }) {
            QCoreApplication::sendEvent(&v.form(), event);
            QCOMPARE(event->isAccepted(), accepted);
            if (accepted)
                QCOMPARE(event->dropAction(), Qt::CopyAction);
        }
        QStringList expected;
        for (int i : played)
            expected << v.paths[i];
        if (accepted) {
            QTRY_VERIFY2(v.player().isVisible(), qPrintable(v.prompts.texts().join('|')));
            QCOMPARE(v.program->showPrefs().buildCode(), QStringLiteral("111P1"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(v.player().sequence().entries(), expected);
        QCOMPARE(v.programFolder(), QStringList());
        QVERIFY(v.prompts.records().isEmpty());
    }

    // A dropped name that is not UTF-8 keeps its bytes, so the file it names can be opened.
    void droppedNamesKeepTheirBytes()
    {
        QMimeData data;
        data.setUrls({ QUrl(QStringLiteral("file:///pictures/caf%E9%20au%20lait.bmp")) });
        const QStringList paths = droppedLocalFiles(data);
        QCOMPARE(paths.size(), 1);
        QCOMPARE(nativeName(paths[0]), QByteArray("/pictures/caf\xe9 au lait.bmp"));
    }

    void directoryShow_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("allKinds"); // "&ALL" left ticked, else "&JPGs" cleared
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("confirmed") << true << false << QStringList { "a.bmp", "c.bmp" };
        QTest::newRow("cancelled") << false << false << QStringList {};
        QTest::newRow("ALL: every format")
            << true << true << QStringList { "a.bmp", "b.jpg", "c.bmp", "d.png" };
    }
    void directoryShow()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, allKinds);
        QFETCH(QStringList, entries);
        Viewer v;
        writePicture(v.pictures.filePath("d.png"), QSize(20, 10), Qt::green);
        ShowPrefsDialog &prefs = v.program->showPrefsDialog();
        QCheckBox *jpegs = nullptr;
        for (QCheckBox *box : prefs.findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("&JPGs"))
                jpegs = box;
        auto *button = prefs.findChild<QToolButton *>(confirm ? "okButton" : "cancelButton");
        QVERIFY(jpegs && button);
        QTimer::singleShot(0, &prefs, [&] {
            jpegs->setChecked(allKinds);
            button->click();
        });
        v.form().playDirectoryShow();
        QCOMPARE(v.player().isVisible(), confirm);
        if (confirm) {
            QCOMPARE(v.player().sequence().showDirectory(), v.pictures.path() + "/");
            QCOMPARE(v.player().sequence().entries(), entries);
        }
    }

    void fullScreenView()
    {
        Viewer v;
        FileList *files = v.control<FileList>("fileList");
        files->setItemIndex(-1);
        v.form().showSelectedFullScreen();
        QVERIFY(!v.player().isVisible());
        files->setMask("*.*");
        files->setItemIndex(1);
        v.form().showSelectedFullScreen();
        QVERIFY(v.player().isVisible());
        QVERIFY(v.player().sequence().singlePicture());
        // The whole list, so that the picture's neighbours are a key away.
        QCOMPARE(v.player().sequence().entries().size(), files->count());
        QCOMPARE(v.player().sequence().currentEntryPath(), files->fileName());
        auto *previous = v.playerControl<QToolButton>("previousButton");
        QVERIFY(previous);
        QVERIFY(!previous->isVisible());
    }

    void runAShow()
    {
        Viewer v;
        const QString show = v.pictures.filePath("s.ssf");
        writeShowFile(show, { "111C1", v.paths[0] });
        v.prompts.answerCancel();
        v.form().runShow();
        QVERIFY(!v.player().isVisible());
        v.prompts.answer(show);
        v.form().runShow();
        QVERIFY(v.player().isVisible());
        QCOMPARE(v.prompts.records().first().text, QStringLiteral("Select a Show File...."));
        QCOMPARE(
            v.prompts.records().first().detail, QStringLiteral("Slide Show Files (*.ssf)|*.ssf"));
    }
};

QTEST_MAIN(TestShowLaunching)
#include "test_show_launching.moc"
