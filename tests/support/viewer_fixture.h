#pragma once

#include <memory>

#include <QStringList>
#include <QTemporaryDir>

#include "support/scripted_prompts.h"
#include "support/test_environment.h"
#include "viewer/shell/program.h"

namespace lumipane {
class MainWindow;
class Options;
}

namespace lumipane::test {

// The real program on temporary settings, a temporary program folder and a folder of pictures,
// with scripted prompts. Tests put their pictures in place, then start it.
struct ViewerFixture
{
    TempSettings store;
    QTemporaryDir programDir;
    QTemporaryDir pictures;
    ScriptedPrompts prompts;
    std::unique_ptr<Program> program;

    // Starts the program as the settings stand.
    void start();
    // Starts the program remembering the given folder.
    void startIn(const QString &folder);

    MainWindow &form();
    Options &options();
    // The names the file list shows, in order.
    QStringList listed();
    QString status(int panel);
    // Asks the main window to close; true when it did.
    bool closeWindow();
};

} // namespace lumipane::test
