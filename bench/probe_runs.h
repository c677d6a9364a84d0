#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace lumipane::bench {

// A scratch home for a started program, with settings that open a folder without the splash
// screen; nothing of the user's is read or written.
class ProbeSandbox
{
public:
    explicit ProbeSandbox(const QString &folder)
    {
        const QString home = m_dir.filePath(QStringLiteral("home"));
        const QString config = m_dir.filePath(QStringLiteral("config"));
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        for (const QString &path : { home, config, runtime })
            QDir().mkpath(path);
        QFile::setPermissions(
            runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile settings(config + QStringLiteral("/Tervalunda.conf"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Startup]\nLastPathData=" + folder.toUtf8() + "\nSplashScreen=0\n");
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("HOME"), home);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        m_environment.insert(
            QStringLiteral("XDG_CONFIG_DIRS"), m_dir.filePath(QStringLiteral("system")));
        m_environment.insert(
            QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        m_environment.insert(
            QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("no-bus")));
        // On a display the program starts as on a desktop, icon theme included.
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
            qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("offscreen")
                                                   : QStringLiteral("xcb"));
    }

    const QProcessEnvironment &environment() const { return m_environment; }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

// A program of the benchmarks' own folder.
inline QString benchProgram(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// Runs a program to its end; the seconds from its start to its end, or -1 when it failed.
inline double timedRun(const QString &program, const QStringList &arguments,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace lumipane::bench
