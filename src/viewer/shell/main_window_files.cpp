// The main window's file operations on the selected file.
#include "viewer/shell/main_window.h"

#include "shared/file_system_controls.h"
#include "shared/prompts.h"
#include "viewer/settings/options.h"
#include "viewer/shell/file_operations.h"

namespace lumipane {

bool MainWindow::fileSelectedFor(const QString &action)
{
    if (FileListBox1->itemIndex() != -1)
        return true;
    m_prompts.error(QStringLiteral("First select a file to ") + action);
    return false;
}

void MainWindow::Del1Click()
{
    if (!fileSelectedFor(QStringLiteral("delete")))
        return;
    if (PictureFileOperations(m_prompts, m_options).deletePictureFile(FileListBox1->fileName())) {
        FileListBox1->refreshList();
        ClearPicture();
    }
}

void MainWindow::Copy1Click()
{
    if (!fileSelectedFor(QStringLiteral("copy")))
        return;
    if (PictureFileOperations(m_prompts, m_options).copyPictureFile(FileListBox1->fileName(), m_options.confirmCopyOverwrite()))
        FileListBox1->refreshList();
    UpdateCommandStates();
}

void MainWindow::Move1Click()
{
    if (!fileSelectedFor(QStringLiteral("move")))
        return;
    if (PictureFileOperations(m_prompts, m_options).movePictureFile(FileListBox1->fileName(), m_options.confirmMoveOverwrite()))
        FileListBox1->refreshList();
    UpdateCommandStates();
}

} // namespace lumipane
