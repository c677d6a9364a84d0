// The viewer as its own main() runs it, ending once its main window has painted.
#include <QWidget>

#include "first_paint_exit.h"
#include "viewer/shell/viewer_run.h"

int main(int argc, char *argv[])
{
    lumipane::bench::FirstPaintExit probe;
    return lumipane::runViewer(
        argc, argv, [&probe](QWidget &mainWindow) { mainWindow.installEventFilter(&probe); });
}
