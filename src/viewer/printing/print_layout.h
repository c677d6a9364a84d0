#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace lumipane {

// The product name and version: the printed page's heading and the about box's title.
extern const QString ProductTitle;

// Printer dots per screen pixel along one axis: the whole part of the ratio of the resolutions.
// Never below 1, since a printer coarser than the screen would otherwise print no picture at all.
int printScale(int printerDpi, int screenDpi);

// Where the picture goes on a page of pageSize dots whose heading rule lies at ruleY: the picture
// at its on-screen size times the scale factors, centred in what the page leaves beside and below
// the rule. Parts off the page are cut; the picture is never shrunk. Offsets count from the page's
// top left corner, so a tall picture may reach up into the heading.
QRect printedPictureRect(QSize picture, QSize pageSize, int ruleY, int scaleX, int scaleY);

// Whether a picture printed larger than the page is cut at its edges or made to fit.
enum class PageFit { Cut, Shrink };

// Where the picture goes with "Fit to page": one whose printed size runs past the page below the
// rule is shrunk, keeping its shape, to the largest size that fits there and centred there; any
// other goes where printedPictureRect puts it.
QRect fittedPictureRect(QSize picture, QSize pageSize, int ruleY, int scaleX, int scaleY);

// The number of copies typed in the print dialog: the text without surrounding blanks and control
// characters, as a whole number; 1 when it is not one.
int copyCountFromText(const QString &text);

} // namespace lumipane
