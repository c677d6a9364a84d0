// The main window's ways of starting slide shows.
#include "viewer/shell/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "shared/file_system_controls.h"
#include "shared/prompts.h"
#include "shared/report_errors.h"
#include "viewer/slideshow/editor_window.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/slideshow/prefs_dialog.h"
#include "viewer/slideshow/show_launching.h"

namespace lumipane {

void MainWindow::showSelectedFullScreen()
{
    const QString path = m_fileList->fileName();
    if (!path.isEmpty())
        m_windows.player->showSinglePicture(path);
}

void MainWindow::openShowEditor()
{
    m_windows.showEditor->exec();
}

void MainWindow::runShow()
{
    const std::optional<QString> path = m_prompts.openFile(
            { QStringLiteral("Select a Show File...."),
              QStringLiteral("Slide Show Files (*.ssf)|*.ssf"), {}, {} });
    if (path)
        m_windows.player->playShowFile(*path);
}

void MainWindow::playDirectoryShow()
{
    if (m_windows.showPrefsDialog->exec() != QDialog::Rejected)
        m_windows.player->playDirectory(m_fileList->directory());
}

void MainWindow::showTileFullScreen()
{
    m_windows.player->showSinglePicture(currentDirectoryPath() + m_tileMenuFileName);
}

void MainWindow::playCommandLine()
{
    if (m_commandLineDone || m_commandLine.isEmpty())
        return;
    m_commandLineDone = true; // once, whatever happens next
    reportErrors(m_prompts, [&] {
        playThroughShowFile(CommandLineCode, m_commandLine,
                            [this](const QString &path) { m_windows.player->playShowFile(path); });
    });
}

void MainWindow::playDroppedFiles(const QStringList &paths)
{
    reportErrors(m_prompts, [&] {
        playThroughShowFile(DroppedFilesCode, paths,
                            [this](const QString &path) { m_windows.player->playShowFile(path); });
    });
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // On the first showing, not the first activation: desktops do not always activate a window
    // started from a terminal or a script. Once the window is on the screen, so the player comes
    // up above it.
    if (!m_commandLineDone && !m_commandLine.isEmpty())
        QTimer::singleShot(0, this, &MainWindow::playCommandLine);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    // Play once the drop itself has finished, so the sending program is not kept waiting.
    if (!paths.isEmpty())
        QTimer::singleShot(0, this, [this, paths] { playDroppedFiles(paths); });
}

} // namespace lumipane
