#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "viewer/shell/program_windows.h"

namespace lumipane {

class Prompts;
class MainWindow;
class Options;
class ShowPrefs;

// Shows the splash screen during start-up; tests put a stand-in that does not wait.
using ShowSplash = std::function<void(Prompts &prompts)>;

// Runs the viewer's start-up and owns the settings and every window for the whole run. Only the
// main window is made at start-up; the others when first used.
class Program : public ProgramWindows
{
public:
    // The main window opens on viewedPicture, in its folder, when one is given.
    Program(const QString &programFile, Prompts &prompts, const ShowSplash &showSplash,
        const QString &viewedPicture = QString());
    ~Program();

    Options &options();
    MainWindow &mainWindow();
    ShowPrefs &showPrefs();

    OpenDirectoryDialog &openDirectoryDialog() override;
    OptionsDialog &optionsDialog() override;
    ShowEditorWindow &showEditor() override;
    ShowPrefsDialog &showPrefsDialog() override;
    PlayerWindow &player() override;
    AddShortcutDialog &addShortcutDialog() override;
    DeleteShortcutDialog &deleteShortcutDialog() override;
    AboutDialog &aboutDialog() override;
    PrintDialog &printDialog() override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace lumipane
