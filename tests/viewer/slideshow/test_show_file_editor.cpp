#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "shared/widgets/file_system_controls.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/slideshow/editor_window.h"
#include "viewer/slideshow/prefs_dialog.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"

using namespace lumipane;
using Kind = test::ScriptedPrompts::Kind;

namespace {

const QString saveQuestion = QStringLiteral("Do you want to save the current file?");

template <typename Control> Control *control(const QWidget &window, const char *name)
{
    auto *found = window.findChild<Control *>(QLatin1String(name));
    if (!found)
        qFatal("%s has no control %s", qPrintable(window.objectName()), name);
    return found;
}

struct Fixture
{
    ShowPrefs prefs;
    test::ScriptedPrompts prompts;
    ShowPrefsDialog preferences { prefs, prompts };
    ShowEditorWindow window { prefs, prompts };
    QTemporaryDir dir;
    QListWidget *showList = control<QListWidget>(window, "showList");
    FileList *directoryFiles = control<FileList>(window, "directoryFiles");

    Fixture()
    {
        window.setPreferencesDialog(&preferences);
        prefs.parseCode("000C0");
        window.show(); // opening the window starts an empty show
    }
    void click(const char *button) { control<QPushButton>(window, button)->click(); }
    // Answers the preferences dialog that the Preferences button opens.
    void clickPreferences(const char *button, const char *radio = nullptr)
    {
        QTimer::singleShot(0, &preferences, [this, button, radio] {
            if (radio)
                control<QRadioButton>(preferences, radio)->setChecked(true);
            control<QToolButton>(preferences, button)->click();
        });
        click("preferencesButton");
    }
    void clickEntry(int row)
    {
        showList->setCurrentRow(row);
        QTest::mouseClick(showList->viewport(), Qt::LeftButton, {},
            showList->visualItemRect(showList->item(row)).center());
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QByteArray bytes(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    void addPicture(const QString &picture)
    {
        prompts.answer(picture);
        click("addPictureButton");
    }
};

} // namespace

class TestShowFileEditor : public QObject
{
    Q_OBJECT

private slots:
    void openingStartsAnEmptyDefaultShow()
    {
        Fixture f;
        QCOMPARE(f.prefs.buildCode(), QStringLiteral("111P1"));
        QVERIFY(f.window.editor().showList().isEmpty());
        QVERIFY(!f.window.editor().isModified());
        QCOMPARE(f.directoryFiles->count(), 0);
    }

    void newShowAddSave()
    {
        Fixture f;
        const QString a = test::writePicture(f.path("pics/a.jpg"), QSize(4, 4), Qt::red);
        f.addPicture(a);
        f.addPicture(a);
        QCOMPARE(f.showList->count(), 2);
        QCOMPARE(f.directoryFiles->directory(), f.path("pics"));
        f.prompts.answer(f.path("new.ssf"));
        f.click("saveButton");
        QCOMPARE(
            f.bytes("new.ssf"), "111P1\r\n" + a.toLocal8Bit() + "\r\n" + a.toLocal8Bit() + "\r\n");
        QVERIFY(!f.window.editor().isModified());
        QCOMPARE(f.window.editor().showFileName(), f.path("new.ssf"));
        const auto &save = f.prompts.records().last();
        QCOMPARE(save.kind, Kind::SaveFile);
        QCOMPARE(save.text, QStringLiteral("Save Slide Show File As...."));
        QCOMPARE(save.detail, QStringLiteral("Slide Show Files (*.ssf)|*.ssf"));
        QCOMPARE(save.extra, QStringLiteral("ssf"));
        const auto count = f.prompts.records().size();
        f.click("saveButton");
        QCOMPARE(f.prompts.records().size(), count);
    }

