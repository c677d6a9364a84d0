/*
 * Drives the print dialog and the viewer's print commands through their real controls and checks
 * the result, the printer settings, the prompts raised and the PDF written. Dialog tests go
 * through runDialog, which queues the user's actions before the modal loop starts, since nothing
 * after exec() runs until the dialog closes. Tests that start from the viewer queue their own
 * timer for the same reason. Answers to prompts are scripted before the step that asks for them.
 * Several tests share one temporary folder for the PDF name, while each builds its own dialog and
 * prompts.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "shared/widgets/file_system_controls.h"
#include "support/named_control.h"
#include "support/pdf_pages.h"
#include "support/scripted_prompts.h"
#include "support/viewer_fixture.h"
#include "viewer/printing/picture_printing.h"
#include "viewer/printing/print_dialog.h"
#include "viewer/shell/picture_view.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

// Runs the dialog modally; while it is open, action does what the user would.
template <typename Action> int runDialog(PrintDialog &dialog, Action action)
{
    // The timer has to be armed before exec(), which blocks; it fires once the modal loop is
    // running. Capturing by reference is sound because exec() does not return until this lambda
    // has finished. A QVERIFY or QCOMPARE that fails inside action returns from action alone, so
    // control still comes back here and the dialog gets closed.
    QTimer::singleShot(0, &dialog, [&] {
        action();
        // A dialog still open after the action fails the test instead of hanging it.
        if (dialog.isVisible()) {
            // A short wait lets a close that is still in the event queue take effect. After that
            // the dialog is ended with -1, which is neither Accepted nor Rejected, so a test that
            // compares the result cannot mistake it for a real answer.
            QTest::qWait(50);
            if (dialog.isVisible())
                dialog.done(-1);
        }
    });
    return dialog.exec();
}

// With no printer installed, Print writes a PDF file and asks for its name first: gives one in
// folder.
void answerPdfName(ScriptedPrompts &prompts, const QTemporaryDir &folder)
{
    prompts.answer(folder.filePath(QStringLiteral("page.pdf")));
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class TestPrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void accepting_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expectedCopies");
        // Blanks around the number are ignored, so " 3  " gives 3 copies.
        QTest::newRow("3 between blanks, Enter") << QStringLiteral(" 3  ") << false << "enter" << 3;
        // Text that is not a number does not block printing: the dialog is accepted and the
        // printer is left at 1 copy.
        QTest::newRow("three, Print button") << QStringLiteral("three") << false << "button" << 1;
        // Here landscape is chosen by the key press itself, so the expected orientation proves
        // that Alt+L took effect before Enter was handled.
        QTest::newRow("Alt+L, Enter at once") << QStringLiteral("1") << true << "mnemonic" << 1;
        QTest::newRow("landscape, keypad Enter on a radio")
            << QStringLiteral("2") << true << "radio enter" << 2;
    }

    void accepting()
    {
        QFETCH(QString, copies);
        QFETCH(bool, landscape);
        QFETCH(QString, how);
        QFETCH(int, expectedCopies);
        ScriptedPrompts prompts;
        answerPdfName(prompts, m_pdfFolder);
        PrintDialog dialog(prompts);
        const int result = runDialog(dialog, [&] {
            namedControl<QLineEdit>(dialog, "copiesEdit")->setText(copies);
            if (how == QLatin1String("mnemonic")) {
                // Mnemonics are shortcuts and reach their control only in the active window, so
                // the test waits for activation before sending Alt+L. The branch returns early
                // because setting the radio button directly, as the code below does, would hide a
                // mnemonic that does nothing.
                dialog.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
                QTest::keyClick(namedControl<QLineEdit>(dialog, "copiesEdit"), Qt::Key_Return);
                return;
            }
            namedControl<QRadioButton>(dialog, landscape ? "landscapeButton" : "portraitButton")
                ->setChecked(true);
            // Three ways of accepting: Return in the copies box, a click on Print, and Enter from
            // the keypad on a radio button. The last sends Key_Enter with the keypad modifier, a
            // different key code from Key_Return, so both have to be handled.
            if (how == QLatin1String("enter"))
                QTest::keyClick(namedControl<QLineEdit>(dialog, "copiesEdit"), Qt::Key_Return);
            else if (how == QLatin1String("button"))
                namedControl<QToolButton>(dialog, "printButton")->click();
            else
                QTest::keyClick(namedControl<QRadioButton>(dialog, "landscapeButton"),
                    Qt::Key_Enter, Qt::KeypadModifier);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(dialog.printer().copyCount(), expectedCopies);
        QCOMPARE(dialog.printer().pageLayout().orientation(),
            landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // One record means the file name was the sole prompt. A question about replacing an
        // existing file would add a second, so page.pdf must not exist in the shared folder when
        // this runs.
        QCOMPARE(prompts.records().size(), 1);
        QCOMPARE(prompts.records().first().kind, ScriptedPrompts::Kind::SaveFile);
    }

    void cancelling_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("Cancel button") << "button";
        QTest::newRow("close box") << "close";
    }

    // After an accepted print, a cancelled showing reports cancel and leaves the printer's
    // copies and orientation as the accepted one set them.
    void cancelling()
    {
        QFETCH(QString, how);
        ScriptedPrompts prompts;
        answerPdfName(prompts, m_pdfFolder);
        PrintDialog dialog(prompts);
        // The first showing sets a state that differs from a new dialog's: 2 copies, portrait.
        // Without it, the checks after cancelling could not tell settings kept from the accepted
        // print from settings put back to their defaults.
        QCOMPARE(
            runDialog(dialog,
                [&] {
                    namedControl<QLineEdit>(dialog, "copiesEdit")->setText(QStringLiteral("2"));
                    namedControl<QToolButton>(dialog, "printButton")->click();
                }),
            int(QDialog::Accepted));
        // The same dialog is shown again with 5 copies and landscape entered, both unlike the
        // accepted choices, so either one leaking to the printer on cancel is noticed. No answer
        // is scripted for this showing, as cancelling needs no file name.
        const int result = runDialog(dialog, [&] {
            namedControl<QLineEdit>(dialog, "copiesEdit")->setText(QStringLiteral("5"));
            namedControl<QRadioButton>(dialog, "landscapeButton")->setChecked(true);
            // The last branch stands for the window's close box: QDialog turns closing a visible
            // dialog into reject(), hence the same Rejected result as Esc and the button.
            if (how == QLatin1String("esc"))
                QTest::keyClick(namedControl<QLineEdit>(dialog, "copiesEdit"), Qt::Key_Escape);
            else if (how == QLatin1String("button"))
                namedControl<QToolButton>(dialog, "cancelButton")->click();
            else
                dialog.close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(dialog.printer().copyCount(), 2);
        QCOMPARE(dialog.printer().pageLayout().orientation(), QPageLayout::Portrait);
        // The controls keep what was typed, as the dialog is not rebuilt.
        QCOMPARE(namedControl<QLineEdit>(dialog, "copiesEdit")->text(), QStringLiteral("5"));
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("previewShown");
        QTest::newRow("Cancel") << "cancelButton" << int(QDialog::Rejected) << false;
        // Rejected comes from the test here, which dismisses the dialog after the preview has
        // closed. Had the preview ended the dialog as accepted, the result would differ.
        QTest::newRow("Preview") << "previewButton" << int(QDialog::Rejected) << true;
        QTest::newRow("Print") << "printButton" << int(QDialog::Accepted) << false;
    }

    // Enter on a focused button presses that button; the preview leaves the dialog open.
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        ScriptedPrompts prompts;
        answerPdfName(prompts, m_pdfFolder);
        PrintDialog dialog(prompts);
        bool previewShown = false;
        const int result = runDialog(dialog, [&] {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto *focused = namedControl<QToolButton>(dialog, button.toLatin1().constData());
            focused->setFocus();
            // Armed before the key press because the preview is modal and holds up keyClick until
            // it is closed; the timer then fires inside the preview's own loop. In the other rows
            // no preview is the active modal widget, the cast gives null and previewShown stays
            // false.
            QTimer::singleShot(0, &dialog, [&] {
                if (auto *preview
                    = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
                    previewShown = true;
                    preview->reject();
                }
            });
            QTest::keyClick(focused, Qt::Key_Return);
            if (previewShown && dialog.isVisible())
                dialog.reject();
        });
        // QTEST compares the value with the named column of the current row, so these columns need
        // no QFETCH.
        QTEST(result, "result");
        QTEST(previewShown, "previewShown");
    }

    // "Number of &Copies: " and "&Cancel  " share Alt+C: it cancels.
    void altCCancels()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        const int result = runDialog(dialog, [&] {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // Both texts are pinned because the test means something just as long as they share the
        // letter: if either lost its mnemonic, Alt+C would no longer be contested and the result
        // above would prove nothing.
        QCOMPARE(namedControl<QLabel>(dialog, "copiesLabel")->text(),
            QStringLiteral("Number of &Copies: "));
        QCOMPARE(
            namedControl<QToolButton>(dialog, "cancelButton")->text(), QStringLiteral("&Cancel  "));
    }

    // The preview shows the page as printing paints it, with the dialog's current choices, and
    // leaves the job's printer as it was.
    void previewPaintsWithTheChoices()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        // Starts at 0 copies and portrait, unlike the expected 4 and landscape, so a painter that
        // is not called fails the test.
        int copies = 0;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        dialog.setPagePainter([&](QPrinter &printer, PageFit) {
            copies = printer.copyCount();
            orientation = printer.pageLayout().orientation();
            // The temporary QPainter is destroyed at the end of the statement, which ends painting
            // on the printer before the callback returns.
            QPainter(&printer).drawLine(0, 0, 10, 10);
        });
        bool previewShown = false;
        runDialog(dialog, [&] {
            namedControl<QLineEdit>(dialog, "copiesEdit")->setText(QStringLiteral("4"));
            namedControl<QRadioButton>(dialog, "landscapeButton")->setChecked(true);
            QTimer::singleShot(0, &dialog, [&] {
                if (auto *preview
                    = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
                    previewShown = true;
                    preview->reject();
                }
            });
            // The click returns after the timer above has closed the preview, so the dialog can be
            // rejected straight after it.
            namedControl<QToolButton>(dialog, "previewButton")->click();
            dialog.reject();
        });
        QVERIFY(previewShown);
        QCOMPARE(copies, 4);
        QCOMPARE(orientation, QPageLayout::Landscape);
        // The choices reached the printer handed to the painter, yet the job's own printer still
        // has 1 copy and portrait: previewing is not accepting.
        QCOMPARE(dialog.printer().copyCount(), 1);
        QCOMPARE(dialog.printer().pageLayout().orientation(), QPageLayout::Portrait);
    }

    // However large the dialog is made, the copies box stays beside its label's text.
    void copiesBoxStaysBesideItsLabel()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        auto *label = namedControl<QLabel>(dialog, "copiesLabel");
        auto *box = namedControl<QLineEdit>(dialog, "copiesEdit");
        // Measures from the end of the label's text, not of the label, because a layout may
        // stretch the label beyond its size hint. With the label at 10, a hint of 120 and the box
        // at 136, the gap is 6. Both geometries must be relative to the same parent for the
        // subtraction to hold.
        const auto gap = [&] {
            return box->geometry().left() - (label->geometry().left() + label->sizeHint().width());
        };
        int atFirstSize = 0;
        runDialog(dialog, [&] {
            atFirstSize = gap();
            dialog.resize(900, 600);
            // Lets pending layout work finish, so that the gap is measured at the new size.
            QCoreApplication::processEvents();
            QCOMPARE(gap(), atFirstSize);
            dialog.reject();
        });
        // A negative gap would mean that the box covers the text; more than 12 pixels would no
        // longer look like one pair.
        QVERIFY(atFirstSize >= 0 && atFirstSize <= 12);
    }

    // With no printer installed the list offers the PDF file alone, already chosen.
    void withoutPrintersThePdfFileIsChosen()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        runDialog(dialog, [&] { dialog.reject(); });
        auto *list = namedControl<QComboBox>(dialog, "printerList");
        // This relies on the machine that runs the tests having no printer; an installed one would
        // add an entry.
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->currentText(), PrintDialog::PdfFileChoice);
        QCOMPARE(namedControl<QLabel>(dialog, "currentPrinterLabel")->text(),
            PrintDialog::PdfFileChoice);
    }

    // Print asks where the PDF file goes; giving no name, or keeping a file of that name, leaves
    // the dialog open and the file as it was.
    void pdfFileName_data()
    {
        QTest::addColumn<bool>("existing");
        // Answers are used in order: first the file name, then the reply about replacing. An empty
        // std::monostate stands for a name prompt left without a name. Names are given without a
        // folder, as the temporary folder does not exist until the test body runs.
        QTest::addColumn<QList<ScriptedPrompts::Answer>>("answers");
        QTest::addColumn<bool>("accepted");
        const QString name = QStringLiteral("Übersicht 1.pdf");
        QTest::newRow("new name") << false << QList<ScriptedPrompts::Answer> { name } << true;
        QTest::newRow("no name given")
            << false << QList<ScriptedPrompts::Answer> { std::monostate {} } << false;
        QTest::newRow("existing, replaced")
            << true << QList<ScriptedPrompts::Answer> { name, PromptButton::Yes } << true;
        QTest::newRow("existing, kept")
            << true << QList<ScriptedPrompts::Answer> { name, PromptButton::No } << false;
    }

    void pdfFileName()
    {
        QFETCH(bool, existing);
        QFETCH(QList<ScriptedPrompts::Answer>, answers);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Übersicht 1.pdf"));
        // An empty file is enough to make the name taken; it is closed when the QFile goes out of
        // scope.
        if (existing) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ScriptedPrompts prompts;
        // Each answer is copied so that it can be changed: a file name gets the temporary folder
        // put in front, while buttons and the empty answer pass through as they are.
        for (ScriptedPrompts::Answer answer : answers) {
            if (const auto *name = std::get_if<QString>(&answer))
                answer = dir.filePath(*name);
            prompts.answer(answer);
        }
        PrintDialog dialog(prompts);
        dialog.setSuggestedPdfName(dir.filePath(QStringLiteral("picture.pdf")));
        bool stayedOpen = false;
        const int result = runDialog(dialog, [&] {
            namedControl<QToolButton>(dialog, "printButton")->click();
            // The prompts are answered from the script during the click, so by now the dialog has
            // either closed or decided to stay open. If it stayed, the test has to dismiss it,
            // which gives Rejected.
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.reject();
        });
        QCOMPARE(result == QDialog::Accepted, accepted);
        QCOMPARE(stayedOpen, !accepted);
        // In the two rows with an existing file, the second answer is used up only if the dialog
        // really asked about replacing it.
        QVERIFY(prompts.allAnswersUsed());
        QCOMPARE(prompts.records().first().kind, ScriptedPrompts::Kind::SaveFile);
        QCOMPARE(prompts.records().first().suggested, dir.filePath(QStringLiteral("picture.pdf")));
        if (accepted)
            QCOMPARE(dialog.printer().outputFileName(), path);
    }

    void printWithoutPictureDoesNothing()
    {
        ViewerFixture viewer;
        viewer.startIn(viewer.pictures.path());
        // The folder gets no picture before the viewer starts, so the command has nothing to print
        // and must bring up neither the dialog nor, as the next check shows, a message.
        QVERIFY(!printDialogShownBy(viewer, "printAction"));
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    // Without printers "&Print" and the tool button print into a PDF file, named after the
    // picture in its folder unless the user names another.
    void printWithoutPrinterWritesAPdfFile_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("fitToPage");
        QTest::newRow("menu") << "printAction" << false;
        QTest::newRow("tool button, fit to page") << "printPictureButton" << true;
    }

    void printWithoutPrinterWritesAPdfFile()
    {
        QFETCH(QString, source);
        QFETCH(bool, fitToPage);
        ViewerFixture viewer;
        // Wider than the page once printed, so fitting shows.
        writePicture(viewer.pictures.filePath(QStringLiteral("Blick ins Tal.bmp")),
            QSize(2000, 400), Qt::green);
        viewer.startIn(viewer.pictures.path());
        // Starting up must raise no prompt, or the count of 1 after printing would not belong to
        // the print command.
        QVERIFY(viewer.prompts.records().isEmpty());
        viewer.form().selectPictureKind(3); // "&All"
        viewer.control<FileList>("fileList")->setItemIndex(0);
        viewer.form().showSelectedPicture();
        const QString suggested = viewer.pictures.filePath(QStringLiteral("Blick ins Tal.pdf"));
        viewer.prompts.answer(suggested);
        // Queued before the command is fired, because the command does not return while the dialog
        // is open. The timer runs in the dialog's modal loop, sets the box and presses Print; the
        // file name prompt then takes the answer scripted above.
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget())) {
                namedControl<QCheckBox>(*dialog, "fitToPageBox")->setChecked(fitToPage);
                namedControl<QToolButton>(*dialog, "printButton")->click();
            }
        });
        // The row names either a menu action or a tool button. When no action has that name,
        // findChild gives null and the button is clicked instead.
        if (auto *action = viewer.form().findChild<QAction *>(source))
            action->trigger();
        else
            viewer.control<QToolButton>(source.toLatin1().constData())->click();
        QCOMPARE(viewer.prompts.records().size(), 1);
        // The scripted answer is the same path as the expected suggestion, so this checks that the
        // viewer itself offered the picture's name with .pdf in the picture's folder.
        QCOMPARE(viewer.prompts.records().first().suggested, suggested);
        const QList<QImage> pages = pdfPages(suggested, 30);
        QCOMPARE(pages.size(), 1);
        // Cut, the picture fills the page's width at its full height; fitted, it keeps its shape.
        const QRect green = colorBounds(pages.first(), Qt::green);
        // An empty rectangle would make the shape check below meaningless.
        QVERIFY(!green.isEmpty());
        // The picture is 2000 by 400, so a fitted one has a width of 5 times its height. The
        // margin of 10 allows for rounding, as one pixel of height moves the difference by 5. At
        // 96 pixels to the inch, a cut one is 125 pixels high at 30 dpi, and 5 times that is 625,
        // far more than the page's width.
        QCOMPARE(std::abs(green.width() - 5 * green.height()) <= 10, fitToPage);
    }

private:
    // Lives as long as the test object and is removed with it. It supplies a valid folder for
    // tests that need a PDF name but do not look at the file.
    QTemporaryDir m_pdfFolder;

    // Fires the print command; true when the print dialog came up (it is then cancelled).
    bool printDialogShownBy(ViewerFixture &viewer, const char *source)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->reject();
            }
        });
        if (auto *action = viewer.form().findChild<QAction *>(QLatin1String(source)))
            action->trigger();
        else
            viewer.control<QToolButton>(source)->click();
        // If no dialog opened, no modal loop has run the timer yet. It must fire before this
        // method returns, as it holds a reference to the local variable shown.
        QCoreApplication::processEvents();
        return shown;
    }
};

// Supplies a main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPrintDialog)
#include "test_print_dialog.moc"
