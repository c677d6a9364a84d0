// The picture view stepping between two 20-megapixel photographs, each prepared while the other
// is looked at: the time to show the next one, and how far the process's memory rises above what
// it held idle, before it showed a picture, counted in pictures.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>

#include "process_memory.h"
#include "shared/widgets/file_system_controls.h"
#include "support/viewer_fixture.h"

namespace {

void PictureViewStep(benchmark::State &state)
{
    lumipane::test::ViewerFixture viewer;
    const QString source = qEnvironmentVariable("LUMIPANE_PHOTOS", "/usr/share/backgrounds");
    const QStringList names
        = QDir(source).entryList({ QStringLiteral("*.jpg") }, QDir::Files, QDir::Name);
    for (int i = 0; i < 2 && i < names.size(); ++i) {
        QProcess::execute(QStringLiteral("/usr/bin/convert"),
            { QDir(source).filePath(names[i]), QStringLiteral("-resize"),
                QStringLiteral("5472x3648!"),
                viewer.pictures.filePath(QStringLiteral("p%1.jpg").arg(i)) });
    }
    viewer.startIn(viewer.pictures.path());
    viewer.form().selectPictureKind(1);
    auto *files = viewer.control<lumipane::FileList>("fileList");
    if (files->count() != 2) {
        state.SkipWithError("two 20-megapixel photographs could not be made (LUMIPANE_PHOTOS)");
        return;
    }
    const qint64 idle = lumipane::bench::processMemoryKiB("VmRSS:");
    files->setItemIndex(0);
    viewer.form().showSelectedPicture();
    const qint64 picture = qint64(5472) * 3648 * 4 / 1024;
    double worstRise = 0;
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!lumipane::bench::resetMemoryHighWater()) {
            state.SkipWithError("cannot reset the memory high-water mark");
            return;
        }
        viewer.form().waitForPreparedPictures();
        row = 1 - row;
        files->setItemIndex(row);
        state.ResumeTiming();
        viewer.form().showSelectedPicture();
        state.PauseTiming();
        worstRise = std::max(worstRise,
            double(lumipane::bench::processMemoryKiB("VmHWM:") - idle) / double(picture));
        state.ResumeTiming();
    }
    // The picture on show is one and the other, prepared, a second; the goal is at most 3: the
    // shown picture and two prepared beside it.
    state.counters["rise_in_pictures"] = worstRise;
}

} // namespace

BENCHMARK(PictureViewStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
