#pragma once

#include <QString>
#include <QStringList>

namespace lumipane {

class ShowPrefs;

// The lines of a slide-show file: a line ends at CR, LF or CR LF, the last line end is optional
// and a NUL byte ends the text. Each line is kept byte for byte as native_names.h carries names
// (UTF-8 text, other bytes kept), so a path in any encoding opens. Raises FileOpenError when it
// cannot be read or is not a regular file.
QStringList readShowFileLines(const QString &path);

// The same splitting for bytes already read.
QStringList splitShowFileText(const QByteArray &bytes);

// Lines as a slide-show file holds them: the bytes they were read from (UTF-8 for other text),
// each ending in CR LF.
QByteArray showFileText(const QStringList &lines);

// Writes lines as showFileText gives them. The old file is replaced only once the new one is
// complete; raises FileCreateError and leaves the old file alone when that fails.
void writeShowFile(const QString &path, const QStringList &lines);

// Gives line 1 to parseCode and returns the picture entries after it. Raises ListIndexError (0)
// for a file without lines, and whatever parseCode raises.
QStringList takeShowPrefs(const QStringList &lines, ShowPrefs &prefs);

} // namespace lumipane