    void addFromTheRightHandList()
    {
        Fixture f;
        const QString a = test::writePicture(f.path("a.bmp"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("b.bmp"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("c.jpg"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("d.png"), QSize(4, 4), Qt::red);
        f.addPicture(a);
        QCOMPARE(f.directoryFiles->count(), 3);
        f.click("addSelectedButton"); // nothing selected
        QCOMPARE(f.window.editor().showList().size(), 1);
        f.directoryFiles->item(2)->setSelected(true);
        f.directoryFiles->item(0)->setSelected(true);
        f.click("addSelectedButton");
        QCOMPARE(
            f.window.editor().showList(), (QStringList { a, f.path("a.bmp"), f.path("c.jpg") }));
        QVERIFY(f.directoryFiles->item(2)->isSelected());
    }

    // Emptying the right-hand list (New, Load, opening the window) leaves it ready to read its
    // folder again: Add Picture and a click on an entry of that same folder fill it.
    void rightHandListReadsTheSameFolderAgain()
    {
        {
            // The list starts out in the working folder, the one the main window shows.
            QTemporaryDir shown;
            const QString a = test::writePicture(shown.filePath("a.bmp"), QSize(4, 4), Qt::red);
            test::writePicture(shown.filePath("b.jpg"), QSize(4, 4), Qt::red);
            QDir::setCurrent(shown.path());
            Fixture f;
            f.addPicture(a);
            QDir::setCurrent(QDir::tempPath());
            QCOMPARE(f.directoryFiles->count(), 2);
        }
        Fixture f;
        const QString a = test::writePicture(f.path("pics/a.bmp"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("pics/b.jpg"), QSize(4, 4), Qt::red);
        const QString show
            = test::writeBytes(f.path("show.ssf"), "111P1\r\n" + a.toLocal8Bit() + "\r\n");
        f.addPicture(a);
        QCOMPARE(f.directoryFiles->count(), 2);
        f.prompts.answerNo();
        f.click("newButton");
        QCOMPARE(f.directoryFiles->count(), 0);
        f.addPicture(a);
        QCOMPARE(f.directoryFiles->count(), 2);
        f.prompts.answerNo();
        f.prompts.answer(show);
        f.click("loadButton");
        QCOMPARE(f.directoryFiles->count(), 0);
        f.clickEntry(0);
        QCOMPARE(f.directoryFiles->count(), 2);
        f.window.hide();
        f.window.show();
        QCOMPARE(f.directoryFiles->count(), 0);
        f.addPicture(a);
        QCOMPARE(f.directoryFiles->count(), 2);
        QVERIFY(f.prompts.errors().isEmpty());
    }

    void loadChangeNothingSave()
    {
        Fixture f;
        writeShowFile(f.path("s.ssf"), { "101E[7]0", "x.gif", "" });
        f.prompts.answer(f.path("s.ssf"));
        f.click("loadButton");
        QCOMPARE(f.window.editor().showList(), (QStringList { "x.gif", "" }));
        QCOMPARE(f.showList->count(), 2);
        QCOMPARE(f.prefs.buildCode(), QStringLiteral("101E[7]0"));
        QCOMPARE(f.prompts.records().first().text, QStringLiteral("Select a Slide Show File"));
        f.click("saveButton");
        QCOMPARE(f.prompts.records().size(), 1);
    }

    void loadPreferencesOverwrite_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void loadPreferencesOverwrite()
    {
        QFETCH(bool, overwrite);
        Fixture f;
        writeShowFile(f.path("s.ssf"), { "111P1", "x.gif" });
        f.prompts.answer(f.path("s.ssf"));
        f.click("loadButton");
        f.clickPreferences("okButton", "mouseClickRadio");
        QVERIFY(f.window.editor().isModified());
        overwrite ? f.prompts.answerYes() : f.prompts.answerNo();
        f.click("saveButton");
        QCOMPARE(f.prompts.records().last().text, QStringLiteral("File Exists. Overwrite it?"));
        QCOMPARE(f.bytes("s.ssf"),
            overwrite ? QByteArray("111C1\r\nx.gif\r\n") : QByteArray("111P1\r\nx.gif\r\n"));
        QCOMPARE(f.window.editor().isModified(), !overwrite);
    }

    void cancelledPreferencesChangeNothing()
    {
        Fixture f;
        f.clickPreferences("cancelButton");
        QVERIFY(!f.window.editor().isModified());
    }

    void saveQuestions_data()
    {
        QTest::addColumn<QString>("action"); // new, load, close
        QTest::addColumn<QList<QVariant>>("answers");
        QTest::addColumn<bool>("proceeds");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray none = "(none)";
        const QByteArray written = "111P1\r\nq.jpg\r\n";
        for (const QString action : { "new", "load", "close" }) {
            QTest::addRow("%s cancel", qPrintable(action))
                << action << QList<QVariant> { "cancel" } << false << none;
            QTest::addRow("%s no", qPrintable(action))
                << action << QList<QVariant> { "no" } << true << none;
            QTest::addRow("%s yes, save", qPrintable(action))
                << action << QList<QVariant> { "yes", "out.ssf" } << true << written;
            QTest::addRow("%s yes, cancel dialog", qPrintable(action))
                << action << QList<QVariant> { "yes", "cancel" } << true << none;
        }
    }
    void saveQuestions()
    {
        QFETCH(QString, action);
        QFETCH(QList<QVariant>, answers);
        QFETCH(bool, proceeds);
        Fixture f;
        writeShowFile(f.path("other.ssf"), { "111C1", "o.gif" });
        f.window.editor().addPictures({ "q.jpg" });
        for (const QVariant &a : answers) {
            const QString s = a.toString();
            if (s == "yes")
                f.prompts.answerYes();
            else if (s == "no")
                f.prompts.answerNo();
            else if (s == "cancel")
                f.prompts.answerCancel();
            else
                f.prompts.answer(f.path(s));
        }
        bool closed = false;
        if (action == "new") {
            f.click("newButton");
        } else if (action == "load") {
            f.prompts.answer(f.path("other.ssf"));
            f.click("loadButton");
        } else {
            closed = f.window.close();
        }
        QCOMPARE(f.prompts.records().first().text, saveQuestion);
        QCOMPARE(f.prompts.records().first().kind, Kind::ConfirmWithCancel);
        QTEST(f.bytes("out.ssf"), "saved");
        if (action == "close")
            QCOMPARE(closed, proceeds);
        else if (action == "new")
            QCOMPARE(f.window.editor().showList().isEmpty(), proceeds);
        else
            QCOMPARE(f.window.editor().showList(),
                proceeds ? QStringList { "o.gif" } : QStringList { "q.jpg" });
    }

    void loadCancelledKeepsShow()
    {
        Fixture f;
        f.window.editor().addPictures({ "q.jpg" });
        f.prompts.answerNo();
        f.prompts.answerCancel();
        f.click("loadButton");
        QCOMPARE(f.window.editor().showList(), QStringList { "q.jpg" });
        QVERIFY(f.window.editor().isModified());
    }

    void emptyShowSavesCodeOnly()
    {
        Fixture f;
        f.clickPreferences("okButton");
        f.prompts.answer(f.path("empty.ssf"));
        f.click("saveButton");
        QCOMPARE(f.bytes("empty.ssf"), QByteArray("111P1\r\n"));
    }

    void badFilesOnLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // null: no file
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("code");
        QTest::newRow("missing") << QByteArray() << "Cannot open file %1" << false << "111P1";
        QTest::newRow("empty") << QByteArray("") << "List index out of bounds (0)" << true
                               << "111P1";
        QTest::newRow("bad seconds") << QByteArray("010E[x]0\r\na.gif\r\n")
                                     << "'x' is not a valid integer value" << true << "010E[0]1";
    }
    void badFilesOnLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(bool, named);
        Fixture f;
        const QString path = f.path("bad.ssf");
        if (!bytes.isNull())
            test::writeBytes(path, bytes);
        f.prompts.answer(path);
        f.click("loadButton");
        QCOMPARE(f.prompts.errors(), QStringList { QString(error).replace("%1", path) });
        QCOMPARE(f.window.editor().showFileName(), named ? path : QString());
        QVERIFY(f.window.editor().showList().isEmpty());
        QTEST(f.prefs.buildCode(), "code");
    }

    void failedSaveKeepsModified()
    {
        Fixture f;
        f.window.editor().addPictures({ "q.jpg" });
        const QString path = f.path("missing/out.ssf");
        f.prompts.answer(path);
        f.click("saveButton");
        QCOMPARE(f.prompts.errors(), QStringList { "Cannot create file " + path });
        QVERIFY(f.window.editor().isModified());
        // Closing: Yes, the write fails again, the window stays.
        f.prompts.clear();
        f.prompts.answerYes();
        f.prompts.answerYes();
        QVERIFY(!f.window.close());
    }

    void clickingAnEntry()
    {
        Fixture f;
        const QString a = test::writePicture(f.path("one/a.bmp"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("two/b.bmp"), QSize(4, 4), Qt::red);
        f.window.editor().addPictures({ f.path("two/b.bmp"), f.path("gone/c.bmp") });
        f.addPicture(a);
        QCOMPARE(f.directoryFiles->directory(), f.path("one"));
        f.clickEntry(0);
        QCOMPARE(control<QLabel>(f.window, "selectedEntry")->text(), f.path("two/b.bmp"));
        QCOMPARE(f.directoryFiles->directory(), f.path("two"));
        f.clickEntry(1);
        QCOMPARE(f.prompts.errors().size(), 1);
        QCOMPARE(f.directoryFiles->directory(), f.path("two"));
    }

    // A click on an entry reads its folder again, also when the right-hand list shows it already:
    // what came or went meanwhile shows, and the old selection is gone.
    void clickingAnEntryReadsItsFolderAgain()
    {
        Fixture f;
        const QString a = test::writePicture(f.path("pics/a.bmp"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("pics/b.jpg"), QSize(4, 4), Qt::red);
        f.addPicture(a);
        f.directoryFiles->item(1)->setSelected(true);
        test::writePicture(f.path("pics/c.gif"), QSize(4, 4), Qt::red, "bmp");
        QVERIFY(QFile::remove(f.path("pics/b.jpg")));
        f.clickEntry(0);
        QStringList listed;
        for (int row = 0; row < f.directoryFiles->count(); ++row)
            listed << f.directoryFiles->nameAt(row);
        QCOMPARE(listed, (QStringList { "a.bmp", "c.gif" }));
        QVERIFY(f.directoryFiles->selectedItems().isEmpty());
        QVERIFY(f.prompts.errors().isEmpty());
    }

    void choosingAnEntryWithTheKeys()
    {
        Fixture f;
        const QString a = test::writePicture(f.path("one/a.bmp"), QSize(4, 4), Qt::red);
        const QString b = test::writePicture(f.path("two/b.bmp"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("two/c.gif"), QSize(4, 4), Qt::red, "bmp");
        f.window.editor().addPictures({ a, f.path("gone/c.bmp") });
        f.addPicture(b);
        f.clickEntry(0);
        QCOMPARE(f.directoryFiles->directory(), f.path("one"));
        // Keys choose an entry as a click does: "Selected:" and the right-hand list follow.
        auto *selected = control<QLabel>(f.window, "selectedEntry");
        QTest::keyClick(f.showList, Qt::Key_End);
        QCOMPARE(selected->text(), b);
        QCOMPARE(f.directoryFiles->directory(), f.path("two"));
        QCOMPARE(f.directoryFiles->count(), 2);
        QTest::keyClick(f.showList, Qt::Key_Up);
        QCOMPARE(selected->text(), f.path("gone/c.bmp"));
        QCOMPARE(f.prompts.errors().size(), 1);
        QTest::keyClick(f.showList, Qt::Key_Home);
        QCOMPARE(selected->text(), a);
        QCOMPARE(f.directoryFiles->directory(), f.path("one"));
        // A key that moves nothing chooses nothing again.
        f.prompts.clear();
        QTest::keyClick(f.showList, Qt::Key_Up);
        QCOMPARE(selected->text(), a);
        QVERIFY(f.prompts.records().isEmpty());
    }

    void shot()
    {
        const QString dir = qEnvironmentVariable("LUMIPANE_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("no LUMIPANE_SHOT_DIR");
        Fixture f;
        const QString a = test::writePicture(f.path("a.bmp"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("b.gif.bmp"), QSize(4, 4), Qt::red);
        f.addPicture(a);
        f.directoryFiles->item(1)->setSelected(true);
        f.click("addSelectedButton");
        f.clickEntry(0);
        QTest::qWait(200);
        f.window.grab().save(dir + "/editor.png");
        f.window.editor().resetEditor();
    }
};

QTEST_MAIN(TestShowFileEditor)
#include "test_show_file_editor.moc"
