#pragma once

#include <optional>
#include <vector>

#include <QColor>
#include <QPoint>
#include <QSize>

namespace lumipane {

// A rectangle by its edges: columns left..right-1 and rows top..bottom-1 when filled.
struct TileRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    void inset() { ++left, ++top, --right, --bottom; }
    TileRect insetted() const
    {
        TileRect r = *this;
        r.inset();
        return r;
    }
    bool operator==(const TileRect &) const = default;
};

// What the drawing of a tile depends on besides its colours.
struct TileLook
{
    int width = 100;
    int height = 100;
    int borderWidth = 1;
    bool pressed = false;
    bool flat = false;
    bool hovered = false;
    bool capBorder = false;
};

// The rectangles of the bevel rings, outermost first; none when the border is not drawn.
std::vector<TileRect> tileRings(const TileLook &look);

// The caption band of a tile whose caption text is textHeight pixels high.
struct CaptionBand
{
    TileRect outerFrame; // drawn only with a caption border
    TileRect innerFrame; // drawn only with a caption border
    TileRect textRect; // filled with the fill colour; the text is clipped to it
    QPoint textOrigin;
};
CaptionBand tileCaptionBand(const TileLook &look, int textHeight);

// The room for the picture below a caption whose text rectangle is captionRect.
QSize tilePictureArea(const TileLook &look, const TileRect &captionRect);

// Where a picture of naturalSize goes below a caption whose text rectangle is captionRect:
// shrunk by whole percentages, never enlarged, centred. Empty when nothing can be drawn.
std::optional<TileRect> tilePictureRect(
    const TileLook &look, const TileRect &captionRect, const QSize &naturalSize);

// Bevel shades: each channel moves by intensity mod 256 only when it stays within 0..255.
QColor lightenColor(const QColor &color, int intensity);
QColor darkenColor(const QColor &color, int intensity);

} // namespace lumipane
