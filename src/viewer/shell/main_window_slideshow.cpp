// The main window's ways of starting slide shows.
#include "viewer/shell/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>

#include "shared/errors/prompts.h"
#include "shared/errors/report_errors.h"
#include "shared/files/file_names.h"
#include "shared/widgets/file_system_controls.h"
#include "viewer/slideshow/editor_window.h"
#include "viewer/slideshow/player_window.h"
#include "viewer/slideshow/prefs_dialog.h"
#include "viewer/slideshow/show_launching.h"
#include "viewer/thumbnail/thumbnail.h"

namespace lumipane {

void MainWindow::showSelectedFullScreen()
{
    const int selected = m_fileList->itemIndex();
    if (selected == -1)
        return;
    const QString directory = withTrailingSeparator(m_fileList->directory());
    QStringList paths;
    paths.reserve(m_fileList->count());
    for (int row = 0; row < m_fileList->count(); ++row)
        paths << directory + m_fileList->nameAt(row);
    PlayerWindow &player = m_windows.player();
    if (!m_fullScreenFollower)
        m_fullScreenFollower = connectReported(m_prompts, &player.sequence(),
            &ShowSequence::singlePictureLeft, this, &MainWindow::followFullScreenPicture);
    player.showSinglePicture(paths, selected);
}

void MainWindow::followFullScreenPicture(const QString &path)
{
    // Stepping in full screen moves the picture view along, as leaving shows; a picture of
    // another folder or of the thumbnail view leaves it as it was.
    if (m_viewTabs->currentWidget() != m_picturePage)
        return;
    const QFileInfo left(path);
    if (withTrailingSeparator(left.path()) != withTrailingSeparator(m_fileList->directory()))
        return;
    const int row = m_fileList->indexOfName(left.fileName());
    if (row != -1)
        showPictureAt(row);
    updateCommandStates();
}

void MainWindow::openShowEditor()
{
    m_windows.showEditor().exec();
}

void MainWindow::runShow()
{
    const std::optional<QString> path
        = m_prompts.openFile({ QStringLiteral("Select a Show File...."),
            QStringLiteral("Slide Show Files (*.ssf)|*.ssf"), {}, {} });
    if (path)
        m_windows.player().playShowFile(*path);
}

void MainWindow::playDirectoryShow()
{
    if (m_windows.showPrefsDialog().exec() != QDialog::Rejected)
        m_windows.player().playDirectory(m_fileList->directory());
}

void MainWindow::showTileFullScreen()
{
    const QString chosen = currentDirectoryPath() + m_tileMenuFileName;
    QStringList paths;
    paths.reserve(m_tiles.size());
    for (const ThumbnailTile *tile : std::as_const(m_tiles))
        paths << tile->filePath();
    const int index = int(paths.indexOf(chosen));
    if (index == -1)
        m_windows.player().showSinglePicture(chosen);
    else
        m_windows.player().showSinglePicture(paths, index);
}

void MainWindow::playCommandLine()
{
    if (m_commandLineDone || m_commandLine.isEmpty())
        return;
    m_commandLineDone = true; // once, whatever happens next
    reportErrors(m_prompts, [&] {
        if (isShowFileCommandLine(m_commandLine)) {
            m_windows.player().playShowFile(m_commandLine.first());
            return;
        }
        playThroughShowFile(CommandLineCode, m_commandLine,
            [this](const QString &path) { m_windows.player().playShowFile(path); });
    });
}

void MainWindow::playDroppedFiles(const QStringList &paths)
{
    reportErrors(m_prompts, [&] {
        playThroughShowFile(DroppedFilesCode, paths,
            [this](const QString &path) { m_windows.player().playShowFile(path); });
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

namespace {

// A drop is taken as a copy, never as the move a source may propose (the sending program would
// then delete its files), and only when it holds local files. Anything else is refused, which
// the pointer shows during the drag.
void takeAsCopy(QDropEvent *event, bool holdsLocalFiles)
{
    if (holdsLocalFiles && event->possibleActions().testFlag(Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Read from the sending program once a drag; the moves over the window only follow it. A
    // drag of our own that comes back to the window is a drag the user gave up.
    m_dragHoldsLocalFiles
        = event->source() == nullptr && !droppedLocalFiles(*event->mimeData()).isEmpty();
    takeAsCopy(event, m_dragHoldsLocalFiles);
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    takeAsCopy(event, m_dragHoldsLocalFiles);
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList paths
        = event->source() == nullptr ? droppedLocalFiles(*event->mimeData()) : QStringList();
    takeAsCopy(event, !paths.isEmpty());
    // Play once the drop itself has finished, so the sending program is not kept waiting.
    if (event->isAccepted())
        QTimer::singleShot(0, this, [this, paths] { playDroppedFiles(paths); });
}

} // namespace lumipane
