#include "shared/widgets/reporting_application.h"

#include <cstdio>
#include <exception>

#include "shared/errors/errors.h"
#include "shared/errors/prompts.h"

namespace lumipane {

ReportingApplication::ReportingApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool ReportingApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception &e) {
        report(e.message());
    } catch (const std::exception &e) {
        report(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(QStringLiteral("An unexpected error occurred"));
    }
    return false;
}

void ReportingApplication::report(const QString &message)
{
    if (m_prompts)
        m_prompts->error(message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace lumipane
