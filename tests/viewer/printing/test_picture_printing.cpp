#include <memory>

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "shared/errors/errors.h"
#include "support/pdf_pages.h"
#include "support/printed_page.h"
#include "viewer/printing/picture_printing.h"
#include "viewer/printing/print_layout.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

std::unique_ptr<QPrinter> pdfPrinter(const QString &path, int dpi)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(dpi);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    return printer;
}

} // namespace

class TestPicturePrinting : public QObject
{
    Q_OBJECT

private slots:
    void pageOnPdf_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("printerDpi");
        QTest::addColumn<int>("renderDpi");
        QTest::newRow("640x480 at 600 dpi") << QSize(640, 480) << 600 << 60;
        QTest::newRow("wider than the page in pixels") << QSize(5000, 20) << 600 << 60;
        QTest::newRow("narrower in pixels, wider printed") << QSize(1000, 100) << 600 << 60;
        QTest::newRow("tall picture over the heading") << QSize(20, 1100) << 600 << 60;
        QTest::newRow("printer coarser than the screen") << QSize(64, 48) << 72 << 72;
    }

    // The heading, the rule below it across the page and the picture where the page's geometry
    // puts it, cut at the printable area.
    void pageOnPdf()
    {
        QFETCH(QSize, picture);
        QFETCH(int, printerDpi);
        QFETCH(int, renderDpi);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        auto printer = pdfPrinter(path, printerDpi);
        printPicture(*printer, twoHalvesPicture(picture), QSize(96, 96));

        const QList<QImage> pages = pdfPages(path, renderDpi);
        QCOMPARE(pages.size(), 1);
        const QString wrong = checkPrintedPage(pages.first(), *printer, picture, renderDpi, 1);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void workedExampleIsPrintedAtSixDotsAPixel()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        auto printer = pdfPrinter(path, 600);
        printPicture(*printer, twoHalvesPicture(QSize(640, 480)), QSize(96, 96));
        const QList<QImage> pages = pdfPages(path, 60);
        QCOMPARE(pages.size(), 1);
        const QRect shown = colorBounds(pages.first(), PictureLeftColor)
            | colorBounds(pages.first(), PictureRightColor);
        // 3840 x 2880 dots at 600 dpi: 384 x 288 pixels at 60.
        QVERIFY(std::abs(shown.width() - 384) <= 1);
        QVERIFY(std::abs(shown.height() - 288) <= 1);
        const QRect printable = printer->pageLayout().paintRectPixels(60);
        QVERIFY(std::abs(shown.center().x() - printable.center().x()) <= 1);
    }

    void pdfThatCannotBeWrittenIsAnError()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing folder/page.pdf"));
        auto printer = pdfPrinter(path, 600);
        try {
            printPicture(*printer, twoHalvesPicture(QSize(10, 10)), QSize(96, 96));
            QFAIL("printing to an unwritable file succeeded");
        } catch (const FileCreateError &error) {
            QVERIFY(error.message().startsWith(QStringLiteral("Cannot create file ")));
        }
    }
};

QTEST_MAIN(TestPicturePrinting)
#include "test_picture_printing.moc"
