// Showing the next entry of a show of 20-megapixel photographs on a 1920 x 1080 screen: cold
// (nothing prepared) and warm (prepared while the previous entry was on screen), against Qt's own
// decode of the same file at the size shown, in this process; and the memory of a long show.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "process_memory.h"
#include "support/scripted_prompts.h"
#include "viewer/settings/options.h"
#include "viewer/slideshow/player_layout.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"
#include "viewer/slideshow/show_sequence.h"

namespace {

const QSize screen(1920, 1080);

// Photographs: LUMIPANE_PHOTOS (default: the desktop backgrounds), enlarged to 5472 x 3648.
const QStringList &photos()
{
    static QTemporaryDir dir;
    static QStringList made;
    if (made.isEmpty()) {
        const QString source = qEnvironmentVariable("LUMIPANE_PHOTOS", "/usr/share/backgrounds");
        const QStringList names = QDir(source).entryList({ "*.jpg" }, QDir::Files, QDir::Name);
        for (const QString &name : names.mid(0, 4)) {
            const QString out = dir.filePath(name);
            QProcess::execute("/usr/bin/convert",
                { QDir(source).filePath(name), "-resize", "5472x3648!", "-quality", "90", out });
            if (QFile::exists(out))
                made << out;
        }
        if (made.isEmpty())
            qFatal("no photographs in %s", qPrintable(source));
    }
    return made;
}

struct Player
{
    lumipane::ShowPrefs prefs;
    lumipane::Options options;
    lumipane::test::ScriptedPrompts prompts;
    lumipane::ShowSequence sequence { prefs, options, prompts };
    QTemporaryDir dir;
    QImage frame { screen, QImage::Format_RGB32 };

    Player()
    {
        sequence.setScreenSize([] { return screen; });
    }
    QString show(const QStringList &entries)
    {
        const QString path = dir.filePath("show.ssf");
        lumipane::writeShowFile(path, QStringList { "111P1" } + entries);
        return path;
    }
    void checkNoErrors(benchmark::State &state) const
    {
        if (!prompts.errors().isEmpty())
            state.SkipWithError(qPrintable(prompts.errors().first()));
    }
    // What the window does with the scene: draw the picture on the black screen.
    void draw()
    {
        QPainter painter(&frame);
        painter.fillRect(frame.rect(), Qt::black);
        painter.drawImage(sequence.scene().pictureRect, sequence.scene().picture);
    }
};

// The first entry of a show is never prepared: the same path as a cold next entry.
void NextEntryCold(benchmark::State &state)
{
    Player p;
    const QString path = p.show({ photos().first() });
    for (auto _ : state) {
        p.sequence.playShowFile(path);
        p.draw();
        state.PauseTiming();
        p.sequence.stopShow();
        state.ResumeTiming();
    }
    p.checkNoErrors(state);
}

void NextEntryWarm(benchmark::State &state)
{
    Player p;
    const QString path = p.show({ photos().at(0), photos().at(1 % photos().size()) });
    for (auto _ : state) {
        state.PauseTiming();
        p.sequence.playShowFile(path);
        p.sequence.waitForPreparedEntry();
        state.ResumeTiming();
        p.sequence.keyDown(Qt::Key_Space);
        p.draw();
        state.PauseTiming();
        p.sequence.stopShow();
        state.ResumeTiming();
    }
    p.checkNoErrors(state);
}

// The floor of a cold entry: Qt's scaled decode of the file straight to the size shown.
void QtScaledDecode(benchmark::State &state)
{
    for (auto _ : state) {
        QImageReader reader(photos().first());
        reader.setScaledSize(lumipane::fitPicture(reader.size(), screen));
        benchmark::DoNotOptimize(reader.read());
    }
}

// Resident memory as a 500-entry show advances: after 20 entries and at the end.
void LongShowMemory(benchmark::State &state)
{
    Player p;
    QStringList entries;
    for (int i = 0; i < 500; ++i)
        entries << photos().at(i % photos().size());
    const QString path = p.show(entries);
    for (auto _ : state) {
        p.sequence.playShowFile(path);
        qint64 early = 0;
        qint64 peak = 0;
        for (int i = 1; i < 500; ++i) {
            p.sequence.keyDown(Qt::Key_Space);
            p.draw();
            peak = std::max(peak, lumipane::bench::processMemoryKiB("VmRSS:"));
            if (i == 20)
                early = lumipane::bench::processMemoryKiB("VmRSS:");
        }
        state.counters["rss_at_20_MiB"] = double(early) / 1024;
        state.counters["rss_peak_MiB"] = double(peak) / 1024;
        state.counters["rss_end_MiB"] = double(lumipane::bench::processMemoryKiB("VmRSS:")) / 1024;
        p.sequence.stopShow();
    }
    p.checkNoErrors(state);
}

} // namespace

// Set counts: the warm case's set-up is paused, so a minimum time would take the set-up's many
// times over.
BENCHMARK(NextEntryCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(QtScaledDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(NextEntryWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(LongShowMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
