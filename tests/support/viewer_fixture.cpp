#include "support/viewer_fixture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>

#include "shared/widgets/file_system_controls.h"
#include "viewer/shell/main_window.h"

namespace lumipane::test {

void ViewerFixture::start(const QString &viewedPicture)
{
    program = std::make_unique<Program>(
        programDir.filePath(QStringLiteral("Lumipane")), prompts, splashRecorder(), viewedPicture);
}

void ViewerFixture::startIn(const QString &folder)
{
    store.user().setValue(QStringLiteral("Startup/LastPathData"), folder);
    start();
}

MainWindow &ViewerFixture::form()
{
    return program->mainWindow();
}

Options &ViewerFixture::options()
{
    return program->options();
}

QStringList ViewerFixture::listed()
{
    QStringList names;
    const FileList *files = control<FileList>("fileList");
    for (int i = 0; i < files->count(); ++i)
        names << files->item(i)->text();
    return names;
}

QString ViewerFixture::status(int panel)
{
    static const char *const panels[]
        = { "datePanel", "timePanel", "fileCountPanel", "progressPanel" };
    return control<QLabel>(panels[panel])->text();
}

bool ViewerFixture::closeWindow()
{
    QCloseEvent event;
    QCoreApplication::sendEvent(&form(), &event);
    return event.isAccepted();
}

} // namespace lumipane::test
