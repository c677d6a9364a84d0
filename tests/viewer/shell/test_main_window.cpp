#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "shared/file_system_controls.h"
#include "support/viewer_fixture.h"
#include "viewer/settings/options.h"
#include "viewer/shell/band_bar.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/open_directory_dialog.h"
#include "viewer/shell/picture_view.h"
#include "viewer/shell/program.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// The program with a folder of pictures of every kind, and a few files that are none.
struct Viewer : ViewerFixture
{
    Viewer()
    {
        QFile::copy(QStringLiteral(LUMIPANE_TEST_DATA "/green-20x10.gif"), pictures.filePath("a.gif"));
        for (const char *name : { "b.JPG", "c.jpeg", "d.bmp" })
            writePicture(pictures.filePath(name), QSize(20, 10), Qt::green, name[0] == 'd' ? "bmp" : "jpeg");
        writeBytes(pictures.filePath("e.txt"), "x");
        writeBytes(pictures.filePath("README"), "x");
    }

    void selectTab(int index)
    {
        form().PageControl1->setCurrentIndex(index);
        form().PageControl1Change();
    }
    void click(const QString &name)
    {
        form().FileListBox1->setItemIndex(int(listed().indexOf(name)));
        form().FileListBox1Click();
    }
};

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        const char *rows[][3] = {
            { "OpenDirectory1", "&Open Directory", "Ctrl+O" }, { "Print1", "&Print", "Ctrl+P" },
            { "Exit1", "E&xit", "F12" }, { "Del1", "&Del", "Del" }, { "Copy1", "&Copy", "Ctrl+C" },
            { "Move1", "&Move", "Ctrl+M" }, { "Previous1", "&Previous", "Ctrl+B" },
            { "Next1", "&Next", "Ctrl+N" }, { "Thumbnail1", "&Thumbnail", "Ctrl+T" },
            { "FullScreenView1", "&Full Screen View", "Ctrl+F" }, { "Zoom1", "&Zoom", "" },
            { "N501", "&50%", "" }, { "N1001", "&100%", "" }, { "N2001", "&200%", "" },
            { "Other1", "&Other....", "" }, { "Toolbar4", "&Toolbar", "" }, { "Sidebar1", "&Sidebar", "" },
            { "CreateShow1", "&Show File Editor", "Ctrl+E" }, { "RunaShow1", "&Run a Show", "" },
            { "SlideShowofcurrentDirectory1", "Slide Show of Current Directory", "Ctrl+S" },
            { "Option1", "&Option", "F5" }, { "Shortcuts1", "Short&cuts", "" },
            { "AddNewShortcut1", "&Add New Shortcut", "" }, { "DeleteShortcut1", "&Delete Shortcut", "" },
            { "Help2", "&Help", "F1" }, { "About1", "&About", "" }, { "Del2", "&Del", "Del" },
            { "FullScreenView2", "&Full Screen View", "Ctrl+F" }, { "Other2", "&Other....", "" },
        };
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
        auto *action = viewer.form().findChild<QAction *>(name);
        QVERIFY2(action, qPrintable(name));
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut().toString(), key);
    }

    void windowAndToolButtons()
    {
        Viewer viewer;
        viewer.start();
        MainWindow &form = viewer.form();
        QCOMPARE(form.windowTitle(), QString("Lumipane - v3.2"));
        QCOMPARE(form.PageControl2->tabText(0), QString("Thu&mbnail View"));
        QCOMPARE(form.PageControl2->tabText(1), QString("&Picture View"));
        QCOMPARE(form.PageControl2->currentWidget(), form.TabSheet5);
        QStringList tabs;
        for (int i = 0; i < form.PageControl1->count(); ++i)
            tabs << form.PageControl1->tabText(i);
        QCOMPARE(tabs, QStringList({ "&GIFs", "&JPGs", "&BMPs", "&All" }));
        QCOMPARE(form.Panel5->text(), QString("Directory"));
        QCOMPARE(form.Panel6->text(), QString("Files"));

        const QList<QPair<const char *, const char *>> hints = {
            { "ToolButton15", "Open" }, { "ToolButton7", "Previous Picture" }, { "ToolButton8", "Next Picture" },
            { "ToolButton1", "Print Picture" }, { "ToolButton10", "Thumbnail View" },
            { "ToolButton17", "Full Screen View" }, { "ToolButton16", "Zoom" },
            { "ToolButton2", "Show File Editor" }, { "ToolButton11", "Run a Show" },
            { "ToolButton12", "Slide Show of Current Directory" }, { "ToolButton3", "Delete" },
            { "ToolButton4", "Copy" }, { "ToolButton5", "Move" },
        };
        for (const auto &[name, hint] : hints) {
            auto *button = form.findChild<QToolButton *>(name);
            QVERIFY2(button, name);
            QCOMPARE(button->property("hint").toString(), QString(hint));
            QVERIFY2(!button->icon().isNull(), name);
            // The edit bar's hints are kept but not shown.
            const bool editBar = QByteArray(name) == "ToolButton3" || QByteArray(name) == "ToolButton4"
                    || QByteArray(name) == "ToolButton5";
            QCOMPARE(button->toolTip(), editBar ? QString() : QString(hint));
        }
        QCOMPARE(form.ToolButton15->menu(), form.PopupMenu3);
        QCOMPARE(form.ToolButton16->menu(), form.PopupMenu2);
        QCOMPARE(form.StatusPanels.size(), 4);
        QVERIFY(form.Timer1->isActive());
        QCOMPARE(form.Timer1->interval(), 1000);
        QVERIFY(!viewer.status(0).isEmpty());
        QVERIFY(!viewer.status(1).isEmpty());
    }

    void commandStatesFollowTheSelection()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        MainWindow &form = viewer.form();
        const QList<QAction *> actions = { form.Del1, form.Copy1, form.Move1, form.FullScreenView1, form.Zoom1 };
        const QList<QToolButton *> buttons = { form.ToolButton3, form.ToolButton4, form.ToolButton5,
                                               form.ToolButton17, form.ToolButton16 };
        auto enabled = [&](bool expected) {
            for (QAction *a : actions)
                QCOMPARE(a->isEnabled(), expected);
            for (QToolButton *b : buttons)
                QCOMPARE(b->isEnabled(), expected);
        };
        enabled(false);
        viewer.selectTab(3);
        viewer.click("a.gif");
        enabled(true);
        viewer.selectTab(1);
        enabled(false);
    }

    void viewTogglesMoveTheirChecks()
    {
        Viewer viewer;
        viewer.start();
        MainWindow &form = viewer.form();
        form.show();
        QVERIFY(form.Toolbar4->isChecked());
        QVERIFY(form.Sidebar1->isChecked());
        form.Sidebar1Click();
        QVERIFY(form.Panel1->isHidden());
        QVERIFY(!form.Sidebar1->isChecked());
        form.Toolbar4Click();
        QVERIFY(!form.Toolbar4->isChecked());
        form.Toolbar4Click();
        form.Sidebar1Click();
        QVERIFY(form.Toolbar4->isChecked());
        QVERIFY(form.Sidebar1->isChecked());
    }

    void bandMaximisesOnDoubleClick()
    {
        Viewer viewer;
        viewer.start();
        MainWindow &form = viewer.form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const int mainWidth = form.ToolBar1->width();
        const int editWidth = form.ToolBar2->width();
        // On the band's own face, beside its last button.
        QTest::mouseDClick(form.ToolBar2, Qt::LeftButton, {}, QPoint(form.ToolBar2->width() - 2, 4));
        QTRY_VERIFY(form.ToolBar2->width() > editWidth);
        QCOMPARE(form.CoolBar1->maximizedBand(), form.ToolBar2);
        QVERIFY(form.ToolBar1->width() < mainWidth);
        QVERIFY(form.ToolBar2->geometry().right() >= form.CoolBar1->width() - 10);
        QTest::mouseDClick(form.ToolBar2, Qt::LeftButton, {}, QPoint(form.ToolBar2->width() - 2, 4));
        QTRY_COMPARE(form.ToolBar1->width(), mainWidth);
        QCOMPARE(form.CoolBar1->maximizedBand(), nullptr);
    }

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
        viewer.store.user().setValue("Startup/DefaultTab", stored);
        viewer.startIn(viewer.pictures.path());
        QCOMPARE(viewer.form().PageControl1->currentIndex(), tab);
    }

    void directoryChangeCountsAndListsByKind()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        QCOMPARE(viewer.status(2), QString("Files: 4"));
        QCOMPARE(viewer.form().PictureCount, 4);
        QCOMPARE(viewer.listed(), QStringList({ "a.gif" }));
        viewer.selectTab(1);
        QCOMPARE(viewer.listed(), QStringList({ "b.JPG", "c.jpeg" }));
        viewer.click("c.jpeg");
        QVERIFY(viewer.form().Image1->hasPicture());
        QCOMPARE(viewer.form().PageControl2->currentWidget(), viewer.form().TabSheet6);
        viewer.selectTab(3);
        QCOMPARE(viewer.listed(), QStringList({ "a.gif", "b.JPG", "c.jpeg", "d.bmp", "e.txt", "README" }));
        QVERIFY(!viewer.form().Image1->hasPicture());
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    void fileWithoutAPictureKindShowsNothing()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(3);
        viewer.click("d.bmp");
        const QImage before = viewer.form().Image1->picture();
        viewer.click("README");
        viewer.click("e.txt");
        QCOMPARE(viewer.form().Image1->picture(), before);
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    void startWithoutDirectoryChange()
    {
        Viewer viewer;
        viewer.store.user().setValue("Startup/LastPath", 0);
        viewer.start();
        QCOMPARE(viewer.status(2), QString());
        QCOMPARE(viewer.form().PictureCount, 0);
    }

    void rememberedDirectoryGone()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.filePath("gone"));
        QCOMPARE(viewer.prompts.errors().size(), 1);
        QVERIFY(viewer.prompts.errors().first().contains(viewer.pictures.filePath("gone")));
        QCOMPARE(viewer.form().windowTitle(), QString("Lumipane - v3.2"));
        QCOMPARE(viewer.status(2), QString());
    }

    void folderGoneSinceTheListWasFilled()
    {
        Viewer viewer;
        QDir(viewer.pictures.path()).mkdir("Ölbilder 2");
        viewer.startIn(viewer.pictures.path());
        DirectoryList *list = viewer.form().DirectoryListBox1;
        const QList<QListWidgetItem *> items = list->findItems("Ölbilder 2", Qt::MatchEndsWith);
        QCOMPARE(items.size(), 1);
        QVERIFY(QDir(viewer.pictures.filePath("Ölbilder 2")).removeRecursively());
        emit list->itemActivated(items.first());
        QCOMPARE(viewer.prompts.errors().size(), 1);
        QVERIFY(viewer.prompts.errors().first().contains("Ölbilder 2"));
        QCOMPARE(list->directory(), viewer.pictures.path());
        QVERIFY(list->findItems("Ölbilder 2", Qt::MatchEndsWith).isEmpty());
    }

    void nonsenseSettingsStillMakeAWindow()
    {
        Viewer viewer;
        QSettings user = viewer.store.user();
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
        QCOMPARE(viewer.form().PageControl1->currentIndex(), 0);
        QCOMPARE(viewer.status(2), QString("Files: 4"));
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    void nextAndPrevious()
    {
        Viewer viewer;
        viewer.startIn(viewer.pictures.path());
        MainWindow &form = viewer.form();
        viewer.selectTab(1);
        form.Next1Click();
        QCOMPARE(form.FileListBox1->itemIndex(), 0);
        form.Next1Click();
        QCOMPARE(form.FileListBox1->itemIndex(), 1);
        form.Next1Click(); // the last item: no wrap-around
        QCOMPARE(form.FileListBox1->itemIndex(), 1);
        form.Previous1Click();
        form.Previous1Click(); // the first item stays
        QCOMPARE(form.FileListBox1->itemIndex(), 0);
        form.FileListBox1->setItemIndex(-1);
        form.Previous1Click();
        QCOMPARE(form.FileListBox1->itemIndex(), 1);
        QVERIFY(form.Image1->hasPicture());

        // An empty list: nothing selected, the view back at natural size.
        viewer.selectTab(2);
        QTemporaryDir empty;
        form.DirectoryListBox1->setDirectory(empty.path());
        form.ZoomPercent = 250;
        form.Next1Click();
        QCOMPARE(form.FileListBox1->itemIndex(), -1);
        QCOMPARE(form.ZoomPercent, 100);
    }

    void zoom()
    {
        Viewer viewer;
        writePicture(viewer.pictures.filePath("wide.bmp"), QSize(200, 100), Qt::red);
        writePicture(viewer.pictures.filePath("odd.bmp"), QSize(101, 101), Qt::red);
        viewer.startIn(viewer.pictures.path());
        MainWindow &form = viewer.form();
        viewer.selectTab(2);
        viewer.click("wide.bmp");
        QCOMPARE(form.ZoomPercent, 100);
        form.ToolButton16Click();
        QCOMPARE(form.Image1->size(), QSize(300, 150));
        form.ToolButton16Click();
        QCOMPARE(form.Image1->size(), QSize(400, 200));
        form.N501Click();
        QCOMPARE(form.Image1->size(), QSize(100, 50));
        form.N1001Click();
        QCOMPARE(form.Image1->size(), QSize(200, 100));
        QVERIFY(!form.Image1->isZoomed());

        viewer.click("odd.bmp");
        viewer.prompts.answer(QStringLiteral("75"));
        form.Other1Click();
        QCOMPARE(form.ZoomPercent, 75);
        QCOMPARE(form.Image1->size(), QSize(76, 76));
        const auto &asked = viewer.prompts.records().last();
        QCOMPARE(asked.text, QString("Zoom by...."));
        QCOMPARE(asked.detail, QString("Type in the percentage you want to zoom by: "));
        QCOMPARE(asked.extra, QString());
        for (const QString &answer : { QStringLiteral("0"), QStringLiteral("abc") }) {
            viewer.prompts.answer(answer);
            form.Other1Click();
            QCOMPARE(form.ZoomPercent, 75);
            QCOMPARE(form.Image1->size(), QSize(76, 76));
        }
        viewer.prompts.answerCancel();
        form.Other1Click();
        QCOMPARE(form.ZoomPercent, 75);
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
        form.Other1Click();
        QCOMPARE(form.Image1->size(), QSize(15000, 10000));
        // Painting a viewport of the zoomed picture must neither fail nor allocate it whole.
        const QImage shot = form.ScrollBox2->viewport()->grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::blue));
    }

    void undecodablePictureKeepsTheView()
    {
        Viewer viewer;
        writeBytes(viewer.pictures.filePath("broken.jpg"), QByteArray(100, '\x33'));
        viewer.startIn(viewer.pictures.path());
        viewer.selectTab(1);
        viewer.click("b.JPG");
        const QImage shown = viewer.form().Image1->picture();
        // Through the menu, as a user gets it: the error goes to the error box.
        viewer.form().FileListBox1->setItemIndex(int(viewer.listed().indexOf("b.JPG")));
        viewer.form().Next1->trigger();
        const int row = int(viewer.listed().indexOf("broken.jpg"));
        viewer.form().FileListBox1->setItemIndex(row);
        emit viewer.form().FileListBox1->itemClicked(viewer.form().FileListBox1->item(row));
        QCOMPARE(viewer.prompts.errors().size(), 2);
        QVERIFY(viewer.prompts.errors().first().contains("broken.jpg"));
        QVERIFY(viewer.form().Image1->hasPicture());
    }

    void close_data()
    {
        QTest::addColumn<bool>("exitConf");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("lastPath");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saves");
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
        QTemporaryDir other;
        viewer.form().DirectoryListBox1->setDirectory(other.path());
        if (exitConf)
            answerYes ? viewer.prompts.answerYes() : viewer.prompts.answerNo();
        QCOMPARE(viewer.closeWindow(), closes);
        if (exitConf)
            QCOMPARE(viewer.prompts.texts().last(), QString("Are you sure you want to exit?"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray after = stored.readAll();
        if (saves) {
            QCOMPARE(viewer.store.user().value("Startup/LastPathData").toString(), other.path());
            QCOMPARE(viewer.store.user().value("Thumbnails/Width").toInt(), 100);
        } else {
            QCOMPARE(after, before);
        }
    }

    void helpMessage()
    {
        Viewer viewer;
        viewer.start();
        viewer.form().Help2->trigger();
        QCOMPARE(viewer.prompts.records().size(), 1);
        QCOMPARE(viewer.prompts.records().first().kind, ScriptedPrompts::Kind::Information);
        QCOMPARE(viewer.prompts.texts(), QStringList({ "Only God can truly help!" }));
    }

    void openDirectory()
    {
        Viewer viewer;
        viewer.store.user().setValue("Startup/LastPath", 0);
        viewer.start();
        MainWindow &form = viewer.form();
        OpenDirectoryDialog &dialog = viewer.program->openDirectoryDialog();
        QCOMPARE(dialog.windowTitle(), QString("Open Directory...."));
        QCOMPARE(dialog.Label1->text(), QString("&Type in a path: "));
        QCOMPARE(dialog.SpeedButton1->text(), QString("&OK   "));
        QCOMPARE(dialog.SpeedButton2->text(), QString("&Cancel "));

        auto typeAndPress = [&](const QString &text, Qt::Key key) {
            QTimer::singleShot(0, &dialog, [&dialog, text, key] {
                dialog.Edit1->setText(text);
                QTest::keyClick(dialog.Edit1, key);
                // An empty edit leaves the dialog open; Esc then closes it.
                if (dialog.isVisible())
                    QTest::keyClick(dialog.Edit1, Qt::Key_Escape);
            });
            form.OpenDirectory1Click();
        };
        typeAndPress(QString(), Qt::Key_Return);
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(viewer.status(2), QString());

        typeAndPress(viewer.pictures.filePath("missing"), Qt::Key_Return);
        QCOMPARE(viewer.status(2), QString());

        typeAndPress(viewer.pictures.path(), Qt::Key_Enter);
        QCOMPARE(dialog.result(), 1);
        QCOMPARE(dialog.Edit1->text(), QString());
        QCOMPARE(form.DirectoryListBox1->directory(), viewer.pictures.path());
        QCOMPARE(form.FileListBox1->directory(), viewer.pictures.path());
        QCOMPARE(viewer.status(2), QString("Files: 4"));
        QVERIFY(viewer.prompts.records().isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
