// Window shapes from pictures: the shape of a detailed 4000 x 3000 two-colour picture against
// Qt's own QRegion(QBitmap) on the same mask; the splash picture's shape; and the splash text
// rebuilt from the kept shape, as on a resize.
#include <benchmark/benchmark.h>

#include <random>

#include <QBitmap>

#include "support/scripted_prompts.h"
#include "viewer/regions/external_region.h"
#include "viewer/regions/picture_shape.h"
#include "viewer/regions/region_text.h"
#include "viewer/regions/splash_window.h"

namespace {

using namespace lumipane;

// Noise of several scales, thresholded at its middle: blobs and specks of every size, about
// as many runs as a photograph thresholded to two colours.
const QImage &detailedPicture()
{
    static const QImage picture = [] {
        const int width = 4000, height = 3000;
        std::mt19937 random(20261215);
        std::uniform_real_distribution<float> unit(0, 1);
        std::vector<float> sum(std::size_t(width) * height, 0);
        for (const auto &[scale, weight] : { std::pair(400, 8.f), std::pair(90, 4.f),
                 std::pair(23, 2.f), std::pair(6, 1.f), std::pair(2, 0.6f) }) {
            const int gw = width / scale + 2, gh = height / scale + 2;
            std::vector<float> grid(std::size_t(gw) * gh);
            for (float &g : grid)
                g = unit(random);
            for (int y = 0; y < height; ++y) {
                const float fy = float(y) / scale;
                const int gy = int(fy);
                const float ty = fy - gy;
                for (int x = 0; x < width; ++x) {
                    const float fx = float(x) / scale;
                    const int gx = int(fx);
                    const float tx = fx - gx;
                    const float *row = &grid[std::size_t(gy) * gw + gx];
                    const float top = row[0] + (row[1] - row[0]) * tx;
                    const float bottom = row[gw] + (row[gw + 1] - row[gw]) * tx;
                    sum[std::size_t(y) * width + x] += (top + (bottom - top) * ty) * weight;
                }
            }
        }
        const float middle = 0.5f * (8 + 4 + 2 + 1 + 0.6f);
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = sum[std::size_t(y) * width + x] > middle ? qRgb(0, 0, 0)
                                                                   : qRgb(255, 255, 255);
        }
        return image;
    }();
    return picture;
}

void PictureShape(benchmark::State &state)
{
    const QImage &picture = detailedPicture();
    const QRegion reference(QBitmap::fromImage(picture, Qt::ThresholdDither));
    const QRegion shape = pictureShape(picture, qRgb(255, 255, 255), false);
    if (!shape.xored(reference).isEmpty())
        state.SkipWithError("the shape differs from Qt's region of the same mask");
    for (auto _ : state)
        benchmark::DoNotOptimize(pictureShape(picture, qRgb(255, 255, 255), false));
    state.counters["rects"] = shape.rectCount();
    int runs = 0;
    for (const QRect &rect : shape)
        runs += rect.height();
    state.counters["runs"] = runs;
}
BENCHMARK(PictureShape)->Unit(benchmark::kMillisecond);

void QtBitmapRegion(benchmark::State &state)
{
    const QBitmap mask = QBitmap::fromImage(detailedPicture(), Qt::ThresholdDither);
    for (auto _ : state)
        benchmark::DoNotOptimize(QRegion(mask));
}
BENCHMARK(QtBitmapRegion)->Unit(benchmark::kMillisecond);

// Qt's own way from the picture: a mask of the transparent colour, then its region.
void QtMaskAndRegion(benchmark::State &state)
{
    const QImage &picture = detailedPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(QRegion(QBitmap::fromImage(
            picture.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor))));
}
BENCHMARK(QtMaskAndRegion)->Unit(benchmark::kMillisecond);

// Scanning the splash picture anew, as after every change of the picture region.
void SplashShape(benchmark::State &state)
{
    RegionHost host;
    PictureRegion outline(host, QStringLiteral("PictExtRgn1"));
    const QImage picture = splashPicture();
    outline.setTransparentColor(Qt::white);
    for (auto _ : state) {
        outline.setPicture(picture);
        benchmark::DoNotOptimize(outline.regionCopy());
    }
}
BENCHMARK(SplashShape)->Unit(benchmark::kMillisecond);

// The splash text on a resize: the kept shape is copied and placed, the picture not scanned.
void SplashTextFromKeptShape(benchmark::State &state)
{
    RegionHost host;
    PictureRegion outline(host, QStringLiteral("PictExtRgn1"));
    outline.setPicture(splashPicture());
    outline.setTransparentColor(Qt::white);
    RegionContext context;
    context.width = context.clientWidth = 343;
    context.height = context.clientHeight = 426;
    context.firstExternal = &outline;
    lumipane::test::ScriptedPrompts prompts;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            buildRegion(QStringLiteral("TLT0,0,PictExtRgn1"), context, prompts));
}
BENCHMARK(SplashTextFromKeptShape)->Unit(benchmark::kMicrosecond);

} // namespace
