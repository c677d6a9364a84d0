#include "viewer/regions/picture_shape.h"

#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "viewer/regions/row_spans.h"

namespace lumipane {

namespace {

// 1 for each pixel of the row that belongs to the shape; finding the runs is then a matter of
// memchr. Sixteen pixels at a time where the processor allows: the scan is bound by memory.
void classifyRow(const QRgb *line, int width, QRgb key, bool inverted, unsigned char *belongs)
{
    const unsigned char flip = inverted ? 0 : 1;
    int x = 0;
#ifdef __SSE2__
    const __m128i colour = _mm_set1_epi32(int(RGB_MASK));
    const __m128i keys = _mm_set1_epi32(int(key));
    const __m128i ones = _mm_set1_epi8(1);
    const __m128i flips = _mm_set1_epi8(char(flip));
    const auto equal = [&](int at) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line + at));
        return _mm_cmpeq_epi32(_mm_and_si128(pixels, colour), keys);
    };
    for (; x + 16 <= width; x += 16) {
        const __m128i low = _mm_packs_epi32(equal(x), equal(x + 4));
        const __m128i high = _mm_packs_epi32(equal(x + 8), equal(x + 12));
        const __m128i bytes = _mm_and_si128(_mm_packs_epi16(low, high), ones);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(belongs + x), _mm_xor_si128(bytes, flips));
    }
#endif
    for (; x < width; ++x)
        belongs[x] = static_cast<unsigned char>(((line[x] & RGB_MASK) == key) ^ flip);
}

void runsOfRow(const unsigned char *belongs, int width, std::vector<int> &runs)
{
    runs.clear();
    const unsigned char *end = belongs + width;
    for (const unsigned char *at = belongs; at < end;) {
        const auto *start = static_cast<const unsigned char *>(std::memchr(at, 1, end - at));
        if (!start)
            break;
        const auto *stop = static_cast<const unsigned char *>(std::memchr(start, 0, end - start));
        if (!stop)
            stop = end;
        runs.push_back(int(start - belongs));
        runs.push_back(int(stop - belongs));
        at = stop;
    }
}

} // namespace

QRegion pictureShape(const QImage &picture, QRgb transparent, bool inverted)
{
    const QImage pixels
        = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    const QRgb key = transparent & RGB_MASK;
    const int width = pixels.width();
    RowSpans shape;
    std::vector<unsigned char> belongs(static_cast<std::size_t>(width));
    std::vector<int> runs;
    for (int y = 0; y < pixels.height(); ++y) {
        classifyRow(reinterpret_cast<const QRgb *>(pixels.constScanLine(y)), width, key, inverted,
            belongs.data());
        runsOfRow(belongs.data(), width, runs);
        shape.addRow(y, runs);
    }
    return shape.region();
}

} // namespace lumipane
