#include "viewer/regions/picture_shape.h"

#include <vector>

namespace lumipane {

QRegion pictureShape(const QImage &picture, QRgb transparent, bool inverted)
{
    const QImage pixels
        = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    const QRgb key = transparent & RGB_MASK;
    const int width = pixels.width();

    // Rows with the same runs as the row above only make that band taller, so the rectangles
    // come out as a region in its usual banded form and need no merging afterwards.
    std::vector<QRect> rects;
    std::vector<int> runs, previousRuns; // x0, x1 pairs of one row
    qsizetype bandStart = 0;
    auto closeBand = [&](int y) {
        for (std::size_t i = 0; i < previousRuns.size(); i += 2)
            rects[bandStart + i / 2].setBottom(y - 1);
    };
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        runs.clear();
        for (int x = 0; x < width;) {
            while (x < width && ((line[x] & RGB_MASK) == key) != inverted)
                ++x;
            if (x == width)
                break;
            const int start = x;
            while (x < width && ((line[x] & RGB_MASK) == key) == inverted)
                ++x;
            runs.push_back(start);
            runs.push_back(x);
        }
        if (runs == previousRuns)
            continue;
        closeBand(y);
        bandStart = qsizetype(rects.size());
        for (std::size_t i = 0; i < runs.size(); i += 2)
            rects.emplace_back(QPoint(runs[i], y), QPoint(runs[i + 1] - 1, y));
        std::swap(runs, previousRuns);
    }
    closeBand(pixels.height());
    QRegion shape;
    shape.setRects(rects.data(), int(rects.size()));
    return shape;
}

} // namespace lumipane
