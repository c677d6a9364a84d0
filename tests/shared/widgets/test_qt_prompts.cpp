#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "shared/files/native_names.h"
#include "shared/widgets/qt_prompts.h"
#include "support/test_environment.h"

using namespace lumipane;

Q_DECLARE_METATYPE(std::function<void(QtPrompts &, const QString &)>)

namespace {

using Ask = std::function<void(QtPrompts &, const QString &)>;

// What a box looked like while it was open.
struct OpenBox
{
    QWidget *parent = nullptr;
    bool keptOnTop = false;
    QStringList labelTexts;
    bool allPlain = true;
    // Every text fits its label and every label the screen.
    bool allFit = true;
};

// True when the label shows all its text within its width.
bool fits(const QLabel &label)
{
    const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, label.width(), 100000),
        int(label.alignment()) | Qt::TextWordWrap, label.text());
    return needed.width() <= label.width()
        && label.window()->frameGeometry().width() <= label.screen()->availableGeometry().width();
}

// Asks one question and looks at the box it opens, then closes it.
OpenBox openBox(QtPrompts &prompts, const Ask &ask, const QString &text)
{
    OpenBox seen;
    QTimer::singleShot(0, [&seen] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        seen.parent = box->parentWidget();
        seen.keptOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            // What is shown, without the chances to break a line.
            seen.labelTexts << QString(label->text()).remove(QChar(0x200B));
            seen.allPlain = seen.allPlain && label->textFormat() == Qt::PlainText;
            seen.allFit = seen.allFit && fits(*label);
        }
        qobject_cast<QDialog *>(box)->reject();
    });
    ask(prompts, text);
    return seen;
}

// The message boxes, whose texts come from files and file names.
void messageBoxKinds()
{
    QTest::addColumn<Ask>("ask");
    QTest::newRow("error") << Ask([](QtPrompts &p, const QString &t) { p.error(t); });
    QTest::newRow("confirm") << Ask([](QtPrompts &p, const QString &t) { p.confirm(t, true); });
    QTest::newRow("information") << Ask([](QtPrompts &p, const QString &t) { p.information(t); });
    QTest::newRow("message") << Ask([](QtPrompts &p, const QString &t) { p.message(t); });
}

void askKinds()
{
    messageBoxKinds();
    QTest::newRow("input") << Ask(
        [](QtPrompts &p, const QString &t) { p.input("Zoom by....", t, "100"); });
}

} // namespace

class TestQtPrompts : public QObject
{
    Q_OBJECT

private slots:
    // A box belongs to the window the user acted in, the active one. With none active, as when
    // the program starts a show of its own, it belongs to the window kept on top (the player),
    // else to the prompts' own window. While a window kept on top is up, boxes are kept on top
    // as well, so that the main window's questions are seen where the player covers it.
    void boxesBelongToTheActiveWindow_data() { askKinds(); }
    void boxesBelongToTheActiveWindow()
    {
        QFETCH(Ask, ask);
        QWidget main;
        QWidget other;
        QWidget onTop(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        QtPrompts prompts(&main);
        const QString text = QStringLiteral("Cannot open file a.bmp");
        OpenBox seen = openBox(prompts, ask, text);
        QCOMPARE(seen.parent, &main);
        QVERIFY(!seen.keptOnTop);

        for (QWidget *window : { &main, &other, &onTop }) {
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
        }
        seen = openBox(prompts, ask, text);
        QCOMPARE(seen.parent, &onTop);
        for (QWidget *window : { &other, &main }) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            seen = openBox(prompts, ask, text);
            QCOMPARE(seen.parent, window);
            QVERIFY(seen.keptOnTop);
        }
        QApplication::setActiveWindow(nullptr);
        seen = openBox(prompts, ask, text);
        QCOMPARE(seen.parent, &onTop);
        onTop.hide();
        seen = openBox(prompts, ask, text);
        QCOMPARE(seen.parent, &main);
        QVERIFY(!seen.keptOnTop);
    }

    // Texts of boxes often hold file names and lines of files: they never render as markup.
    void boxesShowTheirTextAsWritten_data() { askKinds(); }
    void boxesShowTheirTextAsWritten()
    {
        QFETCH(Ask, ask);
        QtPrompts prompts;
        const QString text = QStringLiteral("Cannot open file <img src=\"/tmp/x.png\"><i>x.bmp");
        const OpenBox seen = openBox(prompts, ask, text);
        QVERIFY(seen.labelTexts.contains(text));
        QVERIFY(seen.allPlain);
    }

    // A long file name breaks over lines instead of running off the box.
    void longNamesStayWithinTheBox_data() { messageBoxKinds(); }
    void longNamesStayWithinTheBox()
    {
        QFETCH(Ask, ask);
        QtPrompts prompts;
        const QString text = "Folder /home/ann/" + QString(300, 'x') + "/ couldn't be created";
        const OpenBox seen = openBox(prompts, ask, text);
        QVERIFY(seen.labelTexts.contains(text));
        QVERIFY(seen.allFit);
    }

    // A name that is not UTF-8, chosen where a file dialog shows it with a replacement mark (the
    // GTK dialog hands it out so), comes back as the path of that very file.
    void fileDialogsKeepNamesThatAreNotUtf8()
    {
        test::ScratchFolder dir;
        const QByteArray file = QFile::encodeName(dir.path()) + "/caf\xe9.gif";
        test::writeBytesAtNative(file, "gif");
        QtPrompts prompts;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->selectFile(QFile::decodeName(file));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const std::optional<QString> chosen
            = prompts.saveFile({ "Copy File To....", "*.gif|*.gif", "gif", {} });
        QVERIFY(chosen);
        QCOMPARE(nativeName(*chosen), file);
    }

    // Enter presses the default button: Yes unless a question that loses files asks for No.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("answer");
        QTest::newRow("default Yes") << int(PromptButton::Yes) << int(PromptButton::Yes);
        QTest::newRow("default No") << int(PromptButton::No) << int(PromptButton::No);
    }

    void enterPressesTheDefaultButton()
    {
        QFETCH(int, defaultButton);
        QFETCH(int, answer);
        QtPrompts prompts;
        QTimer::singleShot(0, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(int(prompts.confirm(
                     "Are you sure you want to delete a.gif?", false, PromptButton(defaultButton))),
            answer);
    }
};

QTEST_MAIN(TestQtPrompts)
#include "test_qt_prompts.moc"
