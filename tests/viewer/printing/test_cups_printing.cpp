// Printing on real printers: a private CUPS scheduler with PDF queues, started for this run.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTransform>

#include "shared/errors/errors.h"
#include "shared/widgets/file_system_controls.h"
#include "support/named_control.h"
#include "support/pdf_pages.h"
#include "support/printed_page.h"
#include "support/private_cups.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "support/viewer_fixture.h"
#include "viewer/printing/picture_printing.h"
#include "viewer/printing/print_dialog.h"
#include "viewer/printing/print_layout.h"
#include "viewer/shell/picture_view.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

const int RenderDpi = 50;

// The pages of the queue's output once it holds that many; fewer after a minute fails the test.
QList<QImage> printedPages(const QString &path, qsizetype count)
{
    QList<QImage> pages;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        if (QFile::exists(path)) {
            pages = pdfPages(path, RenderDpi);
            if (pages.size() >= count)
                break;
        }
        QTest::qWait(200);
    }
    return pages;
}

} // namespace

class TestCupsPrinting : public QObject
{
    Q_OBJECT
public:
    explicit TestCupsPrinting(PrivateCups &cups)
        : m_cups(cups)
    { }

private slots:
    // The list holds the scheduler's printers, then the PDF file, with the default printer chosen
    // at first.
    void listStartsAtTheDefaultPrinter()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        showAndCancel(dialog);
        auto *list = namedControl<QComboBox>(dialog, "printerList");
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        QCOMPARE(
            names, (QStringList { "Alpha", "Beta", "Delta", "Gamma", PrintDialog::PdfFileChoice }));
        QCOMPARE(list->currentText(), QStringLiteral("Beta"));
        QCOMPARE(
            namedControl<QLabel>(dialog, "currentPrinterLabel")->text(), QStringLiteral("Beta"));
        QCOMPARE(dialog.printer().printerName(), QStringLiteral("Beta"));
    }

    void choosingAPrinterMakesItCurrent()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        choose(dialog, QStringLiteral("Alpha"));
        QCOMPARE(dialog.printer().printerName(), QStringLiteral("Alpha"));
        // The next showing starts from the choice.
        showAndCancel(dialog);
        QCOMPARE(
            namedControl<QComboBox>(dialog, "printerList")->currentText(), QStringLiteral("Alpha"));
        QCOMPARE(
            namedControl<QLabel>(dialog, "currentPrinterLabel")->text(), QStringLiteral("Alpha"));
    }

    // The PDF file chosen and then a printer again: the job goes to that printer, not to a file.
    void aPrinterChosenAfterThePdfFilePrintsOnIt()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        choose(dialog, PrintDialog::PdfFileChoice);
        QCOMPARE(dialog.printer().outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(namedControl<QLabel>(dialog, "currentPrinterLabel")->text(),
            PrintDialog::PdfFileChoice);
        showAndCancel(dialog);
        QCOMPARE(namedControl<QComboBox>(dialog, "printerList")->currentText(),
            PrintDialog::PdfFileChoice);
        choose(dialog, QStringLiteral("Alpha"),
            [&] { namedControl<QToolButton>(dialog, "printButton")->click(); });
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(prompts.records().isEmpty());
        QCOMPARE(dialog.printer().outputFormat(), QPrinter::NativeFormat);
        QCOMPARE(dialog.printer().printerName(), QStringLiteral("Alpha"));
        QFile::remove(m_cups.outputPath(QStringLiteral("Alpha")));
        printPicture(dialog.printer(), twoHalvesPicture(QSize(64, 48)), QSize(96, 96));
        QCOMPARE(printedPages(m_cups.outputPath(QStringLiteral("Alpha")), 1).size(), 1);
    }

    void printsOnTheChosenPrinter_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("expectedPages");
        QTest::newRow("one portrait copy") << QStringLiteral("1") << false << 1;
        QTest::newRow("3 landscape copies") << QStringLiteral(" 3 ") << true << 3;
    }

    // What comes out of the printer: one page a copy, each with the heading, the rule and the
    // 640x480 picture where the page's geometry puts it; landscape pages lie on the paper turned
    // a quarter, the heading up the left edge.
    void printsOnTheChosenPrinter()
    {
        QFETCH(QString, copies);
        QFETCH(bool, landscape);
        QFETCH(int, expectedPages);
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        choose(dialog, QStringLiteral("Alpha"), [&] {
            namedControl<QLineEdit>(dialog, "copiesEdit")->setText(copies);
            namedControl<QRadioButton>(dialog, landscape ? "landscapeButton" : "portraitButton")
                ->setChecked(true);
            namedControl<QToolButton>(dialog, "printButton")->click();
        });
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QFile::remove(m_cups.outputPath(QStringLiteral("Alpha")));

        const QSize picture(640, 480);
        printPicture(dialog.printer(), twoHalvesPicture(picture), QSize(96, 96));
        const QList<QImage> pages
            = printedPages(m_cups.outputPath(QStringLiteral("Alpha")), expectedPages);
        QCOMPARE(pages.size(), expectedPages);
        for (const QImage &page : pages) {
            QCOMPARE(page.width() < page.height(), true); // the paper is upright either way
            const QImage upright = landscape ? page.transformed(QTransform().rotate(90)) : page;
            const QString wrong
                = checkPrintedPage(upright, dialog.printer(), picture, RenderDpi, 2);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            // 7680 x 5760 dots at 1200 dpi.
            const QRect shown
                = colorBounds(upright, PictureLeftColor) | colorBounds(upright, PictureRightColor);
            QVERIFY(std::abs(shown.width() - 320) <= 2 && std::abs(shown.height() - 240) <= 2);
        }
    }

    void printsOnThePrintersOwnPaper_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("asDefault");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<QSize>("pageAt50Dpi");
        QTest::newRow("A4 printer chosen")
            << QStringLiteral("Alpha") << false << QPageSize::A4 << QSize(414, 585);
        QTest::newRow("Letter printer chosen")
            << QStringLiteral("Delta") << false << QPageSize::Letter << QSize(425, 550);
        QTest::newRow("Letter printer as the default")
            << QStringLiteral("Delta") << true << QPageSize::Letter << QSize(425, 550);
    }

    // The page is the printer's own default paper, within its printable area, whatever paper
    // the printer chosen before had.
    void printsOnThePrintersOwnPaper()
    {
        QFETCH(QString, queue);
        QFETCH(bool, asDefault);
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(QSize, pageAt50Dpi);
        if (asDefault)
            QVERIFY2(m_cups.makeDefault(queue), qPrintable(m_cups.failure()));
        const auto restore = qScopeGuard([&] { m_cups.makeDefault(QStringLiteral("Beta")); });
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        if (asDefault)
            showAndCancel(dialog);
        else
            choose(dialog,
                QStringLiteral("Alpha") == queue ? QStringLiteral("Delta")
                                                 : QStringLiteral("Alpha"));
        choose(dialog, queue);
        QCOMPARE(dialog.printer().printerName(), queue);
        QCOMPARE(dialog.printer().pageLayout().pageSize().id(), paper);

        const QString output = m_cups.outputPath(queue);
        QFile::remove(output);
        const QSize picture(200, 100);
        printPicture(dialog.printer(), twoHalvesPicture(picture), QSize(96, 96));
        const QList<QImage> pages = printedPages(output, 1);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().size(), pageAt50Dpi);
        const QString wrong
            = checkPrintedPage(pages.first(), dialog.printer(), picture, RenderDpi, 2);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The preview's Print is the dialog's own: no second print dialog comes up, and the dialog
    // closes accepted with its copies and the orientation tried in the preview.
    void previewPrintsThroughTheDialog()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        dialog.setPagePainter(
            [](QPrinter &printer, PageFit) { QPainter(&printer).drawLine(0, 0, 99, 99); });
        bool previewShown = false;
        bool secondDialogShown = false;
        choose(dialog, QStringLiteral("Alpha"), [&] {
            namedControl<QLineEdit>(dialog, "copiesEdit")->setText(QStringLiteral("2"));
            QTimer::singleShot(0, &dialog, [&] {
                auto *preview
                    = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
                if (!preview)
                    return;
                previewShown = true;
                QTimer::singleShot(0, &dialog, [&] {
                    if (auto *other
                        = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                        secondDialogShown = true;
                        other->reject();
                    }
                });
                previewAction(*preview, QPrintPreviewDialog::tr("Landscape"))->trigger();
                previewAction(*preview, QPrintPreviewDialog::tr("Print"))->trigger();
                if (preview->isVisible())
                    preview->reject();
            });
            namedControl<QToolButton>(dialog, "previewButton")->click();
        });
        QVERIFY(previewShown);
        QVERIFY(!secondDialogShown);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.printer().printerName(), QStringLiteral("Alpha"));
        QCOMPARE(dialog.printer().copyCount(), 2);
        QCOMPARE(dialog.printer().pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(namedControl<QRadioButton>(dialog, "landscapeButton")->isChecked());
    }

    // A metafile shown in the picture view is printed from the main window as its vectors, where
    // a picture of its size would be: the view holds no pixels of it.
    void mainWindowPrintsTheShownMetafile()
    {
        ViewerFixture viewer;
        const QSize picture(640, 480);
        writeBytes(
            viewer.pictures.filePath(QStringLiteral("halves.emf")), twoHalvesMetafile(picture));
        viewer.startIn(viewer.pictures.path());
        viewer.form().selectPictureKind(3); // "&All"
        viewer.control<FileList>("fileList")->setItemIndex(0);
        viewer.form().showSelectedPicture();
        QVERIFY(viewer.control<PictureView>("pictureView")->hasPicture());

        const QString output = m_cups.outputPath(QStringLiteral("Beta"));
        QFile::remove(output);
        QPointer<PrintDialog> dialog;
        QTimer::singleShot(0, [&] {
            dialog = qobject_cast<PrintDialog *>(QApplication::activeModalWidget());
            if (dialog)
                namedControl<QToolButton>(*dialog, "printButton")->click();
        });
        viewer.form().findChild<QAction *>(QStringLiteral("printAction"))->trigger();
        QVERIFY(dialog);
        QVERIFY2(
            viewer.prompts.errors().isEmpty(), qPrintable(viewer.prompts.errors().join(u'\n')));
        const QList<QImage> pages = printedPages(output, 1);
        QCOMPARE(pages.size(), 1);
        const QString wrong
            = checkPrintedPage(pages.first(), dialog->printer(), picture, RenderDpi, 2);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A queue that refuses jobs: the printing system's own reason follows the message.
    void onePhysicalSizeOnEveryPrinter_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("1200 dpi") << 1200;
    }

    // Qt gives every queue 1200 dots an inch, whatever its own resolution, so the scale of a
    // 96-dpi screen is 12 on every printer and a picture prints at one physical size on all: 640
    // pixels are 7680 dots, 6.4 inches.
    void onePhysicalSizeOnEveryPrinter()
    {
        QFETCH(int, dpi);
        const QString queue = QStringLiteral("At%1dpi").arg(dpi);
        QVERIFY2(m_cups.addQueue(queue, QStringLiteral("A4"), dpi), qPrintable(m_cups.failure()));
        const auto remove = qScopeGuard([&] { m_cups.removeQueue(queue); });
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        choose(dialog, queue);
        QCOMPARE(dialog.printer().printerName(), queue);
        QCOMPARE(dialog.printer().resolution(), 1200);
        QCOMPARE(printScale(dialog.printer().resolution(), 96), 12);

        printPicture(dialog.printer(), twoHalvesPicture(QSize(640, 480)), QSize(96, 96));
        const QList<QImage> pages = printedPages(m_cups.outputPath(queue), 1);
        QCOMPARE(pages.size(), 1);
        const QRect shown = colorBounds(pages.first(), PictureLeftColor)
            | colorBounds(pages.first(), PictureRightColor);
        QVERIFY2(std::abs(shown.width() - 320) <= 2 && std::abs(shown.height() - 240) <= 2,
            qPrintable(
                QStringLiteral("%1 x %2 pixels at 50 dpi").arg(shown.width()).arg(shown.height())));
    }

    void refusedJobIsReported()
    {
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        choose(dialog, QStringLiteral("Gamma"));
        QCOMPARE(dialog.printer().printerName(), QStringLiteral("Gamma"));
        QVERIFY2(m_cups.rejectJobs(QStringLiteral("Gamma")), qPrintable(m_cups.failure()));
        const auto restore = qScopeGuard([&] { m_cups.acceptJobs(QStringLiteral("Gamma")); });

        const QString message = printFailure(dialog.printer());
        const QString start = QStringLiteral("Printing on Gamma failed: ");
        QVERIFY2(message.startsWith(start) && message.size() > start.size(), qPrintable(message));
        QVERIFY(!QFile::exists(m_cups.outputPath(QStringLiteral("Gamma"))));
        QCOMPARE(dialog.printer().printerName(), QStringLiteral("Gamma"));
    }

    void removedPrinterGivesWayToTheDefault_data()
    {
        QTest::addColumn<bool>("printedMeanwhile");
        QTest::newRow("printing on it") << true;
        QTest::newRow("showing the dialog again") << false;
    }

    // A printer removed after it was chosen: printing on it says that it no longer exists, and
    // the default printer takes its place, in the printer object and in the next showing.
    void removedPrinterGivesWayToTheDefault()
    {
        QFETCH(bool, printedMeanwhile);
        ScriptedPrompts prompts;
        PrintDialog dialog(prompts);
        choose(dialog, QStringLiteral("Gamma"));
        QVERIFY2(m_cups.removeQueue(QStringLiteral("Gamma")), qPrintable(m_cups.failure()));
        const auto restore = qScopeGuard([&] { m_cups.addQueue(QStringLiteral("Gamma")); });

        if (printedMeanwhile) {
            QCOMPARE(printFailure(dialog.printer()),
                QStringLiteral("The printer Gamma no longer exists."));
            QCOMPARE(dialog.printer().printerName(), QStringLiteral("Beta"));
        }
        showAndCancel(dialog);
        QCOMPARE(dialog.printer().printerName(), QStringLiteral("Beta"));
        QCOMPARE(
            namedControl<QLabel>(dialog, "currentPrinterLabel")->text(), QStringLiteral("Beta"));
        QCOMPARE(
            namedControl<QComboBox>(dialog, "printerList")->currentText(), QStringLiteral("Beta"));
        QVERIFY(!QFile::exists(m_cups.outputPath(QStringLiteral("Gamma"))));
    }

