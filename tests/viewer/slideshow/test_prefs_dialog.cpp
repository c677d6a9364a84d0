#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/scripted_prompts.h"
#include "viewer/slideshow/prefs_dialog.h"
#include "viewer/slideshow/show_prefs.h"

using namespace lumipane;

namespace {

template <typename Control> Control *control(const ShowPrefsDialog &dialog, const char *name)
{
    auto *found = dialog.findChild<Control *>(QLatin1String(name));
    if (!found)
        qFatal("the dialog has no control %s", name);
    return found;
}

void clickOk(const ShowPrefsDialog &dialog)
{
    control<QToolButton>(dialog, "okButton")->click();
}

struct Fixture
{
    ShowPrefs prefs;
    test::ScriptedPrompts prompts;
    ShowPrefsDialog dialog { prefs, prompts };
    Fixture() { dialog.refreshChoices(); }
    QCheckBox *box(const char *name) { return control<QCheckBox>(dialog, name); }
    QRadioButton *radio(const char *name) { return control<QRadioButton>(dialog, name); }
    QLineEdit *seconds() { return control<QLineEdit>(dialog, "secondsEdit"); }
};

QString boxes(const ShowPrefsDialog &dialog)
{
    QString s;
    for (const char *name : { "gifBox", "jpgBox", "bmpBox", "allKindsBox", "statsBox" })
        s += control<QCheckBox>(dialog, name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

class TestPrefsDialog : public QObject
{
    Q_OBJECT

private slots:
    void opensWithThePreferences_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("boxes"); // GIF JPG BMP ALL statistics
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("defaults") << "111P1"
                                  << "11111"
                                  << "keyPressRadio"
                                  << "old";
        QTest::newRow("timed") << "011E[15]0"
                               << "01100"
                               << "timedRadio"
                               << "15";
        QTest::newRow("click") << "100C1"
                               << "10001"
                               << "mouseClickRadio"
                               << "old";
    }
    void opensWithThePreferences()
    {
        QFETCH(QString, code);
        Fixture f;
        f.seconds()->setText("old");
        f.prefs.parseCode(code);
        f.dialog.refreshChoices();
        QTEST(boxes(f.dialog), "boxes");
        QFETCH(QString, radio);
        QVERIFY(f.radio(qPrintable(radio))->isChecked());
        QTEST(f.seconds()->text(), "seconds");
        QCOMPARE(f.dialog.result(), 0);
    }

    void allFollowsTheKinds()
    {
        Fixture f;
        f.box("gifBox")->setChecked(false);
        QCOMPARE(boxes(f.dialog), QStringLiteral("01101"));
        f.box("allKindsBox")->setChecked(true);
        QCOMPARE(boxes(f.dialog), QStringLiteral("11111"));
        f.box("allKindsBox")->setChecked(false);
        QCOMPARE(boxes(f.dialog), QStringLiteral("11101"));
        f.box("bmpBox")->setChecked(false);
        clickOk(f.dialog);
        QCOMPARE(f.prefs.buildCode(), QStringLiteral("110P1"));
        QCOMPARE(f.dialog.result(), 1);
    }

    void confirming_data()
    {
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << ""
                               << "111E[2]1"
                               << "2"
                               << "";
        QTest::newRow("blanks and tabs") << " \t "
                                         << "111E[2]1"
                                         << "2"
                                         << "";
        QTest::newRow("leading blank") << " 5"
                                       << "111E[5]1"
                                       << " 5"
                                       << "";
        QTest::newRow("trailing blank") << "5 "
                                        << "111E[0]1"
                                        << "5 "
                                        << "'5 ' is not a valid integer value";
        QTest::newRow("decimal point") << "1.5"
                                       << "111E[0]1"
                                       << "1.5"
                                       << "'1.5' is not a valid integer value";
        QTest::newRow("negative") << "-3"
                                  << "111E[-3]1"
                                  << "-3"
                                  << "";
    }
    void confirming()
    {
        QFETCH(QString, seconds);
        QFETCH(QString, error);
        Fixture f;
        f.radio("timedRadio")->setChecked(true);
        f.seconds()->setText(seconds);
        QTest::keyClick(f.seconds(), Qt::Key_Return); // Enter confirms also from the field
        QTEST(f.prefs.buildCode(), "code");
        QTEST(f.seconds()->text(), "field");
        QCOMPARE(f.prompts.errors(), error.isEmpty() ? QStringList() : QStringList { error });
        QCOMPARE(f.dialog.result(), error.isEmpty() ? 1 : 0);
    }

    void missingChoices()
    {
        Fixture f;
        f.prefs.parseCode("111C0");
        f.dialog.refreshChoices();
        for (const char *name : { "allKindsBox", "gifBox", "jpgBox", "bmpBox" })
            f.box(name)->setChecked(false);
        QTest::keyClick(&f.dialog, Qt::Key_Enter);
        QCOMPARE(
            f.prompts.errors(), QStringList { "Please select picture type to view in the show" });
        QCOMPARE(f.prefs.buildCode(), QStringLiteral("111C0"));
        QCOMPARE(f.dialog.result(), 0);

        ShowPrefs odd;
        odd.setAdvanceMode("X");
        ShowPrefsDialog dialog(odd, f.prompts);
        dialog.refreshChoices();
        clickOk(dialog);
        QCOMPARE(
            f.prompts.errors().last(), QStringLiteral("Select an action for viewing next slide"));
        QCOMPARE(dialog.result(), 0);
    }

    void cancelLeavesPreferences()
    {
        Fixture f;
        f.box("gifBox")->setChecked(false);
        f.box("statsBox")->setChecked(false);
        f.radio("timedRadio")->setChecked(true);
        f.seconds()->setText("9");
        QTest::keyClick(f.seconds(), Qt::Key_Escape);
        QCOMPARE(f.prefs.buildCode(), QStringLiteral("111P1"));
        QCOMPARE(f.dialog.result(), 0);
        control<QToolButton>(f.dialog, "cancelButton")->click();
        QCOMPARE(f.dialog.result(), 0);
        QVERIFY(f.prompts.records().isEmpty());
    }

    void modalRoundTrip()
    {
        Fixture f;
        QTimer::singleShot(0, &f.dialog, [&] {
            f.radio("mouseClickRadio")->setChecked(true);
            clickOk(f.dialog);
        });
        f.dialog.exec();
        QCOMPARE(f.dialog.result(), 1);
        QCOMPARE(f.prefs.advanceMode(), QStringLiteral("C"));
        const QString dir = qEnvironmentVariable("LUMIPANE_SHOT_DIR");
        if (!dir.isEmpty()) {
            f.dialog.show();
            f.radio("timedRadio")->setChecked(true);
            f.dialog.grab().save(dir + "/prefs-dialog.png");
        }
    }
};

QTEST_MAIN(TestPrefsDialog)
#include "test_prefs_dialog.moc"
