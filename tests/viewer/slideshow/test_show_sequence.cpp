/*
 * Plays slide shows without a window: the tests pass key, mouse and timer calls to a ShowSequence
 * and read the outcome from its scene, its entries and the messages caught by scripted prompts.
 * The first tests check the layout functions alone, with literal pixel numbers. The others use a
 * Player, which joins settings, prompts, sequence and a temporary folder. Errors in a show file or
 * in its first entry come out of playShowFile() as exceptions, while errors met on a later move go
 * to the prompts and leave the show running. Closing a show hides the scene, which current()
 * reports as "closed".
 */
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "shared/errors/errors.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/settings/options.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"
#include "viewer/slideshow/show_sequence.h"

using namespace lumipane;

namespace {

const QString noPictures = QStringLiteral("No Pictures to View in Current Directory");

// A red 20 x 20 GIF; Qt cannot write GIFs itself.
const QByteArray red20Gif = QByteArray::fromHex("47494638396114001400f00000ff0000000000"
                                                "21f90400000000002c00000000140014000002"
                                                "11848fa9cbed0fa39cb4da8bb3debcfbaf15003b");

// A player core on an 800 x 600 screen with its own prompts and folder.
struct Player
{
    // The sequence works on these very objects and not on copies: tests change prefs and options
    // after construction, and a played code can be read back from prefs. They are declared before
    // the sequence so that they exist when it is built and outlive it.
    ShowPrefs prefs;
    Options options;
    test::ScriptedPrompts prompts;
    ShowSequence sequence { prefs, options, prompts };
    QTemporaryDir dir;

    Player()
    {
        // The size comes from a function, so no real screen is needed and a test can install
        // another one before it plays.
        sequence.setScreenSize([] { return QSize(800, 600); });
    }

    QString picture(const QString &name, QSize size = QSize(40, 30), QColor color = Qt::red)
    {
        return test::writePicture(dir.filePath(name), size, color);
    }
    QString show(const QString &code, const QStringList &entries)
    {
        // Each call overwrites the same file, so a Player has one show file at a time.
        const QString path = dir.filePath("show.ssf");
        writeShowFile(path, QStringList { code } + entries);
        return path;
    }
    // Plays a show of n small pictures p1.bmp ... pn.bmp with the given code.
    void playPictures(const QString &code, int n)
    {
        // The names count from 1 to match the numbers that current() reports.
        QStringList entries;
        for (int i = 1; i <= n; ++i)
            entries << picture(QStringLiteral("p%1.bmp").arg(i));
        sequence.playShowFile(show(code, entries));
    }
    QString current() const
    {
        // The number is the scene's text, counted from 1. Visibility is asked first, so a test
        // sees "closed" whatever number the scene still holds.
        return sequence.scene().visible ? sequence.scene().currentFile : "closed";
    }
};

} // namespace

