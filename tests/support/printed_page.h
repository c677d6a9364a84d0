#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QPrinter;

namespace lumipane::test {

// The colours of the test picture's halves: a cut shows which side went.
inline const QColor PictureLeftColor(0, 0, 255);
inline const QColor PictureRightColor(255, 0, 0);

// A picture whose left half is blue and right half red.
QImage twoHalvesPicture(QSize size);
// The same picture as an EMF of that size in pixels: two rectangles.
QByteArray twoHalvesMetafile(QSize size);

// Compares a page drawn at renderDpi (upright, as the printer's page layout has it) with what
// printing the two-halves picture of the given size on a 96-dpi screen should give: the rule
// across the printable area near its top, the picture where the page's geometry puts it for that
// rule, cut at the printable area, and the heading above the rule unless the picture covers it.
// Positions may be off by tolerance pixels. Empty when all is in place, else what is wrong.
QString checkPrintedPage(
    const QImage &rendered, const QPrinter &printer, QSize picture, int renderDpi, int tolerance);

} // namespace lumipane::test
