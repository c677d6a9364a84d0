#include "support/test_environment.h"

#include <chrono>
#include <csignal>
#include <filesystem>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumipane::test {

ScratchFolder::~ScratchFolder()
{
    if (!isValid() || !autoRemove())
        return;
    // Removed by the file system's own bytes; folders a test made read-only are opened first.
    namespace fs = std::filesystem;
    const fs::path root(QFile::encodeName(path()).toStdString());
    std::error_code ignored;
    for (auto entry = fs::recursive_directory_iterator(root, ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(root, ignored);
}

TempSettings::TempSettings()
    : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
    , m_oldConfigDirs(qgetenv("XDG_CONFIG_DIRS"))
    , m_oldHome(qgetenv("HOME"))
    , m_oldDataHome(qgetenv("XDG_DATA_HOME"))
    , m_oldCacheHome(qgetenv("XDG_CACHE_HOME"))
{
    QDir(m_dir.path()).mkpath(QStringLiteral("user"));
    QDir(m_dir.path()).mkpath(QStringLiteral("system"));
    QDir(m_dir.path()).mkpath(QStringLiteral("home"));
    qputenv("HOME", QFile::encodeName(home()));
    // Where the trash is.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home() + QStringLiteral("/.local/share")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("user"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("system"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("cache"))));
    QSettings::setPath(
        QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
    QSettings::setPath(
        QSettings::NativeFormat, QSettings::SystemScope, m_dir.filePath(QStringLiteral("system")));
}

TempSettings::~TempSettings()
{
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    qputenv("XDG_CONFIG_DIRS", m_oldConfigDirs);
    qputenv("HOME", m_oldHome);
    qputenv("XDG_DATA_HOME", m_oldDataHome);
    qputenv("XDG_CACHE_HOME", m_oldCacheHome);
}

QString TempSettings::home() const
{
    return m_dir.filePath(QStringLiteral("home"));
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

void TempSettings::readFromFilesAgain() const
{
    // QSettings keeps a file it has read, and reads it again only once its time has changed.
    const timespec past[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
    for (const QString &file : { userFile(), systemFile() })
        ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), past, 0);
}

QString writePicture(
    const QString &path, const QSize &size, const QColor &color, const char *format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    if (!image.save(path, format))
        qFatal("cannot write the test picture %s", qPrintable(path));
    return path;
}

QString writeNoisePicture(const QString &path, const QSize &size)
{
    QImage noise(size, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        auto *row = reinterpret_cast<quint32 *>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            row[x] = quint32(x) * 2654435761U ^ quint32(y) * 40503U;
    }
    if (!noise.save(path, "jpeg", 95))
        qFatal("Cannot write %s", qPrintable(path));
    return path;
}

QImage pictureWithBlock(const QSize &size, const QRect &block)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            picture.setPixel(x, y, qRgb(0, 90, 160));
    return picture;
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

void writeBytesAtNative(const QByteArray &nativePath, const QByteArray &bytes)
{
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        qFatal("cannot write %s", nativePath.constData());
    ::close(fd);
}

QByteArray pictureBytes(const QSize &size, const QColor &color, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        qFatal("cannot make a %s picture", format);
    return buffer.data();
}

NamedPipe::NamedPipe(const QString &path, int rescueAfterMs)
    : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkfifo(native.constData(), 0644) != 0)
        qFatal("cannot make the pipe %s", native.constData());
    m_rescuer = std::thread([this, native, rescueAfterMs] {
        std::unique_lock lock(m_mutex);
        if (m_stop.wait_for(
                lock, std::chrono::milliseconds(rescueAfterMs), [this] { return m_stopping; }))
            return;
        // Opening the write end lets a reader that waits in open() go on; it then reads the end.
        while (
            !m_stop.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stopping; })) {
            const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_rescued = true;
                ::close(fd);
            }
        }
    });
}

NamedPipe::~NamedPipe()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_rescuer.join();
}

SmallFileSystem::SmallFileSystem(const char *size, bool readOnly)
{
    const QByteArray options = QByteArray("size=") + size;
    mounted = ::mount("lumipane-test", QFile::encodeName(dir.path()).constData(), "tmpfs",
                  MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0), options.constData())
        == 0;
}

bool SmallFileSystem::makeReadOnly()
{
    return ::mount(nullptr, QFile::encodeName(dir.path()).constData(), nullptr,
               MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
        == 0;
}

SmallFileSystem::~SmallFileSystem()
{
    if (mounted)
        ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
}

void limitRunawayFileUse()
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fileSize { 256 << 20, 256 << 20 };
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    const rlimit memory { rlim_t(8) << 30, rlim_t(8) << 30 };
    ::setrlimit(RLIMIT_AS, &memory);
#endif
}

namespace {

// A "VmRSS"-like field of /proc/self/status, in kilobytes; -1 when missing.
qint64 ownMemoryKilobytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

qint64 peakMemoryRiseMegabytes(const std::function<void()> &work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const qint64 before = ownMemoryKilobytes("VmRSS");
        try {
            work();
        } catch (...) { }
        const qint64 peak = ownMemoryKilobytes("VmHWM");
        const qint64 rise = before < 0 || peak < 0 ? -1 : (peak - before) / 1024;
        const bool told = ::write(channel[1], &rise, sizeof rise) == sizeof rise;
        ::_exit(told ? 0 : 1);
    }
    ::close(channel[1]);
    qint64 rise = -1;
    if (child < 0 || ::read(channel[0], &rise, sizeof rise) != sizeof rise)
        rise = -1;
    ::close(channel[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return rise;
}

QStringList PlantedLeftovers::remaining() const
{
    QStringList found;
    for (const QString &path : leftovers + others) {
        if (QFileInfo::exists(path))
            found << path;
    }
    return found;
}

PlantedLeftovers plantLeftovers(const QString &folder, const QString &savedName)
{
    PlantedLeftovers planted;
    const auto plant = [&](const QString &name, time_t age) {
        const QString path = writeBytes(folder + QLatin1Char('/') + name, "partial");
        const time_t then = ::time(nullptr) - age;
        const timespec times[2] = { { then, 0 }, { then, 0 } };
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        return path;
    };
    planted.leftovers << plant(savedName + QStringLiteral(".Ab12Cd"), 2 * 60 * 60);
    planted.others << plant(savedName + QStringLiteral(".Xy34Zw"), 0)
                   << plant(QStringLiteral("photo.jpg.abc123"), 2 * 60 * 60)
                   << plant(savedName + QStringLiteral(".bak"), 2 * 60 * 60);
    return planted;
}

} // namespace lumipane::test
