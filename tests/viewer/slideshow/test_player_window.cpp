#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include "support/metafile_writer.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/settings/options.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"

using namespace lumipane;

namespace {

// A placeable WMF of the frame at the units an inch, with a red rectangle from the top left
// corner to the given one.
QByteArray redWmf(const QRect &frame, int unitsPerInch, const QPoint &redCorner)
{
    const quint32 red = test::colorRef(Qt::red);
    return test::WmfWriter(frame, unitsPerInch)
        .add(0x02FC, { 0, int(red & 0xFFFF), int(red >> 16), 0 })
        .add(0x012D, { 0 })
        .add(0x041B, { redCorner.y(), redCorner.x(), 0, 0 })
        .bytes();
}

// The player window on a 1024 x 768 screen over three coloured pictures.
struct Fixture
{
    ShowPrefs prefs;
    Options options;
    test::ScriptedPrompts prompts;
    PlayerWindow player { prefs, options, prompts };
    QTemporaryDir dir;
    QStringList pictures;

    Fixture()
    {
        player.setScreenSize([] { return QSize(1024, 768); });
        const QList<QColor> colors { Qt::red, Qt::green, Qt::blue };
        for (int i = 0; i < colors.size(); ++i)
            pictures << test::writePicture(
                dir.filePath(QStringLiteral("p%1.png").arg(i)), QSize(400, 300), colors[i]);
    }
    void play(const QString &code, const QStringList &entries)
    {
        const QString path = dir.filePath("show.ssf");
        writeShowFile(path, QStringList { code } + entries);
        player.playShowFile(path);
    }
    void play(const QString &code) { play(code, pictures); }
    // Plays the pictures by their bare names, from their folder.
    void playNames(const QString &code)
    {
        QDir::setCurrent(dir.path());
        QStringList names;
        for (const QString &path : std::as_const(pictures))
            names << QFileInfo(path).fileName();
        play(code, names);
    }
    // The colour at the centre of the screen as the window draws it.
    QColor centre() { return player.grab().toImage().pixelColor(512, 384); }
    template <typename Control = QWidget> Control *control(const char *name)
    {
        auto *found = player.findChild<Control *>(QLatin1String(name));
        if (!found)
            qFatal("the player has no control %s", name);
        return found;
    }
    QLabel *label(const char *name) { return control<QLabel>(name); }
    QToolButton *button(const char *name) { return control<QToolButton>(name); }
};

} // namespace

class TestPlayerWindow : public QObject
{
    Q_OBJECT

private slots:
    void fullScreenFramelessOnTop()
    {
        Fixture f;
        f.play("111P1");
        QVERIFY(f.player.isVisible());
        QVERIFY(f.player.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(f.player.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(f.player.windowState() & Qt::WindowFullScreen);
        QCOMPARE(f.centre(), QColor(Qt::red));
        QCOMPARE(f.control("picture")->geometry(), QRect(312, 234, 400, 300));
        QCOMPARE(f.label("fileNameValue")->text(), f.pictures[0]);
        QCOMPARE(f.label("totalFilesValue")->text(), QStringLiteral("3"));
        QCOMPARE(f.label("currentFileValue")->text(), QStringLiteral("1"));
        QCOMPARE(f.label("hotArea")->geometry(), QRect(0, 0, 1024, 768));
    }

    void keysReachTheWindowFirst()
    {
        Fixture f;
        f.play("111P1");
        QTest::keyClick(&f.player, Qt::Key_Tab);
        QCOMPARE(f.centre(), QColor(Qt::green));
        QTest::keyClick(&f.player, Qt::Key_Left);
        QCOMPARE(f.centre(), QColor(Qt::red));
        QTest::keyClick(&f.player, Qt::Key_Escape);
        QVERIFY(!f.player.isVisible());
        QCOMPARE(f.label("fileNameValue")->text(), QString());
    }

    void clicksOnTheHotArea()
    {
        Fixture f;
        f.play("111C0");
        QVERIFY(!f.label("fileNameCaption")->isVisible());
        QTest::mouseClick(f.label("hotArea"), Qt::LeftButton, {}, QPoint(500, 400));
        QCOMPARE(f.centre(), QColor(Qt::green));
        QTest::mouseClick(f.label("hotArea"), Qt::RightButton, {}, QPoint(500, 400));
        QCOMPARE(f.centre(), QColor(Qt::red));
        QTest::mouseClick(f.button("nextButton"), Qt::LeftButton);
        QCOMPARE(f.centre(), QColor(Qt::green));
        QTest::mouseClick(f.button("previousButton"), Qt::LeftButton);
        QCOMPARE(f.centre(), QColor(Qt::red));
    }

    void quickSecondClickCounts()
    {
        Fixture f;
        f.play("111C0");
        // Two quick presses: Qt makes the second a double click, which is a press all the same.
        QWidget *hot = f.label("hotArea");
        const QPointF at(500, 400);
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease }) {
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, hot->mapToGlobal(at), Qt::LeftButton,
                down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(hot, &event);
        }
        QCOMPARE(f.centre(), QColor(Qt::blue));
        QCOMPARE(f.player.sequence().currentIndex(), 2);
    }

