// Start-up to the main window painted: the real viewer's code against a bare Qt main window,
// both started as processes and ended by the same probe at their first paint.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "probe_runs.h"

namespace {

using lumipane::bench::benchProgram;
using lumipane::bench::ProbeSandbox;
using lumipane::bench::timedRun;

void runToFirstPaint(benchmark::State &state, const char *probe)
{
    QTemporaryDir pictures;
    const ProbeSandbox sandbox(pictures.path());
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

} // namespace

BENCHMARK(ProgramStartup)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BareMainWindowStartup)->Unit(benchmark::kMillisecond)->UseManualTime();
