#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <QImage>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace lumipane::test {

// A temporary folder removed whole when it goes, also where a test left names that are not
// UTF-8: QTemporaryDir cannot remove those and would leave the folder behind.
class ScratchFolder : public QTemporaryDir
{
public:
    using QTemporaryDir::QTemporaryDir;
    ~ScratchFolder();
};

// Points both settings stores (per-user and machine-wide), the home folder and the thumbnail
// cache at a fresh temporary folder for the life of the object, so no test touches the real
// user's or the machine's settings or files.
class TempSettings
{
public:
    TempSettings();
    ~TempSettings();
    QString userFile() const;
    QString systemFile() const;
    QString home() const;
    QSettings user() const;
    QSettings system() const;
    // True when the user store has no keys at all.
    bool userStoreEmpty() const;
    // The next QSettings of this process reads both stores from their files, as the next start
    // of the program does, and not from what this process kept of them.
    void readFromFilesAgain() const;

private:
    ScratchFolder m_dir;
    QByteArray m_oldConfigHome;
    QByteArray m_oldConfigDirs;
    QByteArray m_oldHome;
    QByteArray m_oldDataHome;
    QByteArray m_oldCacheHome;
};

// Writes a picture of one colour and size; the format follows the file's extension unless given.
QString writePicture(
    const QString &path, const QSize &size, const QColor &color, const char *format = nullptr);
// Writes a JPEG of noise, which keeps a decoder busy for a while even when scaled down.
QString writeNoisePicture(const QString &path, const QSize &size);
// A white picture of that size with one block of another colour.
QImage pictureWithBlock(const QSize &size, const QRect &block);
// Writes bytes to a file, creating its folder.
QString writeBytes(const QString &path, const QByteArray &bytes);
// The bytes of a file; empty when it cannot be read.
QByteArray readBytes(const QString &path);

// Writes bytes to a file named by the file system's own bytes (a name that need not be UTF-8).
void writeBytesAtNative(const QByteArray &nativePath, const QByteArray &bytes);
// The bytes of a picture of one colour and size in a format Qt writes ("bmp", "jpeg", "png").
QByteArray pictureBytes(const QSize &size, const QColor &color, const char *format);

// A named pipe. A reader that waits on it (the fault a test guards against) is let go after
// rescueAfterMs by a writer that opens and closes the pipe, so the test fails instead of hanging.
class NamedPipe
{
public:
    explicit NamedPipe(const QString &path, int rescueAfterMs = 4000);
    ~NamedPipe();
    QString path() const { return m_path; }
    // True once a waiting reader had to be let go.
    bool rescued() const { return m_rescued; }

private:
    QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::atomic<bool> m_rescued = false;
    std::thread m_rescuer;
};

// A folder with a small file system of its own, where the machine lets a test mount one (as
// root); read-only when asked.
struct SmallFileSystem
{
    QTemporaryDir dir;
    bool mounted = false;

    explicit SmallFileSystem(const char *size, bool readOnly = false);
    ~SmallFileSystem();
    // Mounts it again read-only, with what it holds.
    bool makeReadOnly();
};

// Bounds what a regression that reads a device endlessly can do: a file stops growing at
// 256 MiB (the write fails instead of filling the disk) and, outside sanitizer builds, the
// process's memory stops at 8 GiB.
void limitRunawayFileUse();

// How far the peak resident memory of a child process rises while it does work (exceptions
// caught), in megabytes; negative when the child could not tell.
qint64 peakMemoryRiseMegabytes(const std::function<void()> &work);

// What a killed save of savedName may have left in folder (QSaveFile's "NAME.XXXXXX", written
// two hours ago), beside what the next save must leave: the same pattern being written now and
// a user's files named alike.
struct PlantedLeftovers
{
    QStringList leftovers;
    QStringList others;
    // Of all of them, those still there.
    QStringList remaining() const;
};
PlantedLeftovers plantLeftovers(const QString &folder, const QString &savedName);

} // namespace lumipane::test
