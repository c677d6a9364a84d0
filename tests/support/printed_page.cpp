#include "support/printed_page.h"

#include <cstdlib>
#include <tuple>

#include <QPainter>
#include <QPrinter>

#include "support/metafile_writer.h"
#include "support/pdf_pages.h"
#include "viewer/printing/print_layout.h"

namespace lumipane::test {

QImage twoHalvesPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(PictureRightColor);
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width() / 2, size.height(), PictureLeftColor);
    return picture;
}

QByteArray twoHalvesMetafile(QSize size)
{
    const int half = size.width() / 2;
    EmfWriter emf = EmfWriter::ofPixels(size, 4);
    emf.add(38, { 1, 5, 0, 0, 0 }).add(37, { 1 }); // the null pen
    for (const auto &[color, left, right] : { std::tuple(PictureLeftColor, 0, half),
             std::tuple(PictureRightColor, half, size.width()) }) {
        emf.add(39, { 2, 0, colorRef(color), 0 }) // a solid brush
            .add(37, { 2 })
            .add(43, { left, 0, right, size.height() })
            .add(37, { 0x80000000 }) // the white stock brush, so that the brush can go
            .add(40, { 2 });
    }
    return emf.bytes();
}

QString checkPrintedPage(
    const QImage &rendered, const QPrinter &printer, QSize picture, int renderDpi, int tolerance)
{
    const int printerDpi = printer.resolution();
    const QRect printable = printer.pageLayout().paintRectPixels(renderDpi);
    const auto toPixels = [&](int dots) { return dots * renderDpi / printerDpi; };

    const int ruleRow = firstFullDarkRow(rendered);
    if (ruleRow <= printable.top() || ruleRow >= printable.top() + renderDpi / 2)
        return QStringLiteral("no rule below the top of the printable area (row %1, area from %2)")
            .arg(ruleRow)
            .arg(printable.top());
    const int ruleY = (ruleRow - printable.top()) * printerDpi / renderDpi;

    const int scale = printScale(printerDpi, 96);
    const QRect expected = printedPictureRect(
        picture, QSize(printer.width(), printer.height()), ruleY, scale, scale);
    const QRect expectedPixels = QRect(printable.left() + toPixels(expected.left()),
                                     printable.top() + toPixels(expected.top()),
                                     toPixels(expected.width()), toPixels(expected.height()))
        & printable;
    const QRect left = colorBounds(rendered, PictureLeftColor);
    const QRect shown = left | colorBounds(rendered, PictureRightColor);
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(shown.left(), expectedPixels.left()) || off(shown.top(), expectedPixels.top())
        || off(shown.right(), expectedPixels.right())
        || off(shown.bottom(), expectedPixels.bottom()))
        return QStringLiteral("picture at %1,%2 %3x%4, expected %5,%6 %7x%8")
            .arg(shown.x())
            .arg(shown.y())
            .arg(shown.width())
            .arg(shown.height())
            .arg(expectedPixels.x())
            .arg(expectedPixels.y())
            .arg(expectedPixels.width())
            .arg(expectedPixels.height());

    // The halves meet where the picture's middle lands, also when the picture is cut.
    const int middle = printable.left() + toPixels(expected.left() + expected.width() / 2);
    if (middle < printable.right() ? off(left.right() + 1, middle)
                                   : !colorBounds(rendered, PictureRightColor).isEmpty())
        return QStringLiteral("the picture's halves meet at %1, expected %2")
            .arg(left.right() + 1)
            .arg(middle);

    const QRect headingBand(
        printable.left(), printable.top(), renderDpi, ruleRow - printable.top());
    if (!shown.intersects(headingBand) && !hasDarkPixel(rendered, headingBand))
        return QStringLiteral("no heading above the rule");
    return {};
}

} // namespace lumipane::test