    void timedLayoutInTheBottomRight()
    {
        Fixture f;
        f.options.setNavArrowCorner(4);
        f.options.setStatsCorner(4);
        f.playNames("111E[50]1");
        QToolButton *stop = f.button("stopButton");
        QLabel *fileNameCaption = f.label("fileNameCaption");
        QCOMPARE(f.button("previousButton")->pos(), QPoint(978, 719));
        QCOMPARE(f.button("nextButton")->pos(), QPoint(1001, 719));
        QCOMPARE(stop->pos(), QPoint(978, 746));
        QVERIFY(stop->isVisible());
        const int wc = fileNameCaption->width();
        QCOMPARE(fileNameCaption->pos(), QPoint(1024 - wc - 150, 672));
        // Values start 76 pixels right of the captions, or past the widest caption in its font.
        const int valueOffset = std::max(76, f.label("currentFileCaption")->width());
        QCOMPARE(f.label("currentFileValue")->pos(), QPoint(1024 - wc - 150 + valueOffset, 704));
        QTest::mouseClick(stop, Qt::LeftButton);
        QCOMPARE(stop->text(), QStringLiteral("&Start"));
        moveMouseOver(stop);
        QCOMPARE(stop->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
        moveMouseOver(f.label("hotArea"));
        QCOMPARE(stop->palette().color(QPalette::ButtonText), QColor(0, 255, 0));
        maybeSaveShot(f.player, "player-bottom-right-timed");
    }

    // In every corner the statistics stay on the screen, each value right of its caption, in
    // whatever font the desktop gives them and for however long a name.
    void statisticsStayOnTheScreen_data()
    {
        QTest::addColumn<int>("corner");
        for (int corner = 1; corner <= 4; ++corner)
            QTest::addRow("corner %d", corner) << corner;
    }
    void statisticsStayOnTheScreen()
    {
        QFETCH(int, corner);
        Fixture f;
        f.options.setNavArrowCorner(corner);
        f.options.setStatsCorner(corner);
        const QString longName = f.dir.filePath(QString(60, QLatin1Char('n')) + ".png");
        QFile::copy(f.pictures[0], longName);
        f.play("111E[50]1", { longName });
        const QRect screen(0, 0, 1024, 768);
        for (const char *row : { "fileName", "totalFiles", "currentFile" }) {
            const QRect caption = f.label(QByteArray(row) + "Caption")->geometry();
            const QRect value = f.label(QByteArray(row) + "Value")->geometry();
            QVERIFY2(screen.contains(caption) && screen.contains(value), row);
            QVERIFY2(caption.right() < value.left(), row);
            QCOMPARE(value.top(), caption.top());
        }
        QCOMPARE(f.label("fileNameValue")->text(), longName);
    }

    // An animated GIF plays its frames, from the first one each time its entry comes up.
    void animatedPicturePlays()
    {
        Fixture f;
        const QString animated = f.dir.filePath("red then blue.gif");
        QVERIFY(QFile::copy(
            QStringLiteral(LUMIPANE_TEST_DATA "/red-blue-20x10-animated.gif"), animated));
        f.play("110P1", { animated, f.pictures[1] });
        QCOMPARE(f.centre(), QColor(Qt::red));
        QTRY_COMPARE(f.centre(), QColor(Qt::blue));
        QTest::keyClick(&f.player, Qt::Key_Space);
        QCOMPARE(f.centre(), QColor(Qt::green));
        QTest::keyClick(&f.player, Qt::Key_Left);
        QCOMPARE(f.centre(), QColor(Qt::red));
        QTRY_COMPARE(f.centre(), QColor(Qt::blue));
        QVERIFY(f.prompts.records().isEmpty());
    }

    void singlePictureHidesControls()
    {
        Fixture f;
        f.player.showSinglePicture(f.pictures[2]);
        QCOMPARE(f.centre(), QColor(Qt::blue));
        for (const char *name :
            { "previousButton", "nextButton", "stopButton", "fileNameCaption", "fileNameValue" })
            QVERIFY2(!f.control(name)->isVisible(), name);
        QTest::mouseClick(f.label("hotArea"), Qt::MiddleButton, {}, QPoint(10, 10));
        QVERIFY(!f.player.isVisible());
    }

    // A metafile among photographs is drawn at the size the player shows it, on its black.
    void metafileAmongPhotographs()
    {
        Fixture f;
        // 3000 x 1500 twips: 200 x 100 pixels, which fit the screen, so shown at that size.
        const QString plan = test::writeBytes(
            f.dir.filePath("plan.WMF"), redWmf(QRect(0, 0, 3000, 1500), 1440, QPoint(1500, 1500)));
        f.play("111P1", { f.pictures[0], plan, f.pictures[2] });
        QCOMPARE(f.centre(), QColor(Qt::red));
        QTest::keyClick(&f.player, Qt::Key_Space);
        const QImage shot = f.player.grab().toImage();
        QCOMPARE(shot.pixelColor(512 - 50, 384), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(512 + 50, 384), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(512 - 98, 384 - 48), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(512 - 102, 384), QColor(Qt::black));
        QTest::keyClick(&f.player, Qt::Key_Space);
        QCOMPARE(f.centre(), QColor(Qt::blue));
        QVERIFY(f.prompts.errors().isEmpty());
    }

    // A metafile far larger than whole percentages can shrink is fitted to the screen all the
    // same: 764 x 764 pixels, centred.
    void hugeMetafileIsFitted()
    {
        Fixture f;
        // 32000 units at one an inch: three million pixels square, its left half red.
        const QString huge = test::writeBytes(
            f.dir.filePath("huge.wmf"), redWmf(QRect(0, 0, 32000, 32000), 1, QPoint(16000, 32000)));
        f.play("111P1", { huge });
        const QImage shot = f.player.grab().toImage();
        QCOMPARE(shot.pixelColor(512 - 50, 384), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(140, 10), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(120, 384), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(512 + 50, 384), QColor(Qt::black));
        QVERIFY(f.prompts.errors().isEmpty());
    }

    void closingTheWindowEndsTheShow()
    {
        Fixture f;
        f.play("111E[50]1");
        f.player.close();
        QVERIFY(!f.player.isVisible());
        QVERIFY(!f.player.sequence().timerActive());
    }

    // With LUMIPANE_SHOT_DIR set, saves the player in each corner layout for a person to look at.
    void cornerShots()
    {
        if (qEnvironmentVariableIsEmpty("LUMIPANE_SHOT_DIR"))
            QSKIP("no LUMIPANE_SHOT_DIR");
        for (int corner = 1; corner <= 4; ++corner) {
            Fixture f;
            f.options.setNavArrowCorner(corner);
            f.options.setStatsCorner(corner == 4 ? 4 : 5 - corner);
            f.play(corner % 2 ? "111E[50]1" : "111P1");
            maybeSaveShot(f.player,
                QStringLiteral("player-arrows%1-stats%2").arg(corner).arg(f.options.statsCorner()));
        }
    }

private:
    static void moveMouseOver(QWidget *w)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    }
    static void maybeSaveShot(QWidget &w, const QString &name)
    {
        const QString dir = qEnvironmentVariable("LUMIPANE_SHOT_DIR");
        if (!dir.isEmpty())
            w.grab().save(dir + "/" + name + ".png");
    }
};

QTEST_MAIN(TestPlayerWindow)
#include "test_player_window.moc"
