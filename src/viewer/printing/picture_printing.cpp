#include "viewer/printing/picture_printing.h"

#include <algorithm>

#include <cups/cups.h>
#include <dlfcn.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "shared/errors/errors.h"
#include "shared/files/file_replacement.h"
#include "shared/metafile/metafile.h"
#include "viewer/printing/print_layout.h"

namespace lumipane {

namespace {

// The printing system's text for its last refusal in this thread, or nothing when it had none.
// Its library is Qt's to load, and only once something is printed: linked into the program it
// would cost every start-up its set-up, so it is only looked up here, and only if it is loaded.
QString printSystemError()
{
    void *cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return {};
    const auto lastError = reinterpret_cast<decltype(&cupsLastError)>(dlsym(cups, "cupsLastError"));
    const auto lastErrorText
        = reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(cups, "cupsLastErrorString"));
    QString text;
    if (lastError && lastErrorText && lastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        text = QString::fromLocal8Bit(lastErrorText());
    dlclose(cups);
    return text;
}

[[noreturn]] void raiseJobFailure(const QPrinter &printer)
{
    const QString reason = printSystemError();
    const QString failed = QStringLiteral("Printing on %1 failed").arg(printer.printerName());
    throw PrinterError(reason.isEmpty() ? failed + u'.' : failed + QStringLiteral(": ") + reason);
}

void paintPage(QPainter &painter, const PrintedPicture &picture, QSize screenDpi, PageFit fit)
{
    const QPaintDevice &page = *painter.device();
    // A PDF page would show what runs past the printable area in its margins; paper does not.
    painter.setClipRect(QRect(0, 0, page.width(), page.height()));
    QFont font = painter.font();
    font.setPointSize(18);
    font.setItalic(true);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.drawText(0, metrics.ascent(), ProductTitle);

    const int ruleY = metrics.height() + 2;
    painter.drawLine(0, ruleY, page.width(), ruleY);

    const int scaleX = printScale(page.logicalDpiX(), screenDpi.width());
    const int scaleY = printScale(page.logicalDpiY(), screenDpi.height());
    const auto place = fit == PageFit::Shrink ? fittedPictureRect : printedPictureRect;
    const QRect target
        = place(picture.size(), QSize(page.width(), page.height()), ruleY, scaleX, scaleY);
    picture.draw(painter, target, std::min(scaleX, scaleY));
}

void printToPdfFile(QPrinter &printer, const PrintedPicture &picture, QSize screenDpi, PageFit fit)
{
    const QString target = printer.outputFileName();
    const auto failed = [&](std::error_code error) {
        return FileCreateError(target, QString::fromLocal8Bit(error.message()));
    };
    FileReplacement file(target, documentPermissions(target));
    if (file.error())
        throw failed(file.error());
    // The writer opens the new file through its descriptor, so the name keeps the earlier file
    // until the page is whole.
    printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(file.descriptor()));
    const bool painted = paintPrintedPage(printer, picture, screenDpi, fit);
    printer.setOutputFileName(target);
    if (!painted)
        throw FileCreateError(target);
    if (const std::error_code error = file.commit())
        throw failed(error);
}

} // namespace

QSize PrintedPicture::size() const
{
    return m_metafile ? m_metafile->naturalSize() : m_image.size();
}

void PrintedPicture::draw(QPainter &painter, const QRect &target, double pixel) const
{
    if (m_metafile)
        m_metafile->play(painter, target, pixel);
    else
        painter.drawImage(target, m_image);
}

void usePrinter(QPrinter &printer, const QString &name)
{
    printer.setPrinterName(name);
    // Qt keeps the paper it had whenever the new printer offers it too, so a printer loaded with
    // Letter would get A4 pages.
    const QPrinterInfo chosen(printer);
    if (!chosen.isNull())
        printer.setPageSize(chosen.defaultPageSize());
}

std::optional<QString> replaceRemovedPrinter(QPrinter &printer)
{
    const QString name = printer.printerName();
    if (printer.outputFormat() != QPrinter::NativeFormat
        || !QPrinterInfo::printerInfo(name).isNull())
        return std::nullopt;
    QString replacement = QPrinterInfo::defaultPrinterName();
    if (replacement.isEmpty())
        replacement = QPrinterInfo::availablePrinterNames().value(0);
    // With no printer left, an empty name would turn the printer object into a PDF writer.
    if (!replacement.isEmpty())
        usePrinter(printer, replacement);
    return name;
}

bool paintPrintedPage(
    QPrinter &printer, const PrintedPicture &picture, QSize screenDpi, PageFit fit)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Should painting fail, the painter's end still ends the job.
    paintPage(painter, picture, screenDpi, fit);
    return painter.end() && printer.printerState() != QPrinter::Error;
}

void printPicture(QPrinter &printer, const PrintedPicture &picture, QSize screenDpi, PageFit fit)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        printToPdfFile(printer, picture, screenDpi, fit);
        return;
    }
    if (const auto removed = replaceRemovedPrinter(printer))
        throw PrinterError(QStringLiteral("The printer %1 no longer exists.").arg(*removed));
    printer.setDocName(QString());
    // Qt hands the finished job to the printing system without saying whether it was taken, so
    // the system's own last answer tells.
    if (!paintPrintedPage(printer, picture, screenDpi, fit) || !printSystemError().isEmpty())
        raiseJobFailure(printer);
}

} // namespace lumipane
