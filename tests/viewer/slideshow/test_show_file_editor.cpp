#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "shared/file_system_controls.h"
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

struct Fixture
{
    ShowPrefs prefs;
    test::ScriptedPrompts prompts;
    ShowPrefsDialog preferences { prefs, prompts };
    ShowEditorWindow form { prefs, prompts };
    QTemporaryDir dir;

    Fixture()
    {
        form.setPreferencesDialog(&preferences);
        prefs.parseCode("000C0");
        form.FormShow();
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
        form.BitBtn6Click();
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
        QVERIFY(f.form.editor().showList().isEmpty());
        QVERIFY(!f.form.editor().isModified());
        QCOMPARE(f.form.FileListBox1->count(), 0);
    }

    void newShowAddSave()
    {
        Fixture f;
        const QString a = test::writePicture(f.path("pics/a.jpg"), QSize(4, 4), Qt::red);
        f.addPicture(a);
        f.addPicture(a);
        QCOMPARE(f.form.ListBox1->count(), 2);
        QCOMPARE(f.form.FileListBox1->directory(), f.path("pics"));
        f.prompts.answer(f.path("new.ssf"));
        f.form.BitBtn2Click();
        QCOMPARE(f.bytes("new.ssf"), "111P1\r\n" + a.toLocal8Bit() + "\r\n" + a.toLocal8Bit() + "\r\n");
        QVERIFY(!f.form.editor().isModified());
        QCOMPARE(f.form.editor().showFileName(), f.path("new.ssf"));
        const auto &save = f.prompts.records().last();
        QCOMPARE(save.kind, Kind::SaveFile);
        QCOMPARE(save.text, QStringLiteral("Save Slide Show File As...."));
        QCOMPARE(save.detail, QStringLiteral("Slide Show Files (*.ssf)|*.ssf"));
        QCOMPARE(save.extra, QStringLiteral("ssf"));
        const auto count = f.prompts.records().size();
        f.form.BitBtn2Click();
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
        QCOMPARE(f.form.FileListBox1->count(), 3);
        f.form.BitBtn1Click(); // nothing selected
        QCOMPARE(f.form.editor().showList().size(), 1);
        f.form.FileListBox1->item(2)->setSelected(true);
        f.form.FileListBox1->item(0)->setSelected(true);
        f.form.BitBtn1Click();
        QCOMPARE(f.form.editor().showList(), (QStringList { a, f.path("a.bmp"), f.path("c.jpg") }));
        QVERIFY(f.form.FileListBox1->item(2)->isSelected());
    }

    void loadChangeNothingSave()
    {
        Fixture f;
        writeShowFile(f.path("s.ssf"), { "101E[7]0", "x.gif", "" });
        f.prompts.answer(f.path("s.ssf"));
        f.form.BitBtn3Click();
        QCOMPARE(f.form.editor().showList(), (QStringList { "x.gif", "" }));
        QCOMPARE(f.form.ListBox1->count(), 2);
        QCOMPARE(f.prefs.buildCode(), QStringLiteral("101E[7]0"));
        QCOMPARE(f.prompts.records().first().text, QStringLiteral("Select a Slide Show File"));
        f.form.BitBtn2Click();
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
        f.form.BitBtn3Click();
        QTimer::singleShot(0, &f.preferences, [&] {
            f.preferences.RadioButton2->setChecked(true);
            f.preferences.SpeedButton1->click();
        });
        f.form.BitBtn4Click();
        QVERIFY(f.form.editor().isModified());
        overwrite ? f.prompts.answerYes() : f.prompts.answerNo();
        f.form.BitBtn2Click();
        QCOMPARE(f.prompts.records().last().text, QStringLiteral("File Exists. Overwrite it?"));
        QCOMPARE(f.bytes("s.ssf"), overwrite ? QByteArray("111C1\r\nx.gif\r\n") : QByteArray("111P1\r\nx.gif\r\n"));
        QCOMPARE(f.form.editor().isModified(), !overwrite);
    }

