#include "viewer/thumbnail/tile_geometry.h"

#include "shared/pictures/picture_math.h"

namespace lumipane {

std::vector<TileRect> tileRings(const TileLook &look)
{
    std::vector<TileRect> rings;
    if (look.flat && !look.hovered)
        return rings;
    TileRect r { 0, 0, look.width - 1, look.height - 1 };
    if (look.pressed)
        r.inset();
    for (int i = 0; i < look.borderWidth; ++i) {
        rings.push_back(r);
        r.inset();
    }
    return rings;
}

CaptionBand tileCaptionBand(const TileLook &look, int textHeight)
{
    const int b = look.borderWidth;
    TileRect q;
    q.left = b + 1;
    q.right = look.width - b - 1;
    q.bottom = look.height - b - 1;
    q.top = q.bottom - textHeight - 5;
    if (look.pressed)
        q.inset();
    CaptionBand band;
    band.outerFrame = q;
    band.innerFrame = q.insetted();
    band.textRect = band.innerFrame.insetted();
    band.textOrigin = QPoint(band.textRect.left + 1, band.textRect.top);
    return band;
}

QSize tilePictureArea(const TileLook &look, const TileRect &captionRect)
{
    const int b = look.borderWidth;
    return QSize(look.width - 2 * b - 2, look.height - captionRect.height() - b - 8);
}

std::optional<TileRect> tilePictureRect(
    const TileLook &look, const TileRect &captionRect, const QSize &naturalSize)
{
    const int b = look.borderWidth;
    const QSize area = tilePictureArea(look, captionRect);
    const int availW = area.width();
    const int availH = area.height();
    const QSize fitted = fitByWholePercent(naturalSize, area);
    const int pw = fitted.width();
    const int ph = fitted.height();
    int left = b + 1;
    int top = b + 1;
    if (pw < availW)
        left += (availW - pw) / 2;
    if (ph < availH)
        top += (availH - ph) / 2;
    TileRect r { left, top, left + pw, top + ph };
    if (look.pressed)
        r.inset();
    // A tile too small for its caption leaves no room: draw no picture rather than a flipped one.
    if (r.width() <= 0 || r.height() <= 0)
        return std::nullopt;
    return r;
}

namespace {

template <typename Shift> QColor shade(const QColor &color, Shift shift)
{
    return QColor(shift(color.red()), shift(color.green()), shift(color.blue()));
}

} // namespace

QColor lightenColor(const QColor &color, int intensity)
{
    const int i = intensity & 0xFF;
    return shade(color, [i](int v) { return v + i <= 255 ? v + i : v; });
}

QColor darkenColor(const QColor &color, int intensity)
{
    const int i = intensity & 0xFF;
    return shade(color, [i](int v) { return i < v ? v - i : v; });
}

} // namespace lumipane
