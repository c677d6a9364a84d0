#include <QApplication>
#include <QIcon>

#include "shared/icons.h"
#include "shared/qt_prompts.h"
#include "viewer/shell/main_window.h"
#include "viewer/shell/program.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumipane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumipane.svg")));
    lumipane::chooseIconTheme();

    lumipane::QtPrompts prompts;
    prompts.setMessageCaption(lumipane::ApplicationTitle);
    lumipane::Program program(QCoreApplication::applicationFilePath(), prompts);
    prompts.setParent(&program.mainWindow());
    program.mainWindow().setCommandLine(QCoreApplication::arguments().mid(1));
    program.mainWindow().show();
    return app.exec();
}
