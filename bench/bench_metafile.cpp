// A metafile of 10,000 records read and drawn into a 100 x 100 tile, as the thumbnail view and
// the loader do it: shapes of every common kind in changing pens and brushes, and text.
#include <benchmark/benchmark.h>

#include <QBuffer>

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

void MetafileIntoTile(benchmark::State &state)
{
    const QByteArray bytes = emfOfManyRecords();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const LoadedPicture picture
            = loadMetafile(buffer, QStringLiteral("bench"), QSize(100, 100));
        benchmark::DoNotOptimize(picture.image.constBits());
    }
    state.counters["records"] = recordCount;
}
BENCHMARK(MetafileIntoTile)->Unit(benchmark::kMillisecond);

} // namespace
