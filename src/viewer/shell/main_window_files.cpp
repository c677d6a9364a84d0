// The main window's file operations on the selected file.
#include "viewer/shell/main_window.h"

#include "shared/file_system_controls.h"
#include "shared/prompts.h"
#include "viewer/settings/options.h"
#include "viewer/shell/file_operations.h"

namespace lumipane {

bool TForm1::fileSelectedFor(const QString &action)
{
    if (FileListBox1->itemIndex() != -1)
        return true;
    m_prompts.error(QStringLiteral("First select a file to ") + action);
    return false;
}

void TForm1::Del1Click()
{
    if (!fileSelectedFor(QStringLiteral("delete")))
        return;
    if (PictureFileOperations(m_prompts, m_options).DeletePictureFile(FileListBox1->fileName())) {
        FileListBox1->refreshList();
        ClearPicture();
    }
}

void TForm1::Copy1Click()
{
    if (!fileSelectedFor(QStringLiteral("copy")))
        return;
    if (PictureFileOperations(m_prompts, m_options).CopyPictureFile(FileListBox1->fileName(), m_options.CopyConf()))
        FileListBox1->refreshList();
    UpdateCommandStates();
}

void TForm1::Move1Click()
{
    if (!fileSelectedFor(QStringLiteral("move")))
        return;
    if (PictureFileOperations(m_prompts, m_options).MovePictureFile(FileListBox1->fileName(), m_options.MoveConf()))
        FileListBox1->refreshList();
    UpdateCommandStates();
}

} // namespace lumipane