class TestShowSequence : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the other slots. Some rows below link a file name to /dev/zero,
    // which delivers bytes without end.
    void initTestCase() { test::limitRunawayFileUse(); }

    void fitPicture_data()
    {
        // A margin of 2 pixels is kept on each side, so an 800 x 600 screen has room for 796 x
        // 596. A picture within that room keeps its size, and a larger one shrinks. Centring drops
        // the half pixel: a width of 41 is placed at (800 - 41) / 2 = 379.
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QPoint>("at");
        // The 495 agrees with scaling in whole per cent, height first: 596 of 1000 is 60 %, which
        // makes the width 960; 796 of 960 is 83 %, and 83 % of 596 is 495. An exact scale would
        // give about 497.
        QTest::newRow("worked example")
            << QSize(800, 600) << QSize(1600, 1000) << QSize(796, 495) << QPoint(2, 52);
        QTest::newRow("exactly the room")
            << QSize(800, 600) << QSize(796, 596) << QSize(796, 596) << QPoint(2, 2);
        // 596 of 597 rounds to 100 %, so the width stays 796 while the height is cut to the room.
        QTest::newRow("one pixel too tall")
            << QSize(800, 600) << QSize(796, 597) << QSize(796, 596) << QPoint(2, 2);
        // 596 of 894 is 67 % when rounded, and 67 % of 700 is 469.
        QTest::newRow("half too tall")
            << QSize(800, 600) << QSize(700, 894) << QSize(469, 596) << QPoint(165, 2);
        QTest::newRow("small stays")
            << QSize(800, 600) << QSize(41, 31) << QSize(41, 31) << QPoint(379, 284);
        QTest::newRow("too wide only")
            << QSize(1920, 1080) << QSize(4000, 500) << QSize(1916, 240) << QPoint(2, 420);
        // Metafiles can be far larger than any photograph: whole percentages would show nothing.
        QTest::newRow("a million pixels square")
            << QSize(1024, 768) << QSize(1000000, 1000000) << QSize(764, 764) << QPoint(130, 2);
        // The height shrinks to about half a pixel and must come out as 1, or nothing would be
        // left to draw.
        QTest::newRow("a strip 100000 wide")
            << QSize(1024, 768) << QSize(100000, 50) << QSize(1020, 1) << QPoint(2, 383);
        // 1 << 30 doubled is already too large for a 32-bit int, so the scaling has to multiply in
        // a wider type. The ratio of 2 to 1 survives as 1020 x 510.
        QTest::newRow("past 32-bit products")
            << QSize(1024, 768) << QSize(1 << 30, 1 << 29) << QSize(1020, 510) << QPoint(2, 129);
    }
    void fitPicture()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, natural);
        // The slot hides the function of the same name, hence the lumipane:: here and in the other
        // layout tests. Centring takes the size already fitted, not the natural one.
        const QSize shown = lumipane::fitPicture(natural, screen);
        QTEST(shown, "shown");
        QTEST(centerPicture(shown, screen), "at");
    }

    // On the 1024 x 768 screen the next arrow sits 23 pixels right of the previous one, and the
    // stop button 27 below it. In the right corners the pair ends at the screen's edge: 1001 + 23
    // = 1024.
    void placeArrows_data()
    {
        QTest::addColumn<int>("arrowCorner");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<QPoint>("previous");
        QTest::addColumn<QPoint>("next");
        QTest::addColumn<QPoint>("stop");
        QTest::newRow("top left") << 1 << true << QPoint(0, 0) << QPoint(23, 0) << QPoint(0, 27);
        QTest::newRow("unknown is top left")
            << 9 << false << QPoint(0, 0) << QPoint(23, 0) << QPoint(0, 27);
        QTest::newRow("top right")
            << 2 << true << QPoint(978, 0) << QPoint(1001, 0) << QPoint(978, 27);
        // A timed show needs the stop row too, so the arrows move up by 22: 768 - 27 - 22 = 719.
        QTest::newRow("bottom left timed")
            << 3 << true << QPoint(0, 719) << QPoint(23, 719) << QPoint(0, 746);
        // Without a timer the arrows sit at 768 - 27 = 741. The stop button still gets a position,
        // 768, just below the screen, but is not visible.
        QTest::newRow("bottom left")
            << 3 << false << QPoint(0, 741) << QPoint(23, 741) << QPoint(0, 768);
        QTest::newRow("bottom right timed")
            << 4 << true << QPoint(978, 719) << QPoint(1001, 719) << QPoint(978, 746);
    }
    void placeArrows()
    {
        QFETCH(int, arrowCorner);
        QFETCH(bool, timed);
        const ArrowPlacement placement
            = lumipane::placeArrows(QSize(1024, 768), arrowCorner, timed, false);
        QTEST(placement.previous, "previous");
        QTEST(placement.next, "next");
        QTEST(placement.stop, "stop");
        QCOMPARE(placement.stopVisible, timed);
        // A true last argument hides the stop button even when the show is timed.
        QVERIFY(!lumipane::placeArrows(QSize(1024, 768), arrowCorner, timed, true).stopVisible);
    }

    // In a corner shared with the arrows, the block lies beyond them: at the top it starts at 27,
    // or at 49 with the stop row; at the bottom its 47 pixels end where the arrows begin, 719 - 47
    // = 672 or 741 - 47 = 694. In a corner of its own it keeps 5 pixels from the edge, so y is 5
    // or 768 - 5 - 47 = 716.
    void placeStats_data()
    {
        QTest::addColumn<int>("arrowCorner");
        QTest::addColumn<int>("statsCorner");
        QTest::addColumn<bool>("timed");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("4/4 timed, worked example") << 4 << 4 << true << QPoint(813, 672);
        QTest::newRow("4/4 keys") << 4 << 4 << false << QPoint(813, 694);
        QTest::newRow("1/1 timed") << 1 << 1 << true << QPoint(0, 49);
        QTest::newRow("1/1 keys") << 1 << 1 << false << QPoint(0, 27);
        QTest::newRow("2/2 timed") << 2 << 2 << true << QPoint(813, 49);
        QTest::newRow("3/3 keys") << 3 << 3 << false << QPoint(0, 694);
        QTest::newRow("defaults 1/3") << 1 << 3 << false << QPoint(0, 716);
        QTest::newRow("apart top right") << 1 << 2 << true << QPoint(813, 5);
        QTest::newRow("apart bottom right") << 1 << 4 << true << QPoint(813, 716);
        QTest::newRow("apart top left") << 3 << 1 << true << QPoint(0, 5);
        // An unknown corner falls back to the left edge at the top, with y depending on the
        // arrows: 0 if they are top left too, otherwise 5.
        QTest::newRow("unknown corner, arrows top left") << 1 << 0 << true << QPoint(0, 0);
        QTest::newRow("unknown corner, arrows elsewhere") << 4 << 7 << true << QPoint(0, 5);
    }
    void placeStats()
    {
        QFETCH(int, arrowCorner);
        QFETCH(int, statsCorner);
        QFETCH(bool, timed);
        QTEST(lumipane::placeStats(QSize(1024, 768), arrowCorner, statsCorner, timed), "topLeft");
    }

    // The block keeps its place while its text fits: values start past the widest caption, and
    // in the right corners the block moves left as far as its widest value needs.
    void statsMakeRoomForTheirText_data()
    {
        // Values start at 76, or at the widest caption if that is more. On the right, x is 813
        // unless the text needs more: with an offset of 76 and a value of 400 it is 1024 - 76 -
        // 400 = 548. It stops at 0 when the value is wider than the screen, and the left corners
        // stay at 0 anyway.
        QTest::addColumn<int>("statsCorner");
        QTest::addColumn<int>("widestCaption");
        QTest::addColumn<int>("widestValue");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<int>("valueOffset");
        QTest::newRow("right, fits") << 4 << 70 << 135 << QPoint(813, 716) << 76;
        QTest::newRow("right, wide caption") << 4 << 90 << 50 << QPoint(813, 716) << 90;
        QTest::newRow("right, long value") << 4 << 70 << 400 << QPoint(548, 716) << 76;
        QTest::newRow("right, long value, wide caption") << 2 << 90 << 400 << QPoint(534, 5) << 90;
        QTest::newRow("right, value wider than the screen")
            << 2 << 70 << 2000 << QPoint(0, 5) << 76;
        QTest::newRow("left, long value") << 3 << 90 << 2000 << QPoint(0, 716) << 90;
    }
    void statsMakeRoomForTheirText()
    {
        QFETCH(int, statsCorner);
        QFETCH(int, widestCaption);
        QFETCH(int, widestValue);
        PlayerControlSizes sizes;
        sizes.widestCaption = widestCaption;
        // The arrows stay in corner 1 and no row puts the block there, so y is the plain 5 or 716
        // and the rows differ in x by their text widths alone.
        QTEST(lumipane::placeStats(QSize(1024, 768), 1, statsCorner, false, sizes, widestValue),
            "topLeft");
        QTEST(statsValueOffset(sizes), "valueOffset");
    }

    void arrangeStats()
    {
        const StatsRows rows = lumipane::arrangeStats(QPoint(813, 672));
        // The three rows are 16 pixels apart, and the values start 76 to the right of the
        // captions: 813 + 76 = 889.
        QCOMPARE(rows.captions,
            (std::array<QPoint, 3> { QPoint(813, 672), QPoint(813, 688), QPoint(813, 704) }));
        QCOMPARE(rows.values,
            (std::array<QPoint, 3> { QPoint(889, 672), QPoint(889, 688), QPoint(889, 704) }));
    }

    void timerInterval_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("interval"); // -1: the timer never runs
        QTest::newRow("two") << 2 << 2000;
        QTest::newRow("zero") << 0 << -1;
        QTest::newRow("negative") << -5 << -1;
        // 3000000 seconds are 3000000000 ms, more than an int can hold, so the interval stops at
        // the largest int instead of wrapping to a negative one.
        QTest::newRow("overflowing") << 3000000 << std::numeric_limits<int>::max();
    }
    void timerInterval()
    {
        QFETCH(int, seconds);
        // Zero and negative seconds give no interval at all; the -1 stands for that in the table.
        QTEST(showTimerInterval(seconds).value_or(-1), "interval");
    }

    void keyMoves_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("after"); // current number after each key
        const QList<int> keys { Qt::Key_Right, Qt::Key_Space, Qt::Key_Left, Qt::Key_Shift,
            Qt::Key_A, Qt::Key_Control };
        // Left goes back and the other keys here go forward, even Shift. The A comes at the third
        // and last picture, so it closes the show, and Control then finds it closed and changes
        // nothing.
        QTest::newRow("keys") << "111P1" << keys
                              << QStringList { "2", "3", "2", "3", "closed", "closed" };
        QTest::newRow("click mode ignores keys")
            << "111C1" << keys << QStringList { "1", "1", "1", "1", "1", "1" };
        // 100 seconds keep the timer from ticking during the test, so a change of number could
        // come from the keys alone.
        QTest::newRow("timed ignores keys")
            << "111E[100]1" << keys << QStringList { "1", "1", "1", "1", "1", "1" };
        // Left at the first picture neither closes the show nor wraps round to the last.
        QTest::newRow("left at first")
            << "111P1" << QList<int> { Qt::Key_Left, Qt::Key_Right } << QStringList { "1", "2" };
        QTest::newRow("escape, keys")
            << "111P1" << QList<int> { Qt::Key_Escape } << QStringList { "closed" };
        QTest::newRow("escape, click")
            << "111C1" << QList<int> { Qt::Key_Escape } << QStringList { "closed" };
        QTest::newRow("escape, timed")
            << "111E[100]1" << QList<int> { Qt::Key_Escape } << QStringList { "closed" };
    }
    void keyMoves()
    {
        QFETCH(QString, code);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, after);
        Player p;
        p.playPictures(code, 3);
        QCOMPARE(p.current(), QStringLiteral("1"));
        QStringList seen;
        for (int key : keys) {
            p.sequence.keyDown(key);
            seen << p.current();
        }
        QCOMPARE(seen, after);
        // Running past the last picture is a normal end and brings up no message.
        QCOMPARE(p.prompts.records().size(), 0);
    }

    void mouseMoves_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("after"); // left, left, right, middle, left, left
        // The left button goes forward, the right one back, and the middle one does nothing in a
        // show. The fifth click reaches picture 3 again, and the sixth goes past it and closes.
        QTest::newRow("click mode") << "111C1" << QStringList { "2", "3", "2", "2", "3", "closed" };
        QTest::newRow("key mode") << "111P1" << QStringList { "1", "1", "1", "1", "1", "1" };
        QTest::newRow("timed") << "111E[100]1" << QStringList { "1", "1", "1", "1", "1", "1" };
    }
    void mouseMoves()
    {
        QFETCH(QString, code);
        Player p;
        p.playPictures(code, 3);
        QStringList seen;
        for (Qt::MouseButton b : { Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                 Qt::MiddleButton, Qt::LeftButton, Qt::LeftButton }) {
            p.sequence.mouseDown(b);
            seen << p.current();
        }
        QTEST(seen, "after");
    }

    void arrowsMoveInEveryMode()
    {
        // These calls bypass the mode check that keyDown() and mouseDown() are subject to. Going
        // back from the first entry stays there; going on from the last closes the show, stops the
        // timer and empties the list.
        for (const QString code : { "111P1", "111C1", "111E[100]1" }) {
            Player p;
            p.playPictures(code, 2);
            p.sequence.previousEntry();
            QCOMPARE(p.current(), QStringLiteral("1"));
            p.sequence.nextEntry();
            QCOMPARE(p.current(), QStringLiteral("2"));
            p.sequence.nextEntry();
            QCOMPARE(p.current(), QStringLiteral("closed"));
            QVERIFY(!p.sequence.timerActive());
            QVERIFY(p.sequence.entries().isEmpty());
        }
    }

    void timedShowEndsOneIntervalAfterLast()
    {
        Player p;
        p.playPictures("111E[1]1", 3);
        QVERIFY(p.sequence.timerActive());
        QCOMPARE(p.sequence.timerInterval(), 1000);
        QCOMPARE(p.sequence.scene().stopCaption, QStringLiteral("&Stop"));
        QVERIFY(p.sequence.scene().stopVisible);
        QStringList seen { p.current() };
        // The spy is made after the show has started, so what it waits for are the timer's moves
        // and not the first picture.
        QSignalSpy changes(&p.sequence, &ShowSequence::changed);
        // The 1500 ms leave half a second of slack on the interval of 1000. The limit of five
        // numbers ends the loop even if the show failed to close.
        while (p.current() != "closed" && seen.size() < 5) {
            QVERIFY(changes.wait(1500));
            // A signal that comes without a new number is not recorded, so the list holds just the
            // moves.
            if (seen.last() != p.current())
                seen << p.current();
        }
        QCOMPARE(seen, (QStringList { "1", "2", "3", "closed" }));
    }

    void nextEntryIsPreparedAhead()
    {
        Player p;
        const QString second = p.picture("second.bmp", QSize(30, 30), Qt::blue);
        p.sequence.playShowFile(p.show("111P1", { p.picture("first.bmp"), second }));
        // The file may be deleted only after the preparation has finished. From then on the blue
        // picture can come from nowhere but memory, and a second read would raise an error.
        p.sequence.waitForPreparedEntry();
        QFile::remove(second);
        p.sequence.nextEntry();
        QCOMPARE(p.sequence.scene().picture.pixelColor(0, 0), QColor(Qt::blue));
        QVERIFY(p.prompts.records().isEmpty());
        // Going back decodes nothing new either: the previous picture is kept too.
        QFile::remove(p.dir.filePath("first.bmp"));
        p.sequence.previousEntry();
        QCOMPARE(p.sequence.scene().picture.pixelColor(0, 0), QColor(Qt::red));
    }

    // While a picture is decoded the player keeps handling keys; what they ask for last wins, and
    // the picture waited for is dropped.
    void keysDuringASlowPicture_data()
    {
        QTest::addColumn<bool>("next");
        QTest::addColumn<QString>("current");
        QTest::newRow("next entry") << true << "2";
        QTest::newRow("stop") << false << "closed";
    }
    void keysDuringASlowPicture()
    {
        QFETCH(bool, next);
        QFETCH(QString, current);
        Player p;
        // A large noise picture keeps the decoder busy long enough for the timer below to fire.
        // Its name has a blank and a non-ASCII letter, which must also survive the way through the
        // show file.
        const QString slow
            = test::writeNoisePicture(p.dir.filePath("Rauschen ü.jpg"), QSize(3200, 2400));
        const QString second = p.picture("second.bmp", QSize(30, 30), Qt::green);
        bool playReturned = false;
        bool handledDuringTheWait = false;
        // A zero timer fires when events are next handled. If playShowFile() handles them while it
        // waits for the decoder, this runs before it returns, and playReturned is still false;
        // otherwise handledDuringTheWait stays false and the test fails.
        QTimer::singleShot(0, &p.sequence, [&] {
            handledDuringTheWait = !playReturned;
            if (next)
                p.sequence.nextEntry();
            else
                p.sequence.stopShow();
        });
        p.sequence.playShowFile(p.show("111P1", { slow, second }));
        playReturned = true;
        QVERIFY(handledDuringTheWait);
        QCOMPARE(p.current(), current);
        // The slow picture must not appear late over what was asked for after it: the second entry
        // is green, and a stopped show holds no picture at all.
        if (next)
            QCOMPARE(p.sequence.scene().picture.pixelColor(0, 0), QColor(Qt::green));
        else
            QVERIFY(p.sequence.scene().picture.isNull());
        QVERIFY(p.prompts.records().isEmpty());
    }

    void stopStartThenNewTimedShow()
    {
        Player p;
        p.playPictures("111E[3]1", 3);
        p.sequence.toggleTimer();
        QCOMPARE(p.sequence.scene().stopCaption, QStringLiteral("&Start"));
        QVERIFY(!p.sequence.timerActive());
        p.sequence.advanceOnTimer(); // a tick still due moves on
        p.sequence.toggleTimer();
        QCOMPARE(p.sequence.scene().stopCaption, QStringLiteral("&Stop"));
        QVERIFY(p.sequence.timerActive());
        // Starting again uses the show's full 3 seconds, as set by its code.
        QCOMPARE(p.sequence.timerInterval(), 3000);
        // The first show is left with its timer stopped. The next one must not inherit that: it
        // has to begin running, with the caption back at &Stop and its own interval of 2 seconds.
        p.sequence.toggleTimer();
        p.sequence.keyDown(Qt::Key_Escape);
        // A timed show with statistics off, right after one with them on.
        p.sequence.playShowFile(p.show("111E[2]0", { p.picture("q.bmp") }));
        QCOMPARE(p.sequence.scene().stopCaption, QStringLiteral("&Stop"));
        QVERIFY(p.sequence.timerActive());
        QCOMPARE(p.sequence.timerInterval(), 2000);
        // The last digit of the code hides the statistics but not the stop button, which depends
        // on the show being timed.
        QVERIFY(!p.sequence.scene().statsVisible);
        QVERIFY(p.sequence.scene().stopVisible);
    }

    void zeroSecondsNeverTicks()
    {
        // A timed show without a positive interval waits for the user. Two toggles bring the
        // caption back to &Stop but start no timer, and the arrows still move through the
        // pictures.
        for (const QString code : { "111E[0]1", "111E[-1]1" }) {
            Player p;
            p.playPictures(code, 2);
            QVERIFY(!p.sequence.timerActive());
            p.sequence.toggleTimer();
            p.sequence.toggleTimer();
            QVERIFY(!p.sequence.timerActive());
            QCOMPARE(p.sequence.scene().stopCaption, QStringLiteral("&Stop"));
            p.sequence.nextEntry();
            QCOMPARE(p.current(), QStringLiteral("2"));
        }
    }

    void statsAndPicturePlacement()
    {
        Player p;
        const QString big = p.picture("big.bmp", QSize(1600, 1000), Qt::blue);
        // No relative.bmp is written; it still counts towards the total of 2, since entries are
        // not checked when the list is read.
        p.sequence.playShowFile(p.show("110P1", { big, "relative.bmp" }));
        const PlayerScene &scene = p.sequence.scene();
        QVERIFY(scene.visible);
        QCOMPARE(scene.hotArea, QRect(0, 0, 800, 600));
        QCOMPARE(scene.fileName, big);
        QCOMPARE(scene.totalFiles, QStringLiteral("2"));
        QCOMPARE(scene.currentFile, QStringLiteral("1"));
        // The same numbers as the first row of fitPicture_data(). The scene's picture is already
        // scaled to this size.
        QCOMPARE(scene.pictureRect, QRect(2, 52, 796, 495));
        QCOMPARE(scene.picture.size(), QSize(796, 495));
        QCOMPARE(scene.picture.pixelColor(400, 250), QColor(Qt::blue));
        QVERIFY(scene.statsVisible && scene.arrowsVisible && !scene.stopVisible);
        // Playing stored the code's third digit, 0, in the caller's prefs. The BMP was shown all
        // the same, so the flags do not filter the entries of a show file.
        QVERIFY(!p.prefs.includeBmp());
    }

    void badEntriesAreReportedAndShowGoesOn_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message"); // %1: the entry's path
        QTest::newRow("missing") << "missing.bmp"
                                 << "Cannot open file %1";
        // An empty entry has no extension, so the message has nothing after its dot.
        QTest::newRow("blank line") << ""
                                    << "Unknown picture file extension (.)";
        QTest::newRow("folder") << "folder.jpg"
                                << "Cannot open file %1";
        QTest::newRow("unknown extension") << "notes.txt"
                                           << "Unknown picture file extension (.txt)";
        // The decoder's own words follow the colon, so the test compares just the beginning of the
        // message.
        QTest::newRow("undecodable") << "broken.jpg"
                                     << "Cannot read picture %1: ";
        // Opening a pipe for reading normally waits for a writer, and the device linked below
        // never reaches an end, so both must be refused by their kind instead of being read.
        QTest::newRow("named pipe") << "pipe.jpg"
                                    << "Cannot open file %1: not a regular file";
        QTest::newRow("link to a device") << "zero.bmp"
                                          << "Cannot open file %1: not a regular file";
    }
    void badEntriesAreReportedAndShowGoesOn()
    {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        Player p;
        QDir(p.dir.path()).mkdir("folder.jpg");
        test::writeBytes(p.dir.filePath("notes.txt"), "text");
        test::writeBytes(p.dir.filePath("broken.jpg"), "\xff\xd8\xff garbage");
        test::NamedPipe pipe(p.dir.filePath("pipe.jpg"));
        QVERIFY(QFile::link("/dev/zero", p.dir.filePath("zero.bmp")));
        // The blank entry stays empty; joined with the folder it would become the folder's own
        // path and test something else.
        const QString path = entry.isEmpty() ? entry : p.dir.filePath(entry);
        const QString first = p.picture("first.bmp", QSize(10, 10), Qt::green);
        const QString last = p.picture("last.bmp", QSize(10, 10), Qt::yellow);
        p.sequence.playShowFile(p.show("111P1", { first, path, last }));
        p.sequence.keyDown(Qt::Key_Right);
        // One message and no more, although the entry may have been tried before while it was
        // prepared ahead.
        QCOMPARE(p.prompts.errors().size(), 1);
        // replace() is used and not arg(), because some messages have no %1 and arg() would warn
        // about that.
        QVERIFY2(p.prompts.errors().first().startsWith(QString(message).replace("%1", path)),
            qPrintable(p.prompts.errors().first()));
        // The statistics show the failed entry, the previous picture stays.
        QCOMPARE(p.sequence.scene().fileName, path);
        QCOMPARE(p.sequence.scene().currentFile, QStringLiteral("2"));
        QCOMPARE(p.sequence.scene().picture.pixelColor(0, 0), QColor(Qt::green));
        // The broken entry does not block the show: one more key leads to the third picture.
        p.sequence.keyDown(Qt::Key_Right);
        QCOMPARE(p.sequence.scene().picture.pixelColor(0, 0), QColor(Qt::yellow));
        QVERIFY(!pipe.rescued());
    }

    void firstEntryErrorLeavesEntryPoint()
    {
        Player p;
        const QString missing = p.dir.filePath("gone.gif");
        try {
            p.sequence.playShowFile(p.show("111E[5]1", { missing, p.picture("b.bmp") }));
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot open file ") + missing);
        }
        // The exception leaves the show open on its broken first entry with the timer running, so
        // the user can still move on to the second.
        QVERIFY(p.sequence.scene().visible);
        QVERIFY(p.sequence.timerActive());
        p.sequence.nextEntry();
        QCOMPARE(p.current(), QStringLiteral("2"));
    }

    void badShowFiles_data()
    {
        // A null array and an empty one differ here: the first means that no file is written, the
        // second a file of zero bytes. The words pipe and device are marks that badShowFiles()
        // turns into special files.
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::addColumn<QString>("message"); // %1: the file's path
        QTest::newRow("missing") << QByteArray() << "Cannot open file %1";
        QTest::newRow("empty") << QByteArray("") << "List index out of bounds (0)";
        QTest::newRow("nul first") << QByteArray("\0abc", 4) << "List index out of bounds (0)";
        QTest::newRow("empty seconds")
            << QByteArray("111E[]1\r\na.bmp") << "'' is not a valid integer value";
        QTest::newRow("letters") << QByteArray("111E[abc]1\r\na.bmp")
                                 << "'abc' is not a valid integer value";
        QTest::newRow("no brackets")
            << QByteArray("111E2\na.bmp") << "'' is not a valid integer value";
        QTest::newRow("named pipe")
            << QByteArray("pipe") << "Cannot open file %1: not a regular file";
        QTest::newRow("link to a device")
            << QByteArray("device") << "Cannot open file %1: not a regular file";
    }
    void badShowFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Player p;
        const QString path = p.dir.filePath("bad.ssf");
        // The pipe is optional because one row needs it, and it is declared out here so that it
        // still exists while the show file is opened.
        std::optional<test::NamedPipe> pipe;
        if (bytes == "pipe")
            pipe.emplace(path);
        else if (bytes == "device")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (!bytes.isNull())
            test::writeBytes(path, bytes);
        try {
            p.sequence.playShowFile(path);
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QString(message).replace("%1", path));
        }
        // The player opens before the file is read, so after an error it is on screen with an
        // empty list and the user needs a way to close it.
        QVERIFY(p.sequence.scene().visible);
        QVERIFY(p.sequence.entries().isEmpty());
        // A forward move then says there is nothing to show, and closes the player.
        p.sequence.nextEntry();
        QCOMPARE(p.prompts.errors(), QStringList { noPictures });
        QCOMPARE(p.current(), QStringLiteral("closed"));
        // A failing play also opens a player that was closed before, and Escape closes it even
        // with no entries.
        QVERIFY_THROWS_EXCEPTION(FileOpenError, p.sequence.playShowFile(path + ".none"));
        QVERIFY(p.sequence.scene().visible);
        p.sequence.keyDown(Qt::Key_Escape);
        QCOMPARE(p.current(), QStringLiteral("closed"));
        QVERIFY(!pipe || !pipe->rescued());
    }

    void emptyShowSaysNoPictures()
    {
        Player p;
        // A valid code without entries is no exception, unlike a file without any line: the
        // message goes to the prompts and the player closes by itself.
        p.sequence.playShowFile(p.show("111P1", {}));
        QCOMPARE(p.prompts.errors(), QStringList { noPictures });
        QCOMPARE(p.current(), QStringLiteral("closed"));
    }

    void binaryShowFilePlaysItsLinesAsEntries()
    {
        Player p;
        QByteArray bytes = "111P1\n";
        // Both line-end bytes are replaced by x so that all 255 bytes stay in one line, and the
        // nul is left out because it would end the text.
        for (int i = 1; i < 256; ++i)
            bytes += char(i == '\n' || i == '\r' ? 'x' : i);
        const QString path = test::writeBytes(p.dir.filePath("binary.ssf"), bytes + "\n");
        QVERIFY_THROWS_EXCEPTION(Exception, p.sequence.playShowFile(path));
        // The line was taken as an entry before it failed to play, so the next key goes past the
        // only entry and closes the show.
        QCOMPARE(p.sequence.entries().size(), 1);
        p.sequence.keyDown(Qt::Key_Right);
        QCOMPARE(p.current(), QStringLiteral("closed"));
    }

    void largeShowFile()
    {
        Player p;
        // One picture is listed 100000 times, so the test is about the length of the list and not
        // about decoding.
        const QString pic = p.picture("one.bmp");
        QByteArray bytes = "111P1\r\n";
        for (int i = 0; i < 100000; ++i)
            bytes += pic.toLocal8Bit() + "\r\n";
        p.sequence.playShowFile(test::writeBytes(p.dir.filePath("big.ssf"), bytes));
        QCOMPARE(p.sequence.scene().totalFiles, QStringLiteral("100000"));
        p.sequence.keyDown(Qt::Key_Right);
        QCOMPARE(p.current(), QStringLiteral("2"));
    }

    void directoryShow()
    {
        Player p;
        p.picture("a.jpeg");
        test::writeBytes(p.dir.filePath("b.GIF"), red20Gif);
        p.picture("c.bmp");
        // The two names that begin with a dot count as hidden, although they end in .bmp; sub.bmp
        // is a folder and pipe.bmp a pipe. None of the four may become an entry.
        p.picture(".hidden.bmp");
        test::writeBytes(p.dir.filePath("._c.bmp"), "leftover of another system");
        p.picture("d.jpg");
        QDir(p.dir.path()).mkdir("sub.bmp");
        test::NamedPipe pipe(p.dir.filePath("pipe.bmp"));
        p.prefs.setIncludeJpg(false);
        p.prefs.setAdvanceMode("P");
        // The entries are bare names, so they have to be looked up in the show's folder. Another
        // current directory makes a lookup there fail.
        QDir::setCurrent(QDir::tempPath());
        p.sequence.playDirectory(p.dir.path());
        QCOMPARE(p.sequence.showDirectory(), p.dir.path() + "/");
        // What the file list would show: no hidden entries, folders or pipes.
        QCOMPARE(p.sequence.entries(), (QStringList { "b.GIF", "c.bmp" }));
        QCOMPARE(p.sequence.scene().fileName, QStringLiteral("b.GIF"));
        // The extension in capitals is accepted, and the GIF is decoded at its own size.
        QCOMPARE(p.sequence.scene().picture.size(), QSize(20, 20));
        p.sequence.keyDown(Qt::Key_Space);
        QCOMPARE(p.sequence.scene().fileName, QStringLiteral("c.bmp"));
        QCOMPARE(p.prompts.records().size(), 0);
    }

    // "&ALL" ticked takes every format the picture loader reads, in the folder's order; the three
    // kinds ticked one by one take the design's three.
    void directoryShowOfEveryFormat_data()
    {
        QTest::addColumn<bool>("allFormats");
        QTest::addColumn<QString>("code"); // read after "&ALL" was ticked, as a show file does
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("ALL ticked")
            << true << QString()
            << QStringList { "a.png", "b.GIF", "c.jpeg", "d.jpg", "e.svg", "f.bmp", "g.tiff" };
        // The JPG flag takes d.jpg but not c.jpeg, which is played with "&ALL" alone.
        QTest::newRow("the three kinds ticked")
            << false << QString() << QStringList { "b.GIF", "d.jpg", "f.bmp" };
        // Parsing a code ends the "&ALL" choice, so its flags count again: 011 drops the GIF, and
        // the PNG, SVG and TIFF go with it.
        QTest::newRow("ALL, then a code without GIFs")
            << true << QStringLiteral("011P1") << QStringList { "d.jpg", "f.bmp" };
    }

    void directoryShowOfEveryFormat()
    {
        QFETCH(bool, allFormats);
        QFETCH(QString, code);
        QFETCH(QStringList, entries);
        Player p;
        for (const char *name : { "a.png", "c.jpeg", "d.jpg", "f.bmp", "g.tiff" })
            p.picture(name);
        test::writeBytes(p.dir.filePath("b.GIF"), red20Gif);
        test::writeBytes(p.dir.filePath("e.svg"),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
        test::writeBytes(p.dir.filePath("notes.txt"), "not a picture");
        // The order matters: the code is parsed after "&ALL" is set, since parsing is what takes
        // it back.
        p.prefs.setIncludeAllFormats(allFormats);
        if (!code.isEmpty())
            p.prefs.parseCode(code);
        p.sequence.playDirectory(p.dir.path());
        QCOMPARE(p.sequence.entries(), entries);
        QCOMPARE(p.sequence.scene().fileName, entries.first());
        QCOMPARE(p.prompts.records().size(), 0);
    }

    void directoryWithoutPictures()
    {
        Player p;
        // An empty folder and a missing one are treated alike: a message and a closed player, not
        // an exception. The prompts are cleared each time so that exactly one message is expected
        // per folder.
        for (const QString &dir : { p.dir.path(), p.dir.filePath("missing") }) {
            p.prompts.clear();
            p.sequence.playDirectory(dir);
            QCOMPARE(p.prompts.errors(), QStringList { noPictures });
            QCOMPARE(p.current(), QStringLiteral("closed"));
        }
    }

    void singlePicture()
    {
        Player p;
        // The settings ask for a timer and statistics, so their absence below is due to the single
        // picture and not to the code.
        p.prefs.parseCode("111E[2]1");
        // Each lambda has a type of its own, so they are wrapped in std::function to fit into one
        // list. The middle button closes a single picture, though it does nothing in a show.
        for (const auto &close : { std::function<void(ShowSequence &)>(
                                       [](ShowSequence &s) { s.keyDown(Qt::Key_Escape); }),
                 std::function<void(ShowSequence &)>(
                     [](ShowSequence &s) { s.keyDown(Qt::Key_F11); }),
                 std::function<void(ShowSequence &)>(
                     [](ShowSequence &s) { s.mouseDown(Qt::MiddleButton); }) }) {
            p.sequence.showSinglePicture(p.picture("one.bmp"));
            const PlayerScene &scene = p.sequence.scene();
            QVERIFY(scene.visible && p.sequence.singlePicture());
            QVERIFY(!scene.statsVisible && !scene.arrowsVisible && !scene.stopVisible);
            QVERIFY(!p.sequence.timerActive());
            close(p.sequence);
            QCOMPARE(p.current(), QStringLiteral("closed"));
        }
        // A show after a single picture shows its controls again.
        p.playPictures("111E[2]1", 1);
        // The hidden controls belong to the single picture and must not be carried over into the
        // next show.
        QVERIFY(p.sequence.scene().statsVisible && p.sequence.scene().arrowsVisible
            && p.sequence.scene().stopVisible);
    }

    // A picture of a list full screen: the keys of a viewer step through the list, and only Esc
    // and F11 leave; any other key is no reason to drop the user out of the picture.
    void singlePictureSteps_data()
    {
        // The start index counts from 0 but the number shown from 1: from index 1, the second
        // picture, Right leads to "3".
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Right") << int(Qt::Key_Right) << 1 << "3";
        QTest::newRow("Space") << int(Qt::Key_Space) << 1 << "3";
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 1 << "3";
        // At either end the picture stays where it is; it neither wraps round nor closes, as a
        // show would after its last entry.
        QTest::newRow("Right at the last") << int(Qt::Key_Right) << 3 << "4";
        QTest::newRow("Left") << int(Qt::Key_Left) << 1 << "1";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 1 << "1";
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 1 << "1";
        QTest::newRow("Left at the first") << int(Qt::Key_Left) << 0 << "1";
        QTest::newRow("Home") << int(Qt::Key_Home) << 2 << "1";
        QTest::newRow("End") << int(Qt::Key_End) << 0 << "4";
        QTest::newRow("a letter") << int(Qt::Key_A) << 2 << "3";
        QTest::newRow("Enter") << int(Qt::Key_Return) << 2 << "3";
    }
    void singlePictureSteps()
    {
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(QString, shown);
        Player p;
        QStringList paths;
        // Each picture has a width of its own, 10 to 40, so the scene's picture can be told apart
        // from its neighbours and not just by the number.
        for (int i = 1; i <= 4; ++i)
            paths << p.picture(QStringLiteral("p%1.bmp").arg(i), QSize(10 * i, 10));
        p.sequence.showSinglePicture(paths, from);
        QVERIFY(!p.sequence.scene().arrowsVisible && !p.sequence.scene().statsVisible);
        p.sequence.keyDown(key);
        QCOMPARE(p.current(), shown);
        QCOMPARE(p.sequence.currentEntryPath(), paths.at(shown.toInt() - 1));
        QCOMPARE(p.sequence.scene().picture.width(), 10 * shown.toInt());
        QVERIFY(p.prompts.records().isEmpty());
    }

    // A picture that cannot be shown on the way is reported; the next key goes on past it.
    void singlePictureStepsPastABrokenOne()
    {
        Player p;
        const QStringList paths { p.picture("p1.bmp"),
            test::writeBytes(p.dir.filePath("p2.bmp"), "x"), p.picture("p3.bmp", QSize(30, 10)) };
        p.sequence.showSinglePicture(paths, 0);
        p.sequence.keyDown(Qt::Key_Right);
        // The number moves to 2 although the picture could not be shown, so the next Right goes on
        // to 3 and does not try the broken one again.
        QCOMPARE(p.prompts.errors().size(), 1);
        QCOMPARE(p.current(), QStringLiteral("2"));
        p.sequence.keyDown(Qt::Key_Right);
        QCOMPARE(p.current(), QStringLiteral("3"));
        QCOMPARE(p.sequence.scene().picture.size(), QSize(30, 10));
    }

    void statsLayoutFollowsOptions()
    {
        Player p;
        // Screen and corners are set after the sequence was built but before the show starts, and
        // the layout has to follow them.
        p.sequence.setScreenSize([] { return QSize(1024, 768); });
        p.options.setNavArrowCorner(4);
        p.options.setStatsCorner(4);
        p.playPictures("111E[9]1", 1);
        const PlayerScene &scene = p.sequence.scene();
        // The same numbers as the bottom right timed row of placeArrows_data() and the first row
        // of placeStats_data().
        QCOMPARE(scene.arrows.previous, QPoint(978, 719));
        QCOMPARE(scene.arrows.stop, QPoint(978, 746));
        QCOMPARE(scene.stats.captions[0], QPoint(813, 672));
    }
};

// The application object made here has no GUI, so no display is needed. The moc include after it
// supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestShowSequence)
#include "test_show_sequence.moc"
