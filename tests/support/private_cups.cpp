#include "support/private_cups.h"

#include <QProcess>

namespace lumipane::test {

PrivateCups::PrivateCups()
{
    m_started = run({ QStringLiteral("start") });
}

PrivateCups::~PrivateCups()
{
    if (m_started)
        run({ QStringLiteral("stop") });
}

QString PrivateCups::socketPath() const
{
    return m_dir.filePath(QStringLiteral("cups.sock"));
}

bool PrivateCups::addQueue(const QString &name, const QString &paper, int dpi)
{
    return run({ QStringLiteral("add"), name, paper, QString::number(dpi) });
}

bool PrivateCups::removeQueue(const QString &name)
{
    return run({ QStringLiteral("remove"), name });
}

bool PrivateCups::makeDefault(const QString &name)
{
    return run({ QStringLiteral("default"), name });
}

bool PrivateCups::rejectJobs(const QString &name)
{
    return run({ QStringLiteral("reject"), name });
}

bool PrivateCups::acceptJobs(const QString &name)
{
    return run({ QStringLiteral("accept"), name });
}

QString PrivateCups::outputPath(const QString &queue) const
{
    return m_dir.filePath(QStringLiteral("out/%1.pdf").arg(queue));
}

bool PrivateCups::run(const QStringList &arguments)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    QStringList all { arguments.first(), m_dir.path() };
    all += arguments.mid(1);
    script.start(QStringLiteral(LUMIPANE_PRIVATE_CUPS), all);
    if (!script.waitForStarted()) {
        m_failure = QStringLiteral("cannot run private_cups.sh: %1").arg(script.errorString());
        return false;
    }
    // The script bounds each of its own waits; this only guards against the script itself.
    if (!script.waitForFinished(90000)) {
        script.kill();
        script.waitForFinished();
        m_failure = QStringLiteral("private_cups.sh %1 did not finish").arg(arguments.join(u' '));
        return false;
    }
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        m_failure = QString::fromLocal8Bit(script.readAll());
        return false;
    }
    return true;
}

} // namespace lumipane::test
