#include "support/pdf_pages.h"

#include <algorithm>
#include <cstdlib>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace lumipane::test {

namespace {

bool near(QRgb pixel, const QColor &color)
{
    return std::abs(qRed(pixel) - color.red()) < 40 && std::abs(qGreen(pixel) - color.green()) < 40
        && std::abs(qBlue(pixel) - color.blue()) < 40;
}

// Black or grey ink: the heading and the rule, not the colours of a picture.
bool dark(QRgb pixel)
{
    const int high = std::max({ qRed(pixel), qGreen(pixel), qBlue(pixel) });
    const int low = std::min({ qRed(pixel), qGreen(pixel), qBlue(pixel) });
    return high < 230 && high - low < 40;
}

} // namespace

QList<QImage> pdfPages(const QString &pdfPath, int dpi)
{
    QTemporaryDir out;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdfPath,
            out.filePath(QStringLiteral("page")) });
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    QList<QImage> pages;
    const QStringList names
        = QDir(out.path()).entryList({ QStringLiteral("page*.png") }, QDir::Files, QDir::Name);
    for (const QString &name : names)
        pages << QImage(out.filePath(name)).convertToFormat(QImage::Format_RGB32);
    return pages;
}

QRect colorBounds(const QImage &page, const QColor &color)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (near(line[x], color))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int firstFullDarkRow(const QImage &page)
{
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += dark(line[x]) ? 1 : 0;
        if (count * 10 >= page.width() * 8)
            return y;
    }
    return -1;
}

bool hasDarkPixel(const QImage &page, const QRect &area)
{
    const QRect inside = area & page.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (dark(page.pixel(x, y)))
                return true;
        }
    }
    return false;
}

} // namespace lumipane::test
