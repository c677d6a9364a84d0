#include <QCheckBox>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "shared/errors.h"
#include "shared/file_system_controls.h"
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
    template<typename Control>
    Control *playerControl(const char *name) { return player().findChild<Control *>(QLatin1String(name)); }
    QStringList programFolder() const { return QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

class TestShowLaunching : public QObject
{
    Q_OBJECT

private slots:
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
        QVERIFY_THROWS_EXCEPTION(FileOpenError, playThroughShowFile("110P1", {}, [&](const QString &path) {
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

    void commandLinePaths_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("path");
        QTest::newRow("name") << "red.bmp" << "/start/here/red.bmp";
        QTest::newRow("blanks") << "blue picture.bmp" << "/start/here/blue picture.bmp";
        QTest::newRow("below") << "sub/a.gif" << "/start/here/sub/a.gif";
        QTest::newRow("dot") << "./a.gif" << "/start/here/./a.gif";
        QTest::newRow("parent") << "../a.gif" << "/start/here/../a.gif";
        QTest::newRow("absolute") << "/elsewhere/a.gif" << "/elsewhere/a.gif";
        QTest::newRow("empty") << "" << "";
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
        QCOMPARE(v.prompts.errors(), QStringList { "Cannot open file " + v.pictures.filePath("missing.gif") });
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

    void droppedFiles()
    {
        Viewer v;
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(v.paths[1]), QUrl("https://example.org/x.gif"),
                       QUrl::fromLocalFile(v.paths[0]), QUrl::fromLocalFile(v.paths[2]) });
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&v.form(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&v.form(), &drop);
        QTRY_VERIFY2(v.player().isVisible(), qPrintable(v.prompts.texts().join('|')));
        QCOMPARE(v.player().sequence().entries(), (QStringList { v.paths[1], v.paths[0], v.paths[2] }));
        QCOMPARE(v.program->showPrefs().buildCode(), QStringLiteral("111P1"));
        QCOMPARE(v.programFolder(), QStringList());
    }

    void directoryShow_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void directoryShow()
    {
        QFETCH(bool, confirm);
        Viewer v;
        ShowPrefsDialog &prefs = v.program->showPrefsDialog();
        QCheckBox *jpegs = nullptr;
        for (QCheckBox *box : prefs.findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("&JPGs"))
                jpegs = box;
        auto *button = prefs.findChild<QToolButton *>(confirm ? "okButton" : "cancelButton");
        QVERIFY(jpegs && button);
        QTimer::singleShot(0, &prefs, [&] {
            jpegs->setChecked(false);
            button->click();
        });
        v.form().playDirectoryShow();
        QCOMPARE(v.player().isVisible(), confirm);
        if (confirm) {
            QCOMPARE(v.player().sequence().showDirectory(), v.pictures.path() + "/");
            QCOMPARE(v.player().sequence().entries(), (QStringList { "a.bmp", "c.bmp" }));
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
        QCOMPARE(v.player().sequence().entries(), QStringList { v.paths[1] });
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
        QCOMPARE(v.prompts.records().first().detail, QStringLiteral("Slide Show Files (*.ssf)|*.ssf"));
    }
};

QTEST_MAIN(TestShowLaunching)
#include "test_show_launching.moc"
