// The main window's options and directory shortcuts.
#include "viewer/shell/main_window.h"

#include <QMenu>

#include "shared/file_system_controls.h"
#include "viewer/settings/add_shortcut_dialog.h"
#include "viewer/settings/delete_shortcut_dialog.h"
#include "viewer/settings/options_dialog.h"
#include "viewer/settings/shortcuts.h"
#include "viewer/settings/shortcuts_file.h"

namespace lumipane {

void MainWindow::Option1Click()
{
    if (m_windows.optionsDialog->exec() == QDialog::Accepted)
        ApplyColors();
}

void MainWindow::AddNewShortcut1Click()
{
    if (m_windows.addShortcutDialog->exec() == QDialog::Accepted)
        MirrorShortcuts();
}

void MainWindow::DeleteShortcut1Click()
{
    m_windows.deleteShortcutDialog->exec();
    MirrorShortcuts();
}

void MainWindow::MirrorShortcuts()
{
    PopupMenu3->clear();
    for (QAction *item : m_shortcuts->items()) {
        // Mirrored again after every change: one click action per item, not one per mirror.
        disconnect(item, &QAction::triggered, this, nullptr);
        connect(item, &QAction::triggered, this, [this, item] { ShortcutClick(item); });
        auto *copy = new QAction(item->text(), PopupMenu3);
        connect(copy, &QAction::triggered, this, [this, copy] { ShortcutClick(copy); });
        PopupMenu3->addAction(copy);
    }
}

void MainWindow::ShortcutClick(QAction *item)
{
    // A folder that is gone is reported and the lists stay where they are.
    handle([&] {
        DirectoryListBox1->setDirectory(removeAccessMarks(item->text()));
        followDirectoryWithDrive();
    });
}

} // namespace lumipane
