#pragma once

namespace lumipane {

class OpenDirectoryDialog;
class OptionsDialog;
class ShowEditorWindow;
class ShowPrefsDialog;
class PlayerWindow;
class AddShortcutDialog;
class DeleteShortcutDialog;
class AboutDialog;
class PrintDialog;

// The windows besides the main window. Each is made when first asked for, so that start-up
// builds only the main window, and then kept, so that a dialog remembers what it held between
// showings.
class ProgramWindows
{
public:
    virtual OpenDirectoryDialog &openDirectoryDialog() = 0;
    virtual OptionsDialog &optionsDialog() = 0;
    virtual ShowEditorWindow &showEditor() = 0;
    virtual ShowPrefsDialog &showPrefsDialog() = 0;
    virtual PlayerWindow &player() = 0;
    virtual AddShortcutDialog &addShortcutDialog() = 0;
    virtual DeleteShortcutDialog &deleteShortcutDialog() = 0;
    virtual AboutDialog &aboutDialog() = 0;
    virtual PrintDialog &printDialog() = 0;

protected:
    ~ProgramWindows() = default;
};

} // namespace lumipane
