#pragma once

#include <functional>
#include <system_error>

#include <QByteArray>
#include <QString>

namespace lumipane {

// A new content for a file, written beside it and put in its place in one step: a reader sees
// the old file or the whole new one, and a failure or a kill leaves the old file as it was. The
// name itself is replaced, also when it is a symbolic link: the file a link leads to is never
// written. The content goes to an unnamed file (O_TMPFILE) where the file system has them, so
// a kill leaves nothing; elsewhere to a hidden ".lumipane-" name, removed on failure.
class FileReplacement
{
public:
    // The new file gets permissions, whatever the process's file mode mask.
    FileReplacement(const QString &target, unsigned permissions);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // Why the new file could not be made.
    std::error_code error() const { return m_error; }
    // Where the content is written.
    int descriptor() const { return m_file; }

    enum class Flush { ToDisk, Later };
    // Puts the written content in the target's place; flushed to disk first, unless it is
    // only a cache that may be lost with the power.
    std::error_code commit(Flush flush = Flush::ToDisk);

private:
    int link(const QByteArray &name) const;
    std::error_code putInPlace();

    int m_folder = -1;
    int m_file = -1;
    QByteArray m_name; // the target's name in its folder
    QByteArray m_hiddenName; // while the new file has one
    unsigned m_permissions = 0;
    std::error_code m_error;
};

// Permissions for a document that replaces target: those of the regular file there now, else those
// a new file gets under the process's file mode mask.
unsigned documentPermissions(const QString &target);

// Writes all of bytes to descriptor; the system's error when it cannot.
std::error_code writeAll(int descriptor, QByteArrayView bytes);

// Replaces target by a file of bytes, as FileReplacement does.
std::error_code replaceFileContent(const QString &target, QByteArrayView bytes,
    unsigned permissions, FileReplacement::Flush flush = FileReplacement::Flush::ToDisk);

// What killed saves left in folder: a hidden ".lumipane-" copy of ours (letters a-z and digits,
// as FileReplacement names them), and, for a name for which savedThere is true, a "NAME.XXXXXX"
// file of QSaveFile or mkstemp (six letters A-Z, a-z or digits after the name). Only regular
// files of this user that nothing has written for an hour are removed, so a save running now is
// left alone; nothing else is touched, whatever its name.
void removeLeftovers(
    const QString &folder, const std::function<bool(QByteArrayView name)> &savedThere = {});

// The same beside a file that QSaveFile writes: beside the file its symbolic links lead to.
void removeLeftoversBeside(const QString &path);

} // namespace lumipane
