#include <QApplication>

#include "shared/qt_prompts.h"
#include "viewer/shell/program.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    lumipane::QtPrompts prompts;
    lumipane::Program program(QCoreApplication::applicationFilePath(), prompts);
    return 0;
}
