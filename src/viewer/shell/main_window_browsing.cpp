// The main window's file browser and picture view.
#include "viewer/shell/main_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include "shared/file_names.h"
#include "shared/file_system_controls.h"
#include "shared/integer_text.h"
#include "shared/picture_loading.h"
#include "shared/prompts.h"
#include "viewer/settings/options.h"
#include "viewer/shell/open_directory_dialog.h"
#include "viewer/shell/picture_kinds.h"
#include "viewer/shell/picture_view.h"
#include "viewer/shell/picture_zoom.h"

namespace lumipane {

void MainWindow::SelectDefaultTab()
{
    PageControl1->setCurrentIndex(defaultTabIndex(m_options.defaultTab()));
}

void MainWindow::ApplyKindMask()
{
    FileListBox1->setMask(pictureKinds().at(PageControl1->currentIndex()).mask);
}

QString MainWindow::CurrentDirectoryPath() const
{
    return withTrailingSeparator(DirectoryListBox1->directory());
}

void MainWindow::DirectoryListBox1Change()
{
    ClearPicture();
    ClearThumbnailView();
    PictureCount = countPictures(CurrentDirectoryPath());
    StatusPanels[2]->setText(QStringLiteral("Files: %1").arg(PictureCount));
    UpdateCommandStates();
}

void MainWindow::PageControl1Change()
{
    DirectoryListBox1Exit();
    FileListBox1Enter();
    FileListBox1->setFocus();
    ApplyKindMask();
    ClearPicture();
    UpdateCommandStates();
}

void MainWindow::FileListBox1Click()
{
    ShowPicture(FileListBox1->fileName());
    UpdateCommandStates();
}

void MainWindow::ShowPicture(const QString &path)
{
    Image1->setNaturalSize();
    ZoomPercent = 100;
    const QByteArray format = pictureKindFormat(upperExtension(path));
    if (format.isEmpty())
        return;
    Image1->setPicture(decodePictureAs(path, format));
    if (PageControl2->currentWidget() != TabSheet6)
        PageControl2->setCurrentWidget(TabSheet6);
}

void MainWindow::ClearPicture()
{
    Image1->clearPicture();
}

void MainWindow::NextPicture()
{
    const int index = FileListBox1->itemIndex();
    if (index == -1)
        FileListBox1->setItemIndex(0);
    else if (index < FileListBox1->count() - 1)
        FileListBox1->setItemIndex(index + 1);
    else
        return;
    ShowPicture(FileListBox1->fileName());
}

void MainWindow::PreviousPicture()
{
    const int index = FileListBox1->itemIndex();
    if (index == -1)
        FileListBox1->setItemIndex(FileListBox1->count() - 1);
    else if (index > 0)
        FileListBox1->setItemIndex(index - 1);
    else
        return;
    ShowPicture(FileListBox1->fileName());
}

void MainWindow::ZoomPicture(int percent)
{
    Image1->setNaturalSize();
    QCoreApplication::processEvents();
    Image1->setZoomedSize(zoomedSize(Image1->naturalSize(), percent));
}

void MainWindow::Next1Click() { NextPicture(); }
void MainWindow::Previous1Click() { PreviousPicture(); }

void MainWindow::N501Click()
{
    ZoomPercent = 50;
    ZoomPicture(ZoomPercent);
}

void MainWindow::N2001Click()
{
    ZoomPercent = 200;
    ZoomPicture(ZoomPercent);
}

void MainWindow::N1001Click()
{
    Image1->setNaturalSize();
    ZoomPercent = 100;
}

void MainWindow::Other1Click()
{
    const auto text = m_prompts.input(QStringLiteral("Zoom by...."),
                                      QStringLiteral("Type in the percentage you want to zoom by: "), QString());
    if (!text)
        return;
    const auto percent = tryParseInteger(*text);
    if (!percent || *percent == 0)
        return;
    ZoomPercent = *percent;
    ZoomPicture(ZoomPercent);
}

void MainWindow::ToolButton16Click()
{
    ZoomPercent += 50;
    ZoomPicture(ZoomPercent);
}

void MainWindow::OpenDirectory1Click()
{
    OpenDirectoryDialog *dialog = m_windows.openDirectoryDialog;
    if (!dialog)
        return;
    dialog->OpenDirectoryPath.clear();
    if (dialog->exec() != QDialog::Accepted || !QFileInfo(dialog->OpenDirectoryPath).isDir())
        return;
    DirectoryListBox1->setDirectory(dialog->OpenDirectoryPath);
    followDirectoryWithDrive();
    FileListBox1->setDirectory(DirectoryListBox1->directory());
    ApplyKindMask();
}

void MainWindow::Print1Click() { }

} // namespace lumipane
