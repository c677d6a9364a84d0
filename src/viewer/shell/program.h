#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace lumipane {

class Prompts;
class MainWindow;
class OpenDirectoryDialog;
class OptionsDialog;
class Options;
class ShowPrefs;
class ShowEditorWindow;
class ShowPrefsDialog;
class PlayerWindow;
class AddShortcutDialog;
class DeleteShortcutDialog;
class AboutDialog;
class PrintDialog;

// Shows the splash screen during start-up; tests put a stand-in that does not wait.
using ShowSplash = std::function<void(Prompts &prompts)>;

// Runs the viewer's start-up and owns the settings and every window for the whole run, in the
// order they are created.
class Program
{
public:
    Program(const QString &programFile, Prompts &prompts, const ShowSplash &showSplash);
    ~Program();

    Options &options();
    MainWindow &mainWindow();
    OpenDirectoryDialog &openDirectoryDialog();
    ShowPrefs &showPrefs();
    ShowEditorWindow &showEditor();
    ShowPrefsDialog &showPrefsDialog();
    PlayerWindow &player();
    OptionsDialog &optionsDialog();
    AddShortcutDialog &addShortcutDialog();
    DeleteShortcutDialog &deleteShortcutDialog();
    AboutDialog &aboutDialog();
    PrintDialog &printDialog();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace lumipane
