#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/settings/options.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"

using namespace lumipane;

namespace {

// The player window on a 1024 x 768 screen over three coloured pictures.
struct Fixture
{
    ShowPrefs prefs;
    Options options;
    test::ScriptedPrompts prompts;
    PlayerWindow form { prefs, options, prompts };
    QTemporaryDir dir;
    QStringList pictures;

    Fixture()
    {
        form.setScreenSize([] { return QSize(1024, 768); });
        const QList<QColor> colors { Qt::red, Qt::green, Qt::blue };
        for (int i = 0; i < colors.size(); ++i)
            pictures << test::writePicture(dir.filePath(QStringLiteral("p%1.png").arg(i)), QSize(400, 300), colors[i]);
    }
    void play(const QString &code)
    {
        const QString path = dir.filePath("show.ssf");
        writeShowFile(path, QStringList { code } + pictures);
        form.playShowFile(path);
    }
    // The colour at the centre of the screen as the window draws it.
    QColor centre() { return form.grab().toImage().pixelColor(512, 384); }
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
        QVERIFY(f.form.isVisible());
        QVERIFY(f.form.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(f.form.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(f.form.windowState() & Qt::WindowFullScreen);
        QCOMPARE(f.centre(), QColor(Qt::red));
        QCOMPARE(f.form.Image1->geometry(), QRect(312, 234, 400, 300));
        QCOMPARE(f.form.lblFileName->text(), f.pictures[0]);
        QCOMPARE(f.form.lblTotalFiles->text(), QStringLiteral("3"));
        QCOMPARE(f.form.lblCurrentFile->text(), QStringLiteral("1"));
        QCOMPARE(f.form.Label1->geometry(), QRect(0, 0, 1024, 768));
    }

    void keysReachTheFormFirst()
    {
        Fixture f;
        f.play("111P1");
        QTest::keyClick(&f.form, Qt::Key_Tab);
        QCOMPARE(f.centre(), QColor(Qt::green));
        QTest::keyClick(&f.form, Qt::Key_Left);
        QCOMPARE(f.centre(), QColor(Qt::red));
        QTest::keyClick(&f.form, Qt::Key_Escape);
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.form.lblFileName->text(), QString());
    }

    void clicksOnTheHotArea()
    {
        Fixture f;
        f.play("111C0");
        QVERIFY(!f.form.lblFileNameL->isVisible());
        QTest::mouseClick(f.form.Label1, Qt::LeftButton, {}, QPoint(500, 400));
        QCOMPARE(f.centre(), QColor(Qt::green));
        QTest::mouseClick(f.form.Label1, Qt::RightButton, {}, QPoint(500, 400));
        QCOMPARE(f.centre(), QColor(Qt::red));
        QTest::mouseClick(f.form.SpeedButton2, Qt::LeftButton);
        QCOMPARE(f.centre(), QColor(Qt::green));
        QTest::mouseClick(f.form.SpeedButton1, Qt::LeftButton);
        QCOMPARE(f.centre(), QColor(Qt::red));
    }

    void timedLayoutInTheBottomRight()
    {
        Fixture f;
        f.options.setNavArrowCorner(4);
        f.options.setStatsCorner(4);
        f.play("111E[50]1");
        QCOMPARE(f.form.SpeedButton1->pos(), QPoint(978, 719));
        QCOMPARE(f.form.SpeedButton2->pos(), QPoint(1001, 719));
        QCOMPARE(f.form.SpeedButton3->pos(), QPoint(978, 746));
        QVERIFY(f.form.SpeedButton3->isVisible());
        const int wc = f.form.lblFileNameL->width();
        QCOMPARE(f.form.lblFileNameL->pos(), QPoint(1024 - wc - 150, 672));
        QCOMPARE(f.form.lblCurrentFile->pos(), QPoint(1024 - wc - 150 + 76, 704));
        QTest::mouseClick(f.form.SpeedButton3, Qt::LeftButton);
        QCOMPARE(f.form.SpeedButton3->text(), QStringLiteral("&Start"));
        moveMouseOver(f.form.SpeedButton3);
        QCOMPARE(f.form.SpeedButton3->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
        moveMouseOver(f.form.Label1);
        QCOMPARE(f.form.SpeedButton3->palette().color(QPalette::ButtonText), QColor(0, 255, 0));
        maybeSaveShot(f.form, "player-bottom-right-timed");
    }

    void singlePictureHidesControls()
    {
        Fixture f;
        f.form.showSinglePicture(f.pictures[2]);
        QCOMPARE(f.centre(), QColor(Qt::blue));
        for (QWidget *w : std::initializer_list<QWidget *> { f.form.SpeedButton1, f.form.SpeedButton2, f.form.SpeedButton3, f.form.lblFileNameL, f.form.lblFileName })
            QVERIFY(!w->isVisible());
        QTest::mouseClick(f.form.Label1, Qt::MiddleButton, {}, QPoint(10, 10));
        QVERIFY(!f.form.isVisible());
    }

    void closingTheWindowEndsTheShow()
    {
        Fixture f;
        f.play("111E[50]1");
        f.form.close();
        QVERIFY(!f.form.isVisible());
        QVERIFY(!f.form.sequence().timerActive());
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
            maybeSaveShot(f.form, QStringLiteral("player-arrows%1-stats%2").arg(corner).arg(f.options.statsCorner()));
        }
    }

private:
    static void moveMouseOver(QWidget *w)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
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
