#include <QDir>
#include <QIcon>

#include "shared/icons.h"
#include "shared/qt_prompts.h"
#include "shared/reporting_application.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/program.h"
#include "viewer/slideshow/show_launching.h"

int main(int argc, char *argv[])
{
    lumipane::ReportingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumipane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumipane.svg")));
    lumipane::chooseIconTheme();

    // Before the program enters its remembered folder, which changes the working directory.
    const QStringList pictures
        = lumipane::commandLinePaths(QCoreApplication::arguments().mid(1), QDir::currentPath());
    lumipane::QtPrompts prompts;
    app.setPrompts(&prompts);
    prompts.setMessageCaption(lumipane::ApplicationTitle);
    lumipane::Program program(QCoreApplication::applicationFilePath(), prompts);
    prompts.setParent(&program.mainWindow());
    program.mainWindow().setCommandLine(pictures);
    program.mainWindow().show();
    const int exitCode = app.exec();
    app.setPrompts(nullptr); // the prompts go before the application does
    return exitCode;
}
