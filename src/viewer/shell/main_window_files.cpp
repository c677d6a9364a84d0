// The main window's file operations on the selected file.
#include "viewer/shell/main_window.h"

#include "shared/errors/prompts.h"
#include "shared/widgets/file_system_controls.h"
#include "viewer/settings/options.h"
#include "viewer/shell/file_operations.h"

namespace lumipane {

// Delete, copy and move act on the file list's current item. Each first goes through
// fileSelectedFor, which reports a missing selection and so ends the command, then leaves the work
// to a temporary PictureFileOperations built on the window's prompts, options and last target
// folder. The view is brought up to date only when that returns true, while copy and move renew
// the command states either way.
bool MainWindow::fileSelectedFor(const QString &action)
{
    if (m_fileList->itemIndex() != -1)
        return true;
    m_prompts.error(QStringLiteral("First select a file to ") + action);
    return false;
}

void MainWindow::deleteSelectedFile()
{
    if (!fileSelectedFor(QStringLiteral("delete")))
        return;
    // Nothing is taken out of the list here: the folder watcher is told to look at once.
    if (PictureFileOperations(m_prompts, m_options, m_lastTargetFolder)
            .deletePictureFile(m_fileList->fileName()))
        m_folderWatcher->checkNow();
}

void MainWindow::copySelectedFile()
{
    if (!fileSelectedFor(QStringLiteral("copy")))
        return;
    if (PictureFileOperations(m_prompts, m_options, m_lastTargetFolder)
            .copyPictureFile(m_fileList->fileName(), m_options.confirmCopyOverwrite()))
        m_fileList->refreshList();
    updateCommandStates();
}

void MainWindow::moveSelectedFile()
{
    if (!fileSelectedFor(QStringLiteral("move")))
        return;
    if (PictureFileOperations(m_prompts, m_options, m_lastTargetFolder)
            .movePictureFile(m_fileList->fileName(), m_options.confirmMoveOverwrite()))
        m_fileList->refreshList();
    updateCommandStates();
}

} // namespace lumipane
