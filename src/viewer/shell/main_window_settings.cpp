// The main window's options and directory shortcuts.
#include "viewer/shell/main_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include "shared/widgets/file_system_controls.h"
#include "viewer/settings/add_shortcut_dialog.h"
#include "viewer/settings/delete_shortcut_dialog.h"
#include "viewer/settings/options.h"
#include "viewer/settings/options_dialog.h"
#include "viewer/settings/shortcut_menu.h"
#include "viewer/settings/shortcuts.h"
#include "viewer/settings/shortcuts_file.h"
#include "viewer/shell/window_placement.h"

namespace lumipane {

void MainWindow::placeWindow()
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    setGeometry(placedOnScreens(QRect(m_options.windowLeft(), m_options.windowTop(),
                                    m_options.windowWidth(), m_options.windowHeight()),
        screens));
    if (m_options.windowMaximized())
        setWindowState(windowState() | Qt::WindowMaximized);
    const QList<int> sizes = m_mainSplitter->sizes();
    m_mainSplitter->setSizes({ m_options.sideBarWidth(), sizes.value(1, 500) });
}

void MainWindow::keepWindowPlace()
{
    const QRect place = normalGeometry();
    m_options.setWindowLeft(place.left());
    m_options.setWindowTop(place.top());
    m_options.setWindowWidth(place.width());
    m_options.setWindowHeight(place.height());
    m_options.setWindowMaximized(isMaximized());
    // A hidden side bar has no width of its own: the one it had stays.
    if (!m_sideBar->isHidden())
        m_options.setSideBarWidth(m_mainSplitter->sizes().value(0, m_options.sideBarWidth()));
}

void MainWindow::editOptions()
{
    // The dialog saves every setting, the window's place among them.
    keepWindowPlace();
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
