#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace lumipane::test {

TempSettings::TempSettings()
    : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME")), m_oldConfigDirs(qgetenv("XDG_CONFIG_DIRS"))
{
    QDir(m_dir.path()).mkpath(QStringLiteral("user"));
    QDir(m_dir.path()).mkpath(QStringLiteral("system"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("user"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("system"))));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_dir.filePath(QStringLiteral("system")));
}

TempSettings::~TempSettings()
{
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    qputenv("XDG_CONFIG_DIRS", m_oldConfigDirs);
}

QString TempSettings::userFile() const
{
    return m_dir.filePath(QStringLiteral("user/Tervalunda.conf"));
}

QString TempSettings::systemFile() const
{
    return m_dir.filePath(QStringLiteral("system/Tervalunda.conf"));
}

QSettings TempSettings::user() const
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tervalunda"));
}

QSettings TempSettings::system() const
{
    return QSettings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Tervalunda"));
}

bool TempSettings::userStoreEmpty() const
{
    return !QFileInfo::exists(userFile()) || user().allKeys().isEmpty();
}

QString writePicture(const QString &path, const QSize &size, const QColor &color, const char *format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    if (!image.save(path, format))
        qFatal("cannot write the test picture %s", qPrintable(path));
    return path;
}

QString writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace lumipane::test
