// The thumbnail view of a folder of 300 photographs (100 x 100 tiles), against a bare loop that
// only decodes the same files at tile size on two threads; the longest time the window goes
// without painting during the build; and the same folder again once its thumbnails are kept in
// the shared cache.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include "shared/pictures/picture_loading.h"
#include "shared/widgets/file_system_controls.h"
#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/settings/options.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/program.h"

namespace {

constexpr int pictureCount = 300;
constexpr int otherKinds = 60; // GIF and BMP files among the photographs

// The folder of the run: JPEG photographs of at least 4 megapixels and some GIF and BMP files
// from LUMIPANE_PHOTOS, linked into a folder of their own.
struct Corpus
{
    QTemporaryDir dir;
    QStringList paths;
    QString error;

    Corpus()
    {
        const QString source = qEnvironmentVariable("LUMIPANE_PHOTOS");
        if (source.isEmpty()) {
            error = QStringLiteral("set LUMIPANE_PHOTOS to a photo corpus (see bench/README.md)");
            return;
        }
        const QDir from(source);
        QStringList jpegs, others;
        for (const QString &name : from.entryList(QDir::Files, QDir::Name)) {
            const QString ext = name.section(QLatin1Char('.'), -1).toLower();
            if (ext == QLatin1String("jpg")) {
                const QSize size = QImageReader(from.filePath(name)).size();
                if (qint64(size.width()) * size.height() >= 4000000)
                    jpegs << name;
            } else if (ext == QLatin1String("gif") || ext == QLatin1String("bmp")) {
                others << name;
            }
        }
        others = others.mid(0, otherKinds);
        jpegs = jpegs.mid(0, pictureCount - others.size());
        if (jpegs.size() + others.size() < pictureCount) {
            error = QStringLiteral("the corpus holds too few pictures (make it with COUNT 300)");
            return;
        }
        for (const QString &name : jpegs + others) {
            QFile::link(from.absoluteFilePath(name), dir.filePath(name));
            paths << dir.filePath(name);
        }
    }
};

Corpus &corpus()
{
    static Corpus c;
    return c;
}

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The longest time between two paints of the window, or from the start or to the end of the
// watch, while something asks the window to repaint a pixel every 10 ms (as a pointer moving
// over it might): how long the window looks frozen. Waiting for a decode with nothing to draw
// is not.
class PaintGaps : public QObject
{
public:
    explicit PaintGaps(QWidget &window)
    {
        m_repaints.setInterval(10);
        QObject::connect(
            &m_repaints, &QTimer::timeout, &window, [&window] { window.update(0, 0, 1, 1); });
        m_repaints.start();
        m_since.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_longest = std::max(m_longest, m_since.restart());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTimer m_repaints;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// The thumbnail view built again and again; the shared thumbnail cache is emptied before each
// build (cold), or filled by a build before the first (warm).
void buildThumbnailViews(benchmark::State &state, bool warmCache)
{
    Corpus &c = corpus();
    if (!c.error.isEmpty()) {
        state.SkipWithError(qPrintable(c.error));
        return;
    }
    lumipane::test::TempSettings settings; // a cache of its own, too
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/thumbnails");
    lumipane::test::ScriptedPrompts prompts;
    lumipane::Program program(
        c.dir.filePath(QStringLiteral("Lumipane")), prompts, [](lumipane::Prompts &) {});
    program.options().setRememberLastPath(false);
    lumipane::MainWindow &form = program.mainWindow();
    form.show();
    form.findChild<lumipane::DirectoryList *>(QStringLiteral("directoryList"))
        ->setDirectory(c.dir.path());
    if (warmCache) {
        form.buildThumbnailView();
        form.clearThumbnailView();
    }
    qint64 longestUnpainted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warmCache)
            QDir(cache).removeRecursively();
        state.ResumeTiming();
        PaintGaps gaps(form);
        QCoreApplication::instance()->installEventFilter(&gaps);
        form.buildThumbnailView();
        QCoreApplication::instance()->removeEventFilter(&gaps);
        longestUnpainted = std::max(longestUnpainted, gaps.longestMs());
        state.PauseTiming();
        if (form.tiles().size() != pictureCount || !prompts.errors().isEmpty())
            state.SkipWithError("the view was not built whole");
        form.clearThumbnailView();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["longest_unpainted_ms"] = double(longestUnpainted);
}

void ThumbnailView(benchmark::State &state)
{
    buildThumbnailViews(state, false);
}

void ThumbnailViewWarmCache(benchmark::State &state)
{
    buildThumbnailViews(state, true);
}

// The floor: decoding only, at tile size, two threads.
void DecodeAtTileSize(benchmark::State &state)
{
    Corpus &c = corpus();
    if (!c.error.isEmpty()) {
        state.SkipWithError(qPrintable(c.error));
        return;
    }
    const QSize box(96, 77); // the picture area of a 100 x 100 tile
    for (auto _ : state) {
        std::atomic<int> next { 0 };
        auto work = [&] {
            for (int i; (i = next++) < c.paths.size();) {
                QImageReader reader(c.paths[i]);
                reader.setScaledSize(lumipane::fittedSize(reader.size(), box));
                benchmark::DoNotOptimize(reader.read());
            }
        };
        std::thread a(work), b(work);
        a.join();
        b.join();
    }
}

} // namespace

BENCHMARK(ThumbnailView)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ThumbnailViewWarmCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(DecodeAtTileSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
