// Entering a folder of 10,000 entries in the real viewer, against `find` selecting the pictures
// of that folder with the four masks. Each is started on that folder and on an empty one; the
// difference is what the folder costs, the same way for both.
#include <algorithm>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "probe_runs.h"

namespace {

using lumipane::bench::benchProgram;
using lumipane::bench::ProbeSandbox;
using lumipane::bench::timedRun;

constexpr int entryCount = 10000;

// "big": names with mixed extensions and cases, a few folders among them; "empty".
const QTemporaryDir &folders()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        const char *extensions[] = { ".jpg", ".JPG", ".jpeg", ".gif", ".bmp", ".png", ".txt", "" };
        QDir root(dir.path());
        root.mkdir(QStringLiteral("big"));
        root.mkdir(QStringLiteral("empty"));
        for (int i = 0; i < entryCount; ++i) {
            const QString name
                = QStringLiteral("big/Bild %1 Ä%2").arg(i).arg(QLatin1String(extensions[i % 8]));
            if (i % 500 == 0)
                root.mkdir(name);
            else
                QFile(root.filePath(name)).open(QIODevice::WriteOnly);
        }
        made = true;
    }
    return dir;
}

QString bigFolder()
{
    return folders().filePath(QStringLiteral("big"));
}
QString emptyFolder()
{
    return folders().filePath(QStringLiteral("empty"));
}

// Times each iteration as run(true) - run(false): in the big folder, less in the empty one.
template <typename Run> void timeFolderEntry(benchmark::State &state, Run run)
{
    for (auto _ : state) {
        const double inBig = run(true);
        const double inEmpty = run(false);
        if (inBig < 0 || inEmpty < 0) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(std::max(0.0, inBig - inEmpty));
    }
}

// The viewer started in the folder, up to its main window painted with the folder's lists.
void ProgramEntersFolder(benchmark::State &state)
{
    const ProbeSandbox inBig(bigFolder());
    const ProbeSandbox inEmpty(emptyFolder());
    timeFolderEntry(state, [&](bool big) {
        return timedRun(
            benchProgram("startup_probe_program"), {}, (big ? inBig : inEmpty).environment());
    });
}

void FindEntersFolder(benchmark::State &state)
{
    timeFolderEntry(state, [](bool big) {
        return timedRun(QStringLiteral("find"),
            { big ? bigFolder() : emptyFolder(), QStringLiteral("-maxdepth"), QStringLiteral("1"),
                QStringLiteral("("), QStringLiteral("-iname"), QStringLiteral("*.gif"),
                QStringLiteral("-o"), QStringLiteral("-iname"), QStringLiteral("*.jpg"),
                QStringLiteral("-o"), QStringLiteral("-iname"), QStringLiteral("*.jpeg"),
                QStringLiteral("-o"), QStringLiteral("-iname"), QStringLiteral("*.bmp"),
                QStringLiteral(")") });
    });
}

} // namespace

BENCHMARK(ProgramEntersFolder)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(FindEntersFolder)->Unit(benchmark::kMillisecond)->UseManualTime();
