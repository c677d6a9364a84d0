#include <functional>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "shared/widgets/qt_prompts.h"

using namespace lumipane;

Q_DECLARE_METATYPE(std::function<void(QtPrompts &, const QString &)>)

namespace {

using Ask = std::function<void(QtPrompts &, const QString &)>;

// What a box looked like while it was open.
struct OpenBox
{
    QWidget *parent = nullptr;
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
    // While a window kept on top is up, even before it is active, its boxes open over it.
    void boxesBelongToTheWindowKeptOnTop_data() { askKinds(); }
    void boxesBelongToTheWindowKeptOnTop()
    {
        QFETCH(Ask, ask);
        QWidget main;
        main.show();
        QtPrompts prompts(&main);
        QWidget onTop(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        QCOMPARE(openBox(prompts, ask, "Cannot open file a.bmp").parent, &main);
        onTop.show();
        QCOMPARE(openBox(prompts, ask, "Cannot open file a.bmp").parent, &onTop);
        onTop.hide();
        QCOMPARE(openBox(prompts, ask, "Cannot open file a.bmp").parent, &main);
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
