// A metafile of 10,000 records read and drawn into a 100 x 100 tile, as the thumbnail view and
// the loader do it: shapes of every common kind in changing pens and brushes, and text. And a
// large WMF of 300,000 polylines (7.2 MB) as the picture view shows it: read on the
// user-interface thread, drawn at its size on a worker.
#include <benchmark/benchmark.h>

#include <memory>

#include <QBuffer>

#include "shared/metafile/metafile.h"
#include "shared/pictures/picture_loading.h"
#include "support/metafile_writer.h"

using namespace lumipane;
using namespace lumipane::test;

namespace {

constexpr int recordCount = 10000;

// 1000 groups of ten records each on an 800 x 600 picture.
QByteArray emfOfManyRecords()
{
    EmfWriter emf = EmfWriter::ofPixels(QSize(800, 600), 4);
    const QString text = QStringLiteral("Label");
    const QByteArray utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QByteArray font
        = littleEndian32({ 3, quint32(-14), 0, 0, 0, 400, 0, 0 }) + QByteArray(64, '\0');
    for (int i = 0; i < recordCount / 10; ++i) {
        const int x = (i * 37) % 760, y = (i * 53) % 560;
        const quint32 color = quint32(i * 2654435761u) & 0xFFFFFF;
        emf.add(39, { 1, i % 3 == 0 ? 2 : 0, color, i % 6 })
            .add(37, { 1 })
            .add(38, { 2, 0, 1 + i % 4, 0, ~color & 0xFFFFFF })
            .add(37, { 2 })
            .add(43, { x, y, x + 40, y + 30 })
            .add(42, { x + 5, y + 5, x + 35, y + 38 })
            .addBytes(86,
                littleEndian32({ x, y, x + 40, y + 40, 5 })
                    + littleEndian16(
                        { x, y, x + 20, y + 3, x + 40, y + 20, x + 25, y + 40, x + 2, y + 30 }))
            .addBytes(87,
                littleEndian32({ x, y, x + 40, y + 40, 3 })
                    + littleEndian16({ x, y + 40, x + 20, y, x + 40, y + 40 }))
            .addBytes(i == 0 ? 82 : 84,
                i == 0 ? font
                       : littleEndian32({ x, y, x + 40, y + 20, 1, 0, 0, x, y, text.size(), 76, 0,
                             0, 0, 0, 0, 0 })
                        + utf16)
            .add(40, { 1 });
        if (i == 0)
            emf.add(37, { 3 }).add(18, { 1 });
    }
    return emf.bytes();
}

// The file's bytes as a device to read.
std::unique_ptr<QBuffer> openedBuffer(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

void MetafileIntoTile(benchmark::State &state)
{
    const QByteArray bytes = emfOfManyRecords();
    for (auto _ : state) {
        const LoadedPicture picture
            = loadMetafile(*openedBuffer(bytes), QStringLiteral("bench"), QSize(100, 100));
        benchmark::DoNotOptimize(picture.image.constBits());
    }
    state.counters["records"] = recordCount;
}
BENCHMARK(MetafileIntoTile)->Unit(benchmark::kMillisecond);

constexpr int polylineCount = 300000;

// A placeable WMF of 800 x 600 units at 96 an inch: a black pen, then short polylines of four
// points each spread over the picture.
QByteArray wmfOfManyPolylines()
{
    WmfWriter wmf(QRect(0, 0, 800, 600), 96);
    wmf.add(0x02FA, { 0, 1, 0, 0, 0 }).add(0x012D, { 0 });
    for (int i = 0; i < polylineCount; ++i) {
        const int x = (i * 37) % 790, y = (i * 53) % 590;
        wmf.add(0x0325, { 4, x, y, x + 9, y + 3, x + 2, y + 9, x + 8, y + 6 });
    }
    return wmf.bytes();
}

// What the user-interface thread does when the picture view shows the file.
void PolylineWmfRead(benchmark::State &state)
{
    const QByteArray bytes = wmfOfManyPolylines();
    for (auto _ : state) {
        const Metafile metafile = readMetafile(*openedBuffer(bytes), QStringLiteral("bench"));
        benchmark::DoNotOptimize(metafile.records().size());
    }
    state.counters["MB"] = double(bytes.size()) / (1 << 20);
}
BENCHMARK(PolylineWmfRead)->Unit(benchmark::kMillisecond);

// What the worker does for each zoom: every record played at the size shown.
void PolylineWmfDrawing(benchmark::State &state)
{
    const Metafile metafile
        = readMetafile(*openedBuffer(wmfOfManyPolylines()), QStringLiteral("bench"));
    for (auto _ : state) {
        const QImage drawing = metafile.render(metafile.naturalSize());
        benchmark::DoNotOptimize(drawing.constBits());
    }
    state.counters["records"] = double(metafile.records().size());
}
BENCHMARK(PolylineWmfDrawing)->Unit(benchmark::kMillisecond);

} // namespace
