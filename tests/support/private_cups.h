#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lumipane::test {

// A private CUPS scheduler in a temporary folder (private_cups.sh), stopped with the object.
// Clients reach it through CUPS_SERVER=socketPath().
class PrivateCups
{
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Empty when the scheduler runs; otherwise why it does not.
    QString failure() const { return m_failure; }
    QString socketPath() const;
    // A PDF queue that offers A4 and Letter paper, the given one by default, and prints at the
    // given resolution; its jobs are written to outputPath(name). False, with failure(), on error.
    bool addQueue(const QString &name, const QString &paper = QStringLiteral("A4"), int dpi = 600);
    bool removeQueue(const QString &name);
    bool makeDefault(const QString &name);
    // A queue that refuses new jobs, and one that takes them again.
    bool rejectJobs(const QString &name);
    bool acceptJobs(const QString &name);
    QString outputPath(const QString &queue) const;

private:
    bool run(const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_failure;
    bool m_started = false;
};

} // namespace lumipane::test