private:
    static QAction *previewAction(QPrintPreviewDialog &preview, const QString &text)
    {
        for (QAction *action : preview.findChildren<QAction *>()) {
            if (action->text() == text)
                return action;
        }
        qFatal("the preview has no action %s", qPrintable(text));
    }

    // The message of the PrinterError that printing a small picture raises; empty when it prints.
    static QString printFailure(QPrinter &printer)
    {
        try {
            printPicture(printer, twoHalvesPicture(QSize(64, 48)), QSize(96, 96));
        } catch (const PrinterError &error) {
            return error.message();
        }
        return {};
    }

    void showAndCancel(PrintDialog &dialog)
    {
        QTimer::singleShot(0, &dialog, &QDialog::reject);
        dialog.exec();
    }

    // Shows the dialog, picks the printer from its list as the user would, then does the rest.
    void choose(PrintDialog &dialog, const QString &name, std::function<void()> rest = {})
    {
        QTimer::singleShot(0, &dialog, [&] {
            auto *list = namedControl<QComboBox>(dialog, "printerList");
            const int index = list->findText(name);
            list->setCurrentIndex(index);
            emit list->activated(index);
            if (rest)
                rest();
            if (dialog.isVisible())
                dialog.reject();
        });
        dialog.exec();
    }

    PrivateCups &m_cups;
};

int main(int argc, char **argv)
{
    PrivateCups cups;
    for (const char *queue : { "Alpha", "Beta", "Gamma" }) {
        if (cups.failure().isEmpty())
            cups.addQueue(QLatin1String(queue));
    }
    if (cups.failure().isEmpty())
        cups.addQueue(QStringLiteral("Delta"), QStringLiteral("Letter"));
    if (cups.failure().isEmpty())
        cups.makeDefault(QStringLiteral("Beta"));
    if (!cups.failure().isEmpty()) {
        fprintf(stderr, "FAIL: the private CUPS scheduler could not be set up:\n%s\n",
            qPrintable(cups.failure()));
        return 1;
    }
    // Before anything asks the printing system, which keeps the server it first finds.
    qputenv("CUPS_SERVER", cups.socketPath().toLocal8Bit());
    QApplication app(argc, argv);
    TestCupsPrinting test(cups);
    return QTest::qExec(&test, argc, argv);
}

#include "test_cups_printing.moc"
