#include "viewer/shell/command_line.h"

#include "viewer/slideshow/show_launching.h"

namespace lumipane {

StartRequest startRequest(const QStringList &arguments, const QString &startFolder)
{
    StartRequest request;
    if (arguments.value(0) != ViewOption) {
        request.played = commandLinePaths(arguments, startFolder);
        return request;
    }
    // A file manager hands one file; "--view" without it opens the window as usual.
    const QStringList viewed = commandLinePaths(arguments.mid(1, 1), startFolder);
    if (isShowFileCommandLine(viewed))
        request.played = viewed;
    else
        request.viewedPicture = viewed.value(0);
    return request;
}

} // namespace lumipane
