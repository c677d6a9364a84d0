#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QMimeData;

namespace lumipane {

// Preference codes of the shows made for dropped files and for files named on the command line.
inline const QString DroppedFilesCode = QStringLiteral("111P1");
inline const QString CommandLineCode = QStringLiteral("110P1");

// The local files of a drop, in the order the drop holds them; links to the web and other URLs
// that name no local file are left out.
QStringList droppedLocalFiles(const QMimeData &data);

// The picture paths of a command line made absolute against the folder the program started in,
// so that they name the same files once the program has entered another folder. An empty
// argument stays empty.
QStringList commandLinePaths(const QStringList &arguments, const QString &startFolder);

// True when the command line names one show file (".ssf", any case), as a file manager opens
// it: that show plays with its own preferences; anything else plays as pictures.
bool isShowFileCommandLine(const QStringList &paths);

// Writes code and paths as "DraggedFiles.ssf" in a private temporary folder, hands its path to
// play, and removes it once play returns or raises. Raises FileCreateError when it cannot be
// written; then play is not called.
void playThroughShowFile(const QString &code, const QStringList &paths,
    const std::function<void(const QString &)> &play);

} // namespace lumipane
