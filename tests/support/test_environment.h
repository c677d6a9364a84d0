#pragma once

#include <QImage>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace lumipane::test {

// Points both settings stores (per-user and machine-wide) at a fresh temporary folder for the
// life of the object, so no test touches the real user's or the machine's settings.
class TempSettings
{
public:
    TempSettings();
    ~TempSettings();
    QString userFile() const;
    QString systemFile() const;
    QSettings user() const;
    QSettings system() const;
    // True when the user store has no keys at all.
    bool userStoreEmpty() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfigHome;
    QByteArray m_oldConfigDirs;
};

// Writes a picture of one colour and size; the format follows the file's extension unless given.
QString writePicture(const QString &path, const QSize &size, const QColor &color,
                     const char *format = nullptr);
// Writes bytes to a file, creating its folder.
QString writeBytes(const QString &path, const QByteArray &bytes);
// The bytes of a file; empty when it cannot be read.
QByteArray readBytes(const QString &path);

} // namespace lumipane::test
