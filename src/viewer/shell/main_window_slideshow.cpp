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

void TForm1::FullScreenView1Click()
{
    const QString path = FileListBox1->fileName();
    if (!path.isEmpty())
        m_windows.Form6->ShowSinglePicture(path);
}

void TForm1::CreateShow1Click()
{
    m_windows.Form4->exec();
}

void TForm1::RunaShow1Click()
{
    const std::optional<QString> path = m_prompts.openFile(
            { QStringLiteral("Select a Show File...."),
              QStringLiteral("Slide Show Files (*.ssf)|*.ssf"), {}, {} });
    if (path)
        m_windows.Form6->PlayShowFile(*path);
}

void TForm1::SlideShowofcurrentDirectory1Click()
{
    m_windows.Form5->exec();
    if (m_windows.Form5->Tag != 0)
        m_windows.Form6->PlayDirectory(FileListBox1->directory());
}

void TForm1::FullScreenView2Click()
{
    m_windows.Form6->ShowSinglePicture(CurrentDirectoryPath() + PopupFileName);
}

void TForm1::FormActivate()
{
    if (CommandLineDone || m_commandLine.isEmpty())
        return;
    CommandLineDone = true; // once, whatever happens next
    ReportErrors(m_prompts, [&] {
        PlayThroughShowFile(CommandLineCode, m_commandLine,
                            [this](const QString &path) { m_windows.Form6->PlayShowFile(path); });
    });
}

void TForm1::PlayDroppedFiles(const QStringList &paths)
{
    ReportErrors(m_prompts, [&] {
        PlayThroughShowFile(DroppedFilesCode, paths,
                            [this](const QString &path) { m_windows.Form6->PlayShowFile(path); });
    });
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    // Play once the drop itself has finished, so the sending program is not kept waiting.
    if (!paths.isEmpty())
        QTimer::singleShot(0, this, [this, paths] { PlayDroppedFiles(paths); });
}

} // namespace lumipane
