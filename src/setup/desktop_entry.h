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

// A desktop entry that starts a program without arguments in a working folder, or in the
// launcher's own when none is given.
struct DesktopEntry
{
    QString name;
    QString program;
    QString workingFolder;
    QString icon;
};

// The entry's file text, UTF-8.
QByteArray desktopEntryText(const DesktopEntry &entry);

} // namespace setup
