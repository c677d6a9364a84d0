#include "viewer/shell/viewer_run.h"

#include <QIcon>

#include "shared/files/native_names.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/qt_prompts.h"
#include "shared/widgets/reporting_application.h"
#include "viewer/regions/splash_window.h"
#include "viewer/shell/command_line.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/program.h"

namespace lumipane {

int runViewer(int argc, char *argv[], const std::function<void(QWidget &mainWindow)> &beforeLoop)
{
    ReportingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumipane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumipane.svg")));
    chooseIconTheme();

    // The arguments as the file system's bytes (the application has taken its own options out),
    // made absolute before the program enters its remembered folder.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << nameFromNative(argv[i]);
    const StartRequest request = startRequest(arguments, currentDirectory());
    QtPrompts prompts;
    app.setPrompts(&prompts);
    prompts.setMessageCaption(ApplicationTitle);
    Program program(
        QCoreApplication::applicationFilePath(), prompts, showSplashScreen, request.viewedPicture);
    prompts.setParent(&program.mainWindow());
    program.mainWindow().setCommandLine(request.played);
    program.mainWindow().show();
    if (beforeLoop)
        beforeLoop(program.mainWindow());
    const int exitCode = app.exec();
    app.setPrompts(nullptr); // the prompts go before the application does
    return exitCode;
}

} // namespace lumipane
