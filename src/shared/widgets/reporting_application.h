#pragma once

#include <QApplication>
#include <QPointer>

namespace lumipane {

class Prompts;

// The program's application object. Its event delivery is the last net under every handler:
// an error that still escapes one is shown in the error box and the program goes on.
class ReportingApplication : public QApplication
{
    Q_OBJECT
public:
    ReportingApplication(int &argc, char **argv);
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void report(const QString &message);

    Prompts *m_prompts = nullptr;
};

} // namespace lumipane
