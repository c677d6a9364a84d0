#include "viewer/regions/picture_shape.h"

#include "viewer/regions/row_spans.h"

namespace lumipane {

QRegion pictureShape(const QImage &picture, QRgb transparent, bool inverted)
{
    const QImage pixels
        = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    const QRgb key = transparent & RGB_MASK;
    const int width = pixels.width();
    RowSpans shape;
    std::vector<int> runs;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        runs.clear();
        for (int x = 0; x < width;) {
            while (x < width && ((line[x] & RGB_MASK) == key) != inverted)
                ++x;
            if (x == width)
                break;
            runs.push_back(x);
            while (x < width && ((line[x] & RGB_MASK) == key) == inverted)
                ++x;
            runs.push_back(x);
        }
        shape.addRow(y, runs);
    }
    return shape.region();
}

} // namespace lumipane
