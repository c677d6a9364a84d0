#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "shared/widgets/file_system_controls.h"
#include "support/named_control.h"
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
    QTimer::singleShot(0, &dialog, [&] {
        action();
        // A dialog still open after the action fails the test instead of hanging it.
        if (dialog.isVisible()) {
            QTest::qWait(50);
            if (dialog.isVisible())
                dialog.done(-1);
        }
    });
    return dialog.exec();
}

} // namespace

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
        QTest::newRow("3 between blanks, Enter") << QStringLiteral(" 3  ") << false << "enter" << 3;
        QTest::newRow("three, Print button") << QStringLiteral("three") << false << "button" << 1;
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
        PrintDialog dialog(prompts);
        const int result = runDialog(dialog, [&] {
            namedControl<QLineEdit>(dialog, "copiesEdit")->setText(copies);
            if (how == QLatin1String("mnemonic")) {
                dialog.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&dialog));
                QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
                QTest::keyClick(namedControl<QLineEdit>(dialog, "copiesEdit"), Qt::Key_Return);
                return;
            }
            namedControl<QRadioButton>(dialog, landscape ? "landscapeButton" : "portraitButton")
                ->setChecked(true);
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
        QVERIFY(prompts.records().isEmpty());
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
        PrintDialog dialog(prompts);
        QCOMPARE(
            runDialog(dialog,
                [&] {
                    namedControl<QLineEdit>(dialog, "copiesEdit")->setText(QStringLiteral("2"));
                    namedControl<QToolButton>(dialog, "printButton")->click();
                }),
            int(QDialog::Accepted));
        const int result = runDialog(dialog, [&] {
            namedControl<QLineEdit>(dialog, "copiesEdit")->setText(QStringLiteral("5"));
            namedControl<QRadioButton>(dialog, "landscapeButton")->setChecked(true);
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
        QTest::newRow("Preview") << "previewButton" << int(QDialog::Rejected) << true;
        QTest::newRow("Print") << "printButton" << int(QDialog::Accepted) << false;
    }

    // Enter on a focused button presses that button; the preview leaves the dialog open.
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        bool previewShown = false;
        const int result = runDialog(dialog, [&] {
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            auto *focused = namedControl<QToolButton>(dialog, button.toLatin1().constData());
            focused->setFocus();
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
        int copies = 0;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        dialog.setPagePainter([&](QPrinter &printer) {
            copies = printer.copyCount();
            orientation = printer.pageLayout().orientation();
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
            namedControl<QToolButton>(dialog, "previewButton")->click();
            dialog.reject();
        });
        QVERIFY(previewShown);
        QCOMPARE(copies, 4);
        QCOMPARE(orientation, QPageLayout::Landscape);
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
        const auto gap = [&] {
            return box->geometry().left() - (label->geometry().left() + label->sizeHint().width());
        };
        int atFirstSize = 0;
        runDialog(dialog, [&] {
            atFirstSize = gap();
            dialog.resize(900, 600);
            QCoreApplication::processEvents();
            QCOMPARE(gap(), atFirstSize);
            dialog.reject();
        });
        QVERIFY(atFirstSize >= 0 && atFirstSize <= 12);
    }

    void withoutPrintersTheListIsEmpty()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        runDialog(dialog, [&] { dialog.reject(); });
        QCOMPARE(namedControl<QComboBox>(dialog, "printerList")->count(), 0);
        QCOMPARE(namedControl<QLabel>(dialog, "currentPrinterLabel")->text(), QString());
    }

    void printWithoutPictureDoesNothing()
    {
        ViewerFixture viewer;
        viewer.startIn(viewer.pictures.path());
        QVERIFY(!printDialogShownBy(viewer, "printAction"));
        QVERIFY(viewer.prompts.records().isEmpty());
    }

    // The program starts quietly without printers; "&Print" and the tool button then say so and
    // print nothing.
    void printWithoutPrinterSaysSo_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("menu") << "printAction";
        QTest::newRow("tool button") << "printPictureButton";
    }

    void printWithoutPrinterSaysSo()
    {
        QFETCH(QString, source);
        ViewerFixture viewer;
        writePicture(viewer.pictures.filePath(QStringLiteral("a.bmp")), QSize(20, 10), Qt::green);
        viewer.startIn(viewer.pictures.path());
        QVERIFY(viewer.prompts.records().isEmpty());
        viewer.form().selectPictureKind(3); // "&All"
        viewer.control<FileList>("fileList")->setItemIndex(0);
        viewer.form().showSelectedPicture();
        QVERIFY(viewer.control<PictureView>("pictureView")->hasPicture());
        QVERIFY(!printDialogShownBy(viewer, source.toLatin1().constData()));
        QCOMPARE(viewer.prompts.errors(), QStringList { NoPrinterText });
    }

private:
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
        QCoreApplication::processEvents();
        return shown;
    }
};

QTEST_MAIN(TestPrintDialog)
#include "test_print_dialog.moc"
