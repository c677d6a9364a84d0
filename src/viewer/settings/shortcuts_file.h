#pragma once

#include <optional>

#include <QStringList>

namespace lumipane {

class IniFile;

// The directory shortcuts' file: section "SHORTCUTS", "COUNT" and "SHORTCUT1".."SHORTCUTn".

// The captions the file lists, in order; nothing when its COUNT is 0 or not a number, which
// leaves the current shortcuts as they are. Reading stops at the first blank or missing key.
std::optional<QStringList> readShortcuts(const QString &path);
std::optional<QStringList> readShortcuts(const IniFile &file);

// Writes COUNT and one key per caption; other sections and keys of the file stay. A caption
// that would not read back exactly (one with a line break) is left out: read back changed, it
// would lead to another folder.
void writeShortcuts(const QString &path, const QStringList &captions);
void writeShortcuts(IniFile &file, const QStringList &captions);

// The directory of a menu caption: each "&" is dropped and the character after it kept as is.
QString removeAccessMarks(const QString &caption);

// The menu caption of a directory, so that removeAccessMarks gives the directory back.
QString escapeAccessMarks(const QString &directory);

} // namespace lumipane
