#pragma once

#include <memory>
#include <optional>

#include <QImage>
#include <QSize>
#include <QString>

#include "viewer/printing/print_layout.h"

class QPainter;
class QPrinter;

namespace lumipane {

class Metafile;

// What is printed: a picture's pixels, or a metafile's vectors drawn at the printed size.
class PrintedPicture
{
public:
    PrintedPicture(QImage image)
        : m_image(std::move(image))
    { }
    PrintedPicture(std::shared_ptr<const Metafile> metafile)
        : m_metafile(std::move(metafile))
    { }

    // The picture's size in pixels on the screen.
    QSize size() const;
    // Draws the picture into target; pixel is the printed size of a pixel of the screen, which
    // no line of a metafile is thinner than.
    void draw(QPainter &painter, const QRect &target, double pixel) const;

private:
    QImage m_image;
    std::shared_ptr<const Metafile> m_metafile;
};

// Makes the named printer the one the printer object prints on, with that printer's default
// paper and printable area.
void usePrinter(QPrinter &printer, const QString &name);

// When the printer object's printer was removed from the system, puts the default printer in its
// place (the first one when there is no default, none when none is left) and gives the removed
// one's name.
std::optional<QString> replaceRemovedPrinter(QPrinter &printer);

// Paints the printed page on the printer; false when the printer did not take it. The painting
// ends also when a step of it fails.
bool paintPrintedPage(
    QPrinter &printer, const PrintedPicture &picture, QSize screenDpi, PageFit fit = PageFit::Cut);

// Prints one page on the printer: the heading in 18-point italic, a rule below it and the picture
// at its on-screen size for a screen of screenDpi pixels per inch, centred and cut at the page's
// edges, or shrunk to the page when fit asks for it. A printer removed since it was chosen raises
// PrinterError saying so, and the default printer takes its place; a job the printer or the
// printing system refuses raises PrinterError with the system's text. A PDF file replaces its
// name only once it is whole, so a failure leaves an earlier file of that name as it was; one
// that cannot be written raises FileCreateError.
void printPicture(
    QPrinter &printer, const PrintedPicture &picture, QSize screenDpi, PageFit fit = PageFit::Cut);

} // namespace lumipane
