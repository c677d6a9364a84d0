#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "shared/errors/errors.h"
#include "shared/metafile/metafile.h"
#include "support/metafile_writer.h"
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
        QTest::addColumn<bool>("metafile");
        QTest::newRow("640x480 at 600 dpi") << QSize(640, 480) << 600 << 60 << false;
        QTest::newRow("wider than the page in pixels") << QSize(5000, 20) << 600 << 60 << false;
        QTest::newRow("narrower in pixels, wider printed")
            << QSize(1000, 100) << 600 << 60 << false;
        QTest::newRow("tall picture over the heading") << QSize(20, 1100) << 600 << 60 << false;
        QTest::newRow("printer coarser than the screen") << QSize(64, 48) << 72 << 72 << false;
        QTest::newRow("metafile, 640x480 at 600 dpi") << QSize(640, 480) << 600 << 60 << true;
        QTest::newRow("metafile, narrower in pixels, wider printed")
            << QSize(1000, 100) << 600 << 60 << true;
        QTest::newRow("metafile, tall over the heading") << QSize(20, 1100) << 600 << 60 << true;
    }

    // The heading, the rule below it across the page and the picture where the page's geometry
    // puts it, cut at the printable area; a metafile as a picture of pixels would be.
    void pageOnPdf()
    {
        QFETCH(QSize, picture);
        QFETCH(int, printerDpi);
        QFETCH(int, renderDpi);
        QFETCH(bool, metafile);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        auto printer = pdfPrinter(path, printerDpi);
        printPicture(*printer,
            metafile ? PrintedPicture(
                std::make_shared<const Metafile>(Metafile::read(twoHalvesMetafile(picture))))
                     : PrintedPicture(twoHalvesPicture(picture)),
            QSize(96, 96));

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

    // A metafile is printed as vectors at the printed size, not as pixels: its lines are as
    // thick on paper as on the screen, a pixel being 6 dots at 600 dpi.
    void metafilePrintsAsVectors()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        auto printer = pdfPrinter(path, 600);
        // 200 x 100 pixels holding a black line of a pixel across its middle.
        const QByteArray line = EmfWriter::ofPixels(QSize(200, 100))
                                    .add(38, { 1, 0, 1, 0, 0 })
                                    .add(37, { 1 })
                                    .add(27, { 0, 50 })
                                    .add(54, { 200, 50 })
                                    .bytes();
        printPicture(
            *printer, std::make_shared<const Metafile>(Metafile::read(line)), QSize(96, 96));

        QProcess images;
        images.start(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path });
        QVERIFY(images.waitForFinished());
        // Only the two lines of the listing's heading: no picture of pixels in the file.
        QCOMPARE(images.readAllStandardOutput().count('\n'), 2);

        const QList<QImage> pages = pdfPages(path, 300);
        QCOMPARE(pages.size(), 1);
        const QImage &page = pages.first();
        const QRect printable = printer->pageLayout().paintRectPixels(300);
        // 1200 x 600 dots about the middle of the page, far below the heading's rule.
        const QPoint middle = printable.center();
        int thickness = 0;
        for (int y = middle.y() - 300; y < middle.y() + 300; ++y)
            thickness += qGray(page.pixel(middle.x(), y)) < 128;
        QVERIFY2(thickness >= 2 && thickness <= 4,
            qPrintable(QStringLiteral("the line is %1 pixels thick at 300 dpi").arg(thickness)));
    }

    // "Fit to page" shrinks a picture printed past the page into the printable area below the
    // heading, keeping its shape; the page still has its heading.
    void fitToPageShrinksIntoThePage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        auto printer = pdfPrinter(path, 600);
        // 12000 x 3000 dots at 600 dpi: far wider than the page.
        printPicture(*printer, twoHalvesPicture(QSize(2000, 500)), QSize(96, 96), PageFit::Shrink);
        const QList<QImage> pages = pdfPages(path, 60);
        QCOMPARE(pages.size(), 1);
        const QRect shown = colorBounds(pages.first(), PictureLeftColor)
            | colorBounds(pages.first(), PictureRightColor);
        const QRect printable = printer->pageLayout().paintRectPixels(60);
        QVERIFY2(std::abs(shown.width() - printable.width()) <= 2,
            qPrintable(QStringLiteral("%1 wide on a page of %2")
                           .arg(shown.width())
                           .arg(printable.width())));
        QVERIFY(std::abs(shown.width() - 4 * shown.height()) <= 4);
        QVERIFY(printable.contains(shown));
        QVERIFY(firstFullDarkRow(pages.first()) < shown.top());
    }

    // A PDF file takes its name only when whole: the name is replaced, not written through, and
    // keeps the permissions of the file it replaces.
    void pdfFileReplacesItsName_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("new file") << "none";
        QTest::newRow("earlier file, owner only") << "file";
        QTest::newRow("link to another file") << "link";
    }

    void pdfFileReplacesItsName()
    {
        QFETCH(QString, before);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Bild vom Fluß.pdf"));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        QFile otherFile(other);
        QVERIFY(otherFile.open(QIODevice::WriteOnly));
        otherFile.write("keep me");
        otherFile.close();
        if (before == QLatin1String("file")) {
            QVERIFY(QFile::copy(other, path));
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        } else if (before == QLatin1String("link")) {
            QVERIFY(QFile::link(other, path));
        }
        auto printer = pdfPrinter(path, 600);
        printPicture(*printer, twoHalvesPicture(QSize(64, 48)), QSize(96, 96));

        QCOMPARE(printer->outputFileName(), path);
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(pdfPages(path, 30).size(), 1);
        QVERIFY(otherFile.open(QIODevice::ReadOnly));
        QCOMPARE(otherFile.readAll(), QByteArray("keep me"));
        if (before == QLatin1String("file"))
            QCOMPARE(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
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
