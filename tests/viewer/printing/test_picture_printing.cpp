#include <memory>

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "shared/errors.h"
#include "support/pdf_pages.h"
#include "viewer/printing/picture_printing.h"
#include "viewer/printing/print_layout.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

const QColor LeftColor(0, 0, 255);
const QColor RightColor(255, 0, 0);

// A picture whose left half is blue and right half red, so a cut shows which side went.
QImage twoHalves(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(RightColor);
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height(), LeftColor);
    return picture;
}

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
        const QSize page(printer->width(), printer->height());
        printPicture(*printer, twoHalves(picture), QSize(96, 96));

        const QList<QImage> pages = pdfPages(path, renderDpi);
        QCOMPARE(pages.size(), 1);
        const QImage &rendered = pages.first();
        const QRect printable = printer->pageLayout().paintRectPixels(renderDpi);
        const auto toPixels = [&](int dots) { return dots * renderDpi / printerDpi; };

        const int ruleRow = firstFullDarkRow(rendered);
        QVERIFY(ruleRow > printable.top());
        QVERIFY(ruleRow < printable.top() + renderDpi / 2);
        const int ruleY = (ruleRow - printable.top()) * printerDpi / renderDpi;

        const int scale = printScale(printerDpi, 96);
        const QRect expected = printedPictureRect(picture, page, ruleY, scale, scale);
        const QRect expectedPixels = QRect(printable.left() + toPixels(expected.left()),
                                         printable.top() + toPixels(expected.top()),
                                         toPixels(expected.width()), toPixels(expected.height()))
            & printable;
        const QRect shown = colorBounds(rendered, LeftColor) | colorBounds(rendered, RightColor);
        QVERIFY2(std::abs(shown.left() - expectedPixels.left()) <= 1
                && std::abs(shown.top() - expectedPixels.top()) <= 1
                && std::abs(shown.right() - expectedPixels.right()) <= 1
                && std::abs(shown.bottom() - expectedPixels.bottom()) <= 1,
            qPrintable(QStringLiteral("picture at %1,%2 %3x%4, expected %5,%6 %7x%8")
                           .arg(shown.x())
                           .arg(shown.y())
                           .arg(shown.width())
                           .arg(shown.height())
                           .arg(expectedPixels.x())
                           .arg(expectedPixels.y())
                           .arg(expectedPixels.width())
                           .arg(expectedPixels.height())));
        // The picture's halves meet where the picture's middle lands, also when it is cut.
        const QRect left = colorBounds(rendered, LeftColor);
        const int middle = printable.left() + toPixels(expected.left() + expected.width() / 2);
        if (middle < printable.right())
            QVERIFY(std::abs(left.right() + 1 - middle) <= 1);
        else
            QVERIFY(colorBounds(rendered, RightColor).isEmpty());
        // The heading's text stands at the top left, above the rule, unless the picture covers it.
        if (!shown.intersects(
                QRect(printable.left(), printable.top(), renderDpi, ruleRow - printable.top())))
            QVERIFY(hasDarkPixel(rendered,
                QRect(printable.left(), printable.top(), renderDpi, ruleRow - printable.top())));
    }

    void workedExampleIsPrintedAtSixDotsAPixel()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        auto printer = pdfPrinter(path, 600);
        printPicture(*printer, twoHalves(QSize(640, 480)), QSize(96, 96));
        const QList<QImage> pages = pdfPages(path, 60);
        QCOMPARE(pages.size(), 1);
        const QRect shown
            = colorBounds(pages.first(), LeftColor) | colorBounds(pages.first(), RightColor);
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
            printPicture(*printer, twoHalves(QSize(10, 10)), QSize(96, 96));
            QFAIL("printing to an unwritable file succeeded");
        } catch (const FileCreateError &error) {
            QVERIFY(error.message().startsWith(QStringLiteral("Cannot create file ")));
        }
    }
};

QTEST_MAIN(TestPicturePrinting)
#include "test_picture_printing.moc"
