#pragma once

#include <QString>
#include <QStringList>

namespace lumipane {

class TShowPrefRec;

// The lines of a slide-show file: 8-bit local text, a line ends at CR, LF or CR LF, the last
// line end is optional and a NUL byte ends the text. Raises EFOpenError when it cannot be read.
QStringList ReadShowFileLines(const QString &path);

// The same splitting for bytes already read.
QStringList SplitShowFileText(const QByteArray &bytes);

// Writes lines as 8-bit local text, each ending in CR LF. The old file is replaced only once the
// new one is complete; raises EFCreateError and leaves the old file alone when that fails.
void WriteShowFile(const QString &path, const QStringList &lines);

// Gives line 1 to ParseCode and returns the picture entries after it. Raises EListError (0)
// for a file without lines, and whatever ParseCode raises.
QStringList TakeShowPrefs(const QStringList &lines, TShowPrefRec &prefs);

} // namespace lumipane
