#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace lumipane::test {

// The pages of a PDF file as pictures at the given resolution, drawn by pdftoppm; none when the
// file cannot be drawn.
QList<QImage> pdfPages(const QString &pdfPath, int dpi);

// The smallest rectangle that holds every pixel of the page near that colour; empty when none is.
QRect colorBounds(const QImage &page, const QColor &color);

// The first row whose pixels are dark across at least eight tenths of the page's width; -1 if none.
int firstFullDarkRow(const QImage &page);

// True when the rectangle of the page holds a dark (black or grey) pixel.
bool hasDarkPixel(const QImage &page, const QRect &area);

} // namespace lumipane::test
