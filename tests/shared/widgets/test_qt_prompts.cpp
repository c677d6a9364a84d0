#include <functional>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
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
    QStringList labelTexts;
    bool allPlain = true;
};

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
            seen.labelTexts << label->text();
            seen.allPlain = seen.allPlain && label->textFormat() == Qt::PlainText;
        }
        qobject_cast<QDialog *>(box)->reject();
    });
    ask(prompts, text);
    return seen;
}

void askKinds()
{
    QTest::addColumn<Ask>("ask");
    QTest::newRow("error") << Ask([](QtPrompts &p, const QString &t) { p.error(t); });
    QTest::newRow("confirm") << Ask([](QtPrompts &p, const QString &t) { p.confirm(t, true); });
    QTest::newRow("information") << Ask([](QtPrompts &p, const QString &t) { p.information(t); });
    QTest::newRow("message") << Ask([](QtPrompts &p, const QString &t) { p.message(t); });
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

    // A name that is not UTF-8, chosen in Qt's own file dialog where it shows with a replacement
    // mark, comes back as the path of that very file.
    void fileDialogsKeepNamesThatAreNotUtf8_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save over it") << true;
    }

    void fileDialogsKeepNamesThatAreNotUtf8()
    {
        QFETCH(bool, save);
        QTemporaryDir dir;
        const QByteArray file = QFile::encodeName(dir.path()) + "/caf\xe9.gif";
        test::writeBytesAtNative(file, "gif");
        QtPrompts prompts;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->selectFile(QFile::decodeName(file));
            // A "File not found" warning instead of an answer is closed, and so is the dialog.
            QTimer::singleShot(0, dialog, [dialog] {
                auto *warning = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (warning && warning->parentWidget() == dialog)
                    warning->accept();
            });
            QMetaObject::invokeMethod(dialog, "accept");
            if (dialog->isVisible())
                dialog->reject();
        });
        const FileDialogRequest request { "Pick", "GIF Files (*.gif)|*.gif", "gif", {} };
        const std::optional<QString> chosen
            = save ? prompts.saveFile(request) : prompts.openFile(request);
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
