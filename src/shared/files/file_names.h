#pragma once

#include <QString>

namespace lumipane {

// The text after the last "." of a file name (the whole name when there is none), with a..z
// made upper case. Of a path, only the file name counts.
QString upperExtension(const QString &name);

// The text after the last "." of a file name as written; empty when the name has no ".". Of a
// path, only the file name counts.
QString fileExtension(const QString &name);

// The directory part of a path up to its last separator, always ending in a separator.
QString programDirOf(const QString &path);

// A directory path with a separator appended when it does not end in one.
QString withTrailingSeparator(const QString &directory);

} // namespace lumipane
