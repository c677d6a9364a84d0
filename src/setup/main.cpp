#include <QIcon>

#include "setup/embedded_viewer.h"
#include "setup/install_folder.h"
#include "setup/installation.h"
#include "setup/setup_wizard.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/qt_prompts.h"
#include "shared/widgets/reporting_application.h"

int main(int argc, char *argv[])
{
    lumipane::ReportingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Setup"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumipane.svg")));
    lumipane::chooseIconTheme();
    setup::registerEmbeddedViewer();

    const QString folder = setup::defaultProgramFolder();
    setup::makeParentFolder(folder);
    lumipane::QtPrompts prompts;
    app.setPrompts(&prompts);
    setup::SetupWizard wizard(
        prompts, setup::installationPlaces(setup::currentInvocation()), folder);
    prompts.setParent(&wizard);
    wizard.show();
    const int exitCode = app.exec();
    app.setPrompts(nullptr);
    return exitCode;
}
