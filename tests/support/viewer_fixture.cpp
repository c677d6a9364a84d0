#include "support/viewer_fixture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>

#include "shared/file_system_controls.h"
#include "viewer/shell/main_window.h"

namespace lumipane::test {

void ViewerFixture::start()
{
    program = std::make_unique<Program>(programDir.filePath(QStringLiteral("Lumipane")), prompts);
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
    for (int i = 0; i < form().FileListBox1->count(); ++i)
        names << form().FileListBox1->item(i)->text();
    return names;
}

QString ViewerFixture::status(int panel)
{
    return form().StatusPanels[panel]->text();
}

bool ViewerFixture::closeWindow()
{
    QCloseEvent event;
    QCoreApplication::sendEvent(&form(), &event);
    return event.isAccepted();
}

} // namespace lumipane::test
