#pragma once

#include <QString>
#include <QStringList>

namespace lumipane {

class ShowPrefs;

// The lines of a slide-show file: 8-bit local text, a line ends at CR, LF or CR LF, the last
// line end is optional and a NUL byte ends the text. Raises FileOpenError when it cannot be read.
QStringList readShowFileLines(const QString &path);

// The same splitting for bytes already read.
QStringList splitShowFileText(const QByteArray &bytes);

// Lines as a slide-show file holds them: 8-bit local text, each ending in CR LF.
QByteArray showFileText(const QStringList &lines);

// Writes lines as 8-bit local text, each ending in CR LF. The old file is replaced only once the
// new one is complete; raises FileCreateError and leaves the old file alone when that fails.
void writeShowFile(const QString &path, const QStringList &lines);

// Gives line 1 to parseCode and returns the picture entries after it. Raises ListIndexError (0)
// for a file without lines, and whatever parseCode raises.
QStringList takeShowPrefs(const QStringList &lines, ShowPrefs &prefs);

} // namespace lumipane
