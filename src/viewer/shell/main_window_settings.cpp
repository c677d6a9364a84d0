// The main window's options and directory shortcuts.
#include "viewer/shell/main_window.h"

#include <QAction>

#include "shared/widgets/file_system_controls.h"
#include "viewer/settings/add_shortcut_dialog.h"
#include "viewer/settings/delete_shortcut_dialog.h"
#include "viewer/settings/options_dialog.h"
#include "viewer/settings/shortcut_menu.h"
#include "viewer/settings/shortcuts.h"
#include "viewer/settings/shortcuts_file.h"

namespace lumipane {

void MainWindow::editOptions()
{
    if (m_windows.optionsDialog().exec() == QDialog::Accepted)
        applyColors();
}

void MainWindow::addNewShortcut()
{
    if (m_windows.addShortcutDialog().exec() == QDialog::Accepted)
        mirrorShortcuts();
}

void MainWindow::deleteShortcuts()
{
    m_windows.deleteShortcutDialog().exec();
    mirrorShortcuts();
}

void MainWindow::mirrorShortcuts()
{
    m_shortcutItems->setCaptions(m_shortcuts->list());
    m_openDropDownItems->setCaptions(m_shortcuts->list());
}

void MainWindow::openShortcut(QAction *item)
{
    // A folder that is gone is reported and the lists stay where they are.
    handle([&] {
        m_directoryList->setDirectory(removeAccessMarks(item->text()));
        followDirectoryWithVolume();
    });
}

} // namespace lumipane
