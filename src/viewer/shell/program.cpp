#include "viewer/shell/program.h"

#include "viewer/printing/about_dialog.h"
#include "viewer/printing/print_dialog.h"
#include "viewer/settings/add_shortcut_dialog.h"
#include "viewer/settings/delete_shortcut_dialog.h"
#include "viewer/settings/options.h"
#include "viewer/settings/options_dialog.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/open_directory_dialog.h"
#include "viewer/slideshow/editor_window.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/slideshow/prefs_dialog.h"
#include "viewer/slideshow/show_prefs.h"

namespace lumipane {

struct Program::Parts
{
    Options options;
    ShowPrefs showPrefs;
    // Windows, in creation order; destroyed in reverse.
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<OpenDirectoryDialog> openDirectoryDialog;
    std::unique_ptr<OptionsDialog> optionsDialog;
    std::unique_ptr<ShowEditorWindow> showEditor;
    std::unique_ptr<ShowPrefsDialog> showPrefsDialog;
    std::unique_ptr<PlayerWindow> player;
    std::unique_ptr<AddShortcutDialog> addShortcutDialog;
    std::unique_ptr<DeleteShortcutDialog> deleteShortcutDialog;
    std::unique_ptr<AboutDialog> aboutDialog;
    std::unique_ptr<PrintDialog> printDialog;
};

Program::Program(const QString &programFile, Prompts &prompts, const ShowSplash &showSplash)
{
    initFilePaths(programFile);
    m_parts = std::make_unique<Parts>();
    m_parts->options.loadSettings();
    if (m_parts->options.splashScreen())
        showSplash(prompts);

    m_parts->mainWindow = std::make_unique<MainWindow>(m_parts->options, prompts, programFile);
    m_parts->openDirectoryDialog = std::make_unique<OpenDirectoryDialog>(prompts, m_parts->mainWindow.get());
    m_parts->optionsDialog = std::make_unique<OptionsDialog>(m_parts->options, prompts, m_parts->mainWindow.get());
    m_parts->showEditor = std::make_unique<ShowEditorWindow>(m_parts->showPrefs, prompts, m_parts->mainWindow.get());
    m_parts->showPrefsDialog = std::make_unique<ShowPrefsDialog>(m_parts->showPrefs, prompts, m_parts->mainWindow.get());
    m_parts->showEditor->setPreferencesDialog(m_parts->showPrefsDialog.get());
    m_parts->player = std::make_unique<PlayerWindow>(m_parts->showPrefs, m_parts->options, prompts);
    m_parts->addShortcutDialog = std::make_unique<AddShortcutDialog>(m_parts->mainWindow->shortcuts(), prompts, m_parts->mainWindow.get());
    m_parts->deleteShortcutDialog = std::make_unique<DeleteShortcutDialog>(m_parts->mainWindow->shortcuts(), prompts, m_parts->mainWindow.get());
    m_parts->aboutDialog = std::make_unique<AboutDialog>(m_parts->mainWindow.get());
    m_parts->printDialog = std::make_unique<PrintDialog>(prompts, m_parts->mainWindow.get());

    MainWindow::Windows windows;
    windows.openDirectoryDialog = m_parts->openDirectoryDialog.get();
    windows.optionsDialog = m_parts->optionsDialog.get();
    windows.showEditor = m_parts->showEditor.get();
    windows.showPrefsDialog = m_parts->showPrefsDialog.get();
    windows.player = m_parts->player.get();
    windows.addShortcutDialog = m_parts->addShortcutDialog.get();
    windows.deleteShortcutDialog = m_parts->deleteShortcutDialog.get();
    windows.aboutDialog = m_parts->aboutDialog.get();
    windows.printDialog = m_parts->printDialog.get();
    m_parts->mainWindow->setWindows(windows);
}

Program::~Program()
{
    // Dialogs are children of the main window; release them before it goes.
    m_parts->openDirectoryDialog.release();
    m_parts->optionsDialog.release();
    m_parts->showEditor.release();
    m_parts->showPrefsDialog.release();
    m_parts->addShortcutDialog.release();
    m_parts->deleteShortcutDialog.release();
    m_parts->aboutDialog.release();
    m_parts->printDialog.release();
}

Options &Program::options() { return m_parts->options; }
MainWindow &Program::mainWindow() { return *m_parts->mainWindow; }
OpenDirectoryDialog &Program::openDirectoryDialog() { return *m_parts->openDirectoryDialog; }
ShowPrefs &Program::showPrefs() { return m_parts->showPrefs; }
ShowEditorWindow &Program::showEditor() { return *m_parts->showEditor; }
ShowPrefsDialog &Program::showPrefsDialog() { return *m_parts->showPrefsDialog; }
PlayerWindow &Program::player() { return *m_parts->player; }
OptionsDialog &Program::optionsDialog() { return *m_parts->optionsDialog; }
AddShortcutDialog &Program::addShortcutDialog() { return *m_parts->addShortcutDialog; }
DeleteShortcutDialog &Program::deleteShortcutDialog() { return *m_parts->deleteShortcutDialog; }
AboutDialog &Program::aboutDialog() { return *m_parts->aboutDialog; }
PrintDialog &Program::printDialog() { return *m_parts->printDialog; }

} // namespace lumipane
