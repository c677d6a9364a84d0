// The main window's options and directory shortcuts.
#include "viewer/shell/main_window.h"

#include <QMenu>

#include "shared/widgets/file_system_controls.h"
#include "viewer/settings/add_shortcut_dialog.h"
#include "viewer/settings/delete_shortcut_dialog.h"
#include "viewer/settings/options_dialog.h"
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
    m_openDropDown->clear();
    for (QAction *item : m_shortcuts->items()) {
        // Mirrored again after every change: one click action per item, not one per mirror.
        disconnect(item, &QAction::triggered, this, nullptr);
        connectReported(
            m_prompts, item, &QAction::triggered, this, [this, item] { openShortcut(item); });
        auto *copy = new QAction(item->text(), m_openDropDown);
        connectReported(
            m_prompts, copy, &QAction::triggered, this, [this, copy] { openShortcut(copy); });
        m_openDropDown->addAction(copy);
    }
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
