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

void TForm1::SelectDefaultTab()
{
    PageControl1->setCurrentIndex(DefaultTabIndex(m_options.DefaultTab()));
}

void TForm1::ApplyKindMask()
{
    FileListBox1->setMask(PictureKinds().at(PageControl1->currentIndex()).mask);
}

QString TForm1::CurrentDirectoryPath() const
{
    return WithTrailingSeparator(DirectoryListBox1->directory());
}

void TForm1::DirectoryListBox1Change()
{
    ClearPicture();
    ClearThumbnailView();
    PictureCount = CountPictures(CurrentDirectoryPath());
    StatusPanels[2]->setText(QStringLiteral("Files: %1").arg(PictureCount));
    UpdateCommandStates();
}

void TForm1::PageControl1Change()
{
    DirectoryListBox1Exit();
    FileListBox1Enter();
    FileListBox1->setFocus();
    ApplyKindMask();
    ClearPicture();
    UpdateCommandStates();
}

void TForm1::FileListBox1Click()
{
    ShowPicture(FileListBox1->fileName());
    UpdateCommandStates();
}

void TForm1::ShowPicture(const QString &path)
{
    Image1->setNaturalSize();
    ZoomPercent = 100;
    const QByteArray format = PictureKindFormat(UpperExtension(path));
    if (format.isEmpty())
        return;
    Image1->setPicture(DecodePictureAs(path, format));
    if (PageControl2->currentWidget() != TabSheet6)
        PageControl2->setCurrentWidget(TabSheet6);
}

void TForm1::ClearPicture()
{
    Image1->clearPicture();
}

void TForm1::NextPicture()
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

void TForm1::PreviousPicture()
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

void TForm1::ZoomPicture(int percent)
{
    Image1->setNaturalSize();
    QCoreApplication::processEvents();
    Image1->setZoomedSize(ZoomedSize(Image1->naturalSize(), percent));
}

void TForm1::Next1Click() { NextPicture(); }
void TForm1::Previous1Click() { PreviousPicture(); }

void TForm1::N501Click()
{
    ZoomPercent = 50;
    ZoomPicture(ZoomPercent);
}

void TForm1::N2001Click()
{
    ZoomPercent = 200;
    ZoomPicture(ZoomPercent);
}

void TForm1::N1001Click()
{
    Image1->setNaturalSize();
    ZoomPercent = 100;
}

void TForm1::Other1Click()
{
    const auto text = m_prompts.input(QStringLiteral("Zoom by...."),
                                      QStringLiteral("Type in the percentage you want to zoom by: "), QString());
    if (!text)
        return;
    const auto percent = TryStrToInt(*text);
    if (!percent || *percent == 0)
        return;
    ZoomPercent = *percent;
    ZoomPicture(ZoomPercent);
}

void TForm1::ToolButton16Click()
{
    ZoomPercent += 50;
    ZoomPicture(ZoomPercent);
}

void TForm1::OpenDirectory1Click()
{
    TForm2 *dialog = m_windows.Form2;
    if (!dialog)
        return;
    dialog->OpenDirectoryPath.clear();
    dialog->exec();
    if (dialog->Tag != 1 || !QFileInfo(dialog->OpenDirectoryPath).isDir())
        return;
    DirectoryListBox1->setDirectory(dialog->OpenDirectoryPath);
    followDirectoryWithDrive();
    FileListBox1->setDirectory(DirectoryListBox1->directory());
    ApplyKindMask();
}

void TForm1::Print1Click() { }

} // namespace lumipane
