#include "viewer/shell/program.h"

#include <QPointer>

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

namespace {

// The window in `kept`, made by `make` the first time.
template <typename Window, typename Make> Window &madeOnce(QPointer<Window> &kept, Make make)
{
    if (!kept)
        kept = make();
    return *kept;
}

} // namespace

struct Program::Parts
{
    explicit Parts(Prompts &prompts)
        : prompts(prompts)
    { }

    Prompts &prompts;
    Options options;
    ShowPrefs showPrefs;
    std::unique_ptr<MainWindow> mainWindow;
    // The dialogs are the main window's children and go with it; the player is a window of its own.
    std::unique_ptr<PlayerWindow> player;
    QPointer<OpenDirectoryDialog> openDirectoryDialog;
    QPointer<OptionsDialog> optionsDialog;
    QPointer<ShowEditorWindow> showEditor;
    QPointer<ShowPrefsDialog> showPrefsDialog;
    QPointer<AddShortcutDialog> addShortcutDialog;
    QPointer<DeleteShortcutDialog> deleteShortcutDialog;
    QPointer<AboutDialog> aboutDialog;
    QPointer<PrintDialog> printDialog;
};

Program::Program(const QString &programFile, Prompts &prompts, const ShowSplash &showSplash,
    const QString &viewedPicture)
{
    initFilePaths(programFile);
    m_parts = std::make_unique<Parts>(prompts);
    m_parts->options.loadSettings();
    if (m_parts->options.splashScreen())
        showSplash(prompts);
    m_parts->mainWindow = std::make_unique<MainWindow>(
        m_parts->options, prompts, *this, programFile, viewedPicture);
}

Program::~Program() = default;

Options &Program::options()
{
    return m_parts->options;
}
MainWindow &Program::mainWindow()
{
    return *m_parts->mainWindow;
}
ShowPrefs &Program::showPrefs()
{
    return m_parts->showPrefs;
}

OpenDirectoryDialog &Program::openDirectoryDialog()
{
    return madeOnce(m_parts->openDirectoryDialog,
        [&] { return new OpenDirectoryDialog(m_parts->prompts, m_parts->mainWindow.get()); });
}

OptionsDialog &Program::optionsDialog()
{
    return madeOnce(m_parts->optionsDialog, [&] {
        return new OptionsDialog(m_parts->options, m_parts->prompts, m_parts->mainWindow.get());
    });
}

ShowEditorWindow &Program::showEditor()
{
    return madeOnce(m_parts->showEditor, [&] {
        auto *editor
            = new ShowEditorWindow(m_parts->showPrefs, m_parts->prompts, m_parts->mainWindow.get());
        editor->setPreferencesDialog(&showPrefsDialog());
        return editor;
    });
}

ShowPrefsDialog &Program::showPrefsDialog()
{
    return madeOnce(m_parts->showPrefsDialog, [&] {
        return new ShowPrefsDialog(m_parts->showPrefs, m_parts->prompts, m_parts->mainWindow.get());
    });
}

PlayerWindow &Program::player()
{
    if (!m_parts->player)
        m_parts->player = std::make_unique<PlayerWindow>(
            m_parts->showPrefs, m_parts->options, m_parts->prompts);
    return *m_parts->player;
}

AddShortcutDialog &Program::addShortcutDialog()
{
    return madeOnce(m_parts->addShortcutDialog, [&] {
        return new AddShortcutDialog(
            m_parts->mainWindow->shortcuts(), m_parts->prompts, m_parts->mainWindow.get());
    });
}

DeleteShortcutDialog &Program::deleteShortcutDialog()
{
    return madeOnce(m_parts->deleteShortcutDialog, [&] {
        return new DeleteShortcutDialog(
            m_parts->mainWindow->shortcuts(), m_parts->prompts, m_parts->mainWindow.get());
    });
}

AboutDialog &Program::aboutDialog()
{
    return madeOnce(
        m_parts->aboutDialog, [&] { return new AboutDialog(m_parts->mainWindow.get()); });
}

PrintDialog &Program::printDialog()
{
    return madeOnce(m_parts->printDialog,
        [&] { return new PrintDialog(m_parts->prompts, m_parts->mainWindow.get()); });
}

} // namespace lumipane
