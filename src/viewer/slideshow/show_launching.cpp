#include "viewer/slideshow/show_launching.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "shared/errors/errors.h"
#include "shared/files/file_names.h"
#include "shared/files/native_names.h"
#include "viewer/slideshow/show_file.h"

namespace lumipane {

QStringList droppedLocalFiles(const QMimeData &data)
{
    QStringList paths;
    for (const QUrl &url : data.urls()) {
        // A name that is not UTF-8 arrives percent-encoded byte by byte.
        if (url.isLocalFile())
            paths << localFileName(url);
    }
    return paths;
}

QStringList commandLinePaths(const QStringList &arguments, const QString &startFolder)
{
    const QDir start(startFolder);
    QStringList paths;
    for (const QString &argument : arguments)
        paths << (argument.isEmpty() ? argument : start.absoluteFilePath(argument));
    return paths;
}

bool isShowFileCommandLine(const QStringList &paths)
{
    return paths.size() == 1 && upperExtension(paths.first()) == QLatin1String("SSF");
}

namespace {

// The folder for temporary files: TMPDIR's, else /tmp, else the runtime folder, the first that
// exists. Qt gives an empty path for a TMPDIR that names no folder, and a folder made from it
// would land in the working folder: the pictures being browsed.
QString temporaryFolder()
{
    const QString fallback = QStringLiteral("/tmp");
    for (const QString &candidate : { QDir::tempPath(), fallback }) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return candidate;
    }
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? fallback : runtime;
}

} // namespace

void playThroughShowFile(
    const QString &code, const QStringList &paths, const std::function<void(const QString &)> &play)
{
    // The program's own folder is not writable once installed; a private folder also keeps
    // other users from swapping the file between writing and reading.
    const QString folderPattern = temporaryFolder() + QStringLiteral("/Lumipane-XXXXXX");
    QTemporaryDir folder(folderPattern);
    // A folder that cannot be made has no path: the error names the file where it was to be.
    const QString name = QStringLiteral("/DraggedFiles.ssf");
    if (!folder.isValid())
        throw FileCreateError(folderPattern + name);
    const QString path = folder.path() + name;
    writeShowFile(path, QStringList { code } + paths);
    play(path);
}

} // namespace lumipane
