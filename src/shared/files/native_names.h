#pragma once

#include <utility>

#include <QByteArray>
#include <QString>

class QUrl;
struct stat;

namespace lumipane {

// File names are bytes to the file system and need not be UTF-8 (a folder from an old Latin-1
// archive). The program carries every name and path as a QString that maps back to the same
// bytes: UTF-8 text as it is, and each byte that is not part of valid UTF-8 as the lone
// surrogate U+DC80 + (byte - 0x80). Qt's own file classes encode with UTF-8 and would lose such
// names, so whatever opens, lists, stats, renames or removes a file goes through these bytes.

// The name the program carries for the file system's bytes.
QString nameFromNative(QByteArrayView bytes);

// The file system's own bytes of a name or path the program carries.
QByteArray nativeName(QStringView name);

// The path of a local file URL as the program carries it: its percent-encoded bytes, which
// need not be UTF-8, as they are.
QString localFileName(const QUrl &url);

// The text to show for a name or path: each byte that is not UTF-8 becomes U+FFFD.
QString displayName(QStringView name);

// The working directory, as the program carries names.
QString currentDirectory();

// The path made absolute against the working directory, with "." and ".." resolved and no
// trailing separator (but "/"). Names are kept byte for byte.
QString absoluteCleanPath(const QString &path);

// The folder of a path, made absolute and clean, and the file name in it, as native bytes.
std::pair<QByteArray, QByteArray> nativeFolderAndName(const QString &path);

// stat() of a path by its bytes, following links; false when there is nothing to stat.
bool statPath(const QString &path, struct stat &info);

// True when the path leads to a directory (links followed).
bool isDirectory(const QString &path);

} // namespace lumipane
