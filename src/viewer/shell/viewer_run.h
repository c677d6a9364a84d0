#pragma once

#include <functional>

class QWidget;

namespace lumipane {

// The whole run of the viewer: start-up, the main window shown, the event loop, and the end.
// `beforeLoop` is handed the shown main window just before the loop starts.
int runViewer(
    int argc, char *argv[], const std::function<void(QWidget &mainWindow)> &beforeLoop = {});

} // namespace lumipane
