// Start-up to the main window painted: the real viewer's code against a bare Qt main window,
// both started as processes and ended by the same probe at their first paint; and the viewer's
// start with a hand-made "shortcuts.cfg" of many entries.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "probe_runs.h"

namespace {

using lumipane::bench::benchProgram;
using lumipane::bench::ProbeSandbox;
using lumipane::bench::timedRun;

// A "shortcuts.cfg" of count entries where the started viewer reads it.
void writeShortcutsFile(const ProbeSandbox &sandbox, int count)
{
    const QString folder
        = sandbox.environment().value(QStringLiteral("XDG_CONFIG_HOME")) + "/Tervalunda";
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/shortcuts.cfg"));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("[SHORTCUTS]\nCOUNT=" + QByteArray::number(count) + "\n");
    for (int i = 1; i <= count; ++i)
        file.write("SHORTCUT" + QByteArray::number(i) + "=/home/someone/Pictures/holiday "
            + QByteArray::number(i) + "/day\n");
}

void runToFirstPaint(benchmark::State &state, const char *probe, int shortcuts = 0)
{
    QTemporaryDir pictures;
    const ProbeSandbox sandbox(pictures.path());
    if (shortcuts > 0)
        writeShortcutsFile(sandbox, shortcuts);
    for (auto _ : state) {
        const double seconds = timedRun(benchProgram(probe), {}, sandbox.environment());
        if (seconds < 0) {
            state.SkipWithError("the probe did not start or end as it should");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void ProgramStartup(benchmark::State &state)
{
    runToFirstPaint(state, "startup_probe_program");
}
void BareMainWindowStartup(benchmark::State &state)
{
    runToFirstPaint(state, "startup_probe_bare");
}
void ProgramStartupWithShortcuts(benchmark::State &state)
{
    runToFirstPaint(state, "startup_probe_program", int(state.range(0)));
}

} // namespace

BENCHMARK(ProgramStartup)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BareMainWindowStartup)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ProgramStartupWithShortcuts)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
