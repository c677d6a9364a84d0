#pragma once

#include <QByteArray>
#include <QString>

namespace setup {

// A program argument as the Exec key of a desktop entry holds it: quoted when it holds a
// reserved character, with '"', '`', '$' and '\' escaped inside the quotes, and '%' doubled so
// that it is not read as a field code. The key file's own escaping comes on top.
QString quoteExecArgument(const QString &argument);

// A value of type string as a desktop entry line holds it: '\' and control characters
// escaped, a leading blank as "\s".
QString escapeEntryValue(const QString &value);

// What a desktop entry says of the files a program opens: the arguments after the program on
// its Exec line, field codes among them, and the value of its MimeType key.
struct OpenedFiles
{
    QString arguments;
    QString mimeTypes;
};

// The opened files of a desktop entry's text, as its Exec and MimeType keys give them; empty
// where it has neither.
OpenedFiles openedFilesOf(const QByteArray &entryText);

// A desktop entry that starts a program in a working folder, or in the launcher's own when none
// is given, with the files a desktop opens with it.
struct DesktopEntry
{
    QString name;
    QString program;
    QString workingFolder;
    QString icon;
    OpenedFiles opens = {};
};

// The entry's file text, UTF-8. It names no categories: the entry shows in its own menu group
// only.
QByteArray desktopEntryText(const DesktopEntry &entry);

// The text of a directory entry, which gives a menu group its name and icon.
QByteArray directoryEntryText(const QString &name, const QString &icon);

// A menu file, for the applications-merged folder, that adds a group to the applications menu:
// its name, the file name of its directory entry, and the desktop file id of its one entry.
QByteArray mergedMenuText(
    const QString &group, const QString &directoryFile, const QString &entryId);

} // namespace setup
