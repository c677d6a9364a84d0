#pragma once

#include <QString>
#include <QStringList>

namespace lumipane {

// The option a file manager opens a file with: a picture shows in the main window.
inline const QString ViewOption = QStringLiteral("--view");

// What the viewer's command line asks for, with every path made absolute.
struct StartRequest
{
    // The picture the main window opens on, in its folder; empty for none.
    QString viewedPicture;
    // Played once the main window shows: pictures as a show, or one show file with its own
    // preferences.
    QStringList played;
};

// "--view FILE" first opens FILE in the main window, or plays it when it is a show file; any
// other command line is played. Paths are made absolute against startFolder, before the program
// enters a folder of its own.
StartRequest startRequest(const QStringList &arguments, const QString &startFolder);

} // namespace lumipane
