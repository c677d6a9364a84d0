// A directory change on a folder of 10,000 entries: counting the pictures and filling the lists,
// against `find` selecting the same pictures from the same folder.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "shared/directory_listing.h"
#include "shared/file_system_controls.h"
#include "shared/qt_prompts.h"

namespace {

constexpr int entryCount = 10000;

// Names with mixed extensions and cases, a few folders among them.
const QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        const char *extensions[] = { ".jpg", ".JPG", ".jpeg", ".gif", ".bmp", ".png", ".txt", "" };
        QDir root(dir.path());
        root.mkdir(QStringLiteral("big"));
        root.mkdir(QStringLiteral("other"));
        for (int i = 0; i < entryCount; ++i) {
            const QString name = QStringLiteral("big/Bild %1 Ä%2").arg(i).arg(QLatin1String(extensions[i % 8]));
            if (i % 500 == 0)
                root.mkdir(name);
            else
                QFile(root.filePath(name)).open(QIODevice::WriteOnly);
        }
        made = true;
    }
    return dir;
}

void DirectoryChange(benchmark::State &state)
{
    const QString big = folder().filePath(QStringLiteral("big"));
    const QString other = folder().filePath(QStringLiteral("other"));
    lumipane::QtPrompts prompts;
    lumipane::DirectoryList dirList(prompts);
    lumipane::FileList fileList;
    fileList.setMask(QStringLiteral("*.*"));
    dirList.setFileList(&fileList);
    for (auto _ : state) {
        state.PauseTiming();
        dirList.setDirectory(other);
        state.ResumeTiming();
        dirList.setDirectory(big);
        benchmark::DoNotOptimize(lumipane::countPictures(big));
    }
    state.counters["listed"] = fileList.count();
}

void FindPictures(benchmark::State &state)
{
    const QString big = folder().filePath(QStringLiteral("big"));
    const QStringList arguments = { big, QStringLiteral("-maxdepth"), QStringLiteral("1"), QStringLiteral("("),
                                    QStringLiteral("-iname"), QStringLiteral("*.gif"), QStringLiteral("-o"),
                                    QStringLiteral("-iname"), QStringLiteral("*.jpg"), QStringLiteral("-o"),
                                    QStringLiteral("-iname"), QStringLiteral("*.jpeg"), QStringLiteral("-o"),
                                    QStringLiteral("-iname"), QStringLiteral("*.bmp"), QStringLiteral(")") };
    for (auto _ : state) {
        QProcess find;
        find.setStandardOutputFile(QProcess::nullDevice());
        find.start(QStringLiteral("find"), arguments);
        find.waitForFinished(-1);
        if (find.exitCode() != 0)
            state.SkipWithError("find failed");
    }
}

} // namespace

BENCHMARK(DirectoryChange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FindPictures)->Unit(benchmark::kMillisecond)->UseRealTime();
