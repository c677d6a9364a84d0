#pragma once

#include <memory>

#include <QStringList>

#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/program.h"

namespace lumipane {
class Options;
}

namespace lumipane::test {

// The real program on temporary settings, a temporary program folder and a folder of pictures,
// with scripted prompts. Tests put their pictures in place, then start it.
struct ViewerFixture
{
    TempSettings store;
    ScratchFolder programDir;
    ScratchFolder pictures;
    ScriptedPrompts prompts;
    std::unique_ptr<Program> program;
    // How often start-up showed the splash screen; the stand-in does not wait.
    int splashShown = 0;
    ShowSplash splashRecorder()
    {
        return [this](Prompts &) { ++splashShown; };
    }

    // Starts the program as the settings stand, on a picture to view when one is given.
    void start(const QString &viewedPicture = QString());
    // Starts the program remembering the given folder.
    void startIn(const QString &folder);

    MainWindow &form();
    Options &options();
    // The names the file list shows, in order.
    QStringList listed();
    // The text of a status panel: 0 date, 1 time, 2 file count, 3 progress.
    QString status(int panel);
    // Asks the main window to close; true when it did.
    bool closeWindow();

    // The main window's control of that object name; a missing one ends the test run.
    template <typename Control> Control *control(const char *name)
    {
        auto *found = form().findChild<Control *>(QLatin1String(name));
        if (!found)
            qFatal("The main window has no control named %s", name);
        return found;
    }
};

} // namespace lumipane::test