    void cancelledPreferencesChangeNothing()
    {
        Fixture f;
        QTimer::singleShot(0, &f.preferences, [&] { f.preferences.SpeedButton2->click(); });
        f.form.BitBtn4Click();
        QVERIFY(!f.form.editor().isModified());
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
            QTest::addRow("%s cancel", qPrintable(action)) << action << QList<QVariant> { "cancel" } << false << none;
            QTest::addRow("%s no", qPrintable(action)) << action << QList<QVariant> { "no" } << true << none;
            QTest::addRow("%s yes, save", qPrintable(action)) << action << QList<QVariant> { "yes", "out.ssf" } << true << written;
            QTest::addRow("%s yes, cancel dialog", qPrintable(action)) << action << QList<QVariant> { "yes", "cancel" } << true << none;
        }
    }
    void saveQuestions()
    {
        QFETCH(QString, action);
        QFETCH(QList<QVariant>, answers);
        QFETCH(bool, proceeds);
        Fixture f;
        writeShowFile(f.path("other.ssf"), { "111C1", "o.gif" });
        f.form.editor().addPictures({ "q.jpg" });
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
            f.form.BitBtn5Click();
        } else if (action == "load") {
            f.prompts.answer(f.path("other.ssf"));
            f.form.BitBtn3Click();
        } else {
            closed = f.form.FormClose();
        }
        QCOMPARE(f.prompts.records().first().text, saveQuestion);
        QCOMPARE(f.prompts.records().first().kind, Kind::ConfirmWithCancel);
        QTEST(f.bytes("out.ssf"), "saved");
        if (action == "close")
            QCOMPARE(closed, proceeds);
        else if (action == "new")
            QCOMPARE(f.form.editor().showList().isEmpty(), proceeds);
        else
            QCOMPARE(f.form.editor().showList(), proceeds ? QStringList { "o.gif" } : QStringList { "q.jpg" });
    }

    void loadCancelledKeepsShow()
    {
        Fixture f;
        f.form.editor().addPictures({ "q.jpg" });
        f.prompts.answerNo();
        f.prompts.answerCancel();
        f.form.BitBtn3Click();
        QCOMPARE(f.form.editor().showList(), QStringList { "q.jpg" });
        QVERIFY(f.form.editor().isModified());
    }

    void emptyShowSavesCodeOnly()
    {
        Fixture f;
        QTimer::singleShot(0, &f.preferences, [&] { f.preferences.SpeedButton1->click(); });
        f.form.BitBtn4Click();
        f.prompts.answer(f.path("empty.ssf"));
        f.form.BitBtn2Click();
        QCOMPARE(f.bytes("empty.ssf"), QByteArray("111P1\r\n"));
    }

    void badFilesOnLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // null: no file
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("code");
        QTest::newRow("missing") << QByteArray() << "Cannot open file %1" << false << "111P1";
        QTest::newRow("empty") << QByteArray("") << "List index out of bounds (0)" << true << "111P1";
        QTest::newRow("bad seconds") << QByteArray("010E[x]0\r\na.gif\r\n") << "'x' is not a valid integer value" << true << "010E[0]1";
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
        f.form.BitBtn3Click();
        QCOMPARE(f.prompts.errors(), QStringList { QString(error).replace("%1", path) });
        QCOMPARE(f.form.editor().showFileName(), named ? path : QString());
        QVERIFY(f.form.editor().showList().isEmpty());
        QTEST(f.prefs.buildCode(), "code");
    }

    void failedSaveKeepsModified()
    {
        Fixture f;
        f.form.editor().addPictures({ "q.jpg" });
        const QString path = f.path("missing/out.ssf");
        f.prompts.answer(path);
        f.form.BitBtn2->click();
        QCOMPARE(f.prompts.errors(), QStringList { "Cannot create file " + path });
        QVERIFY(f.form.editor().isModified());
        // Closing: Yes, the write fails again, the window stays.
        f.prompts.clear();
        f.prompts.answerYes();
        f.prompts.answerYes();
        QVERIFY(!f.form.FormClose());
    }

    void clickingAnEntry()
    {
        Fixture f;
        const QString a = test::writePicture(f.path("one/a.bmp"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("two/b.bmp"), QSize(4, 4), Qt::red);
        f.form.editor().addPictures({ f.path("two/b.bmp"), f.path("gone/c.bmp") });
        f.addPicture(a);
        QCOMPARE(f.form.FileListBox1->directory(), f.path("one"));
        f.form.ListBox1->setCurrentRow(0);
        f.form.ListBox1Click();
        QCOMPARE(f.form.Label4->text(), f.path("two/b.bmp"));
        QCOMPARE(f.form.FileListBox1->directory(), f.path("two"));
        f.form.ListBox1->setCurrentRow(1);
        QTest::mouseClick(f.form.ListBox1->viewport(), Qt::LeftButton, {}, f.form.ListBox1->visualItemRect(f.form.ListBox1->item(1)).center());
        QCOMPARE(f.prompts.errors().size(), 1);
        QCOMPARE(f.form.FileListBox1->directory(), f.path("two"));
    }

    void shot()
    {
        const QString dir = qEnvironmentVariable("LUMIPANE_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("no LUMIPANE_SHOT_DIR");
        Fixture f;
        f.form.show();
        const QString a = test::writePicture(f.path("a.bmp"), QSize(4, 4), Qt::red);
        test::writePicture(f.path("b.gif.bmp"), QSize(4, 4), Qt::red);
        f.addPicture(a);
        f.form.FileListBox1->item(1)->setSelected(true);
        f.form.BitBtn1Click();
        f.form.ListBox1->setCurrentRow(0);
        f.form.ListBox1Click();
        QTest::qWait(200);
        f.form.grab().save(dir + "/editor.png");
        f.form.editor().resetEditor();
    }
};

QTEST_MAIN(TestShowFileEditor)
#include "test_show_file_editor.moc"
