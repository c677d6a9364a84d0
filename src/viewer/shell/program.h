#pragma once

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

// Runs the viewer's start-up and owns the settings and every window for the whole run, in the
// order they are created.
class Program
{
public:
    Program(const QString &programFile, Prompts &prompts);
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
