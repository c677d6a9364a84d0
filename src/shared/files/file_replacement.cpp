#include "shared/files/file_replacement.h"

#include <cerrno>
#include <ctime>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/files/native_names.h"

namespace lumipane {

namespace {

const QByteArray hiddenPrefix = ".lumipane-";
// Long enough for any save of ours to have ended or to have written again.
constexpr time_t leftoverAge = 60 * 60;

std::error_code lastErrno()
{
    return std::error_code(errno, std::generic_category());
}

// A short hidden name for the moment a file needs one; far within any name limit.
QByteArray hiddenName()
{
    return hiddenPrefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

bool allOf(QByteArrayView text, bool (*wanted)(char))
{
    for (const char c : text) {
        if (!wanted(c))
            return false;
    }
    return true;
}

bool isLowerLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isLetterOrDigit(char c)
{
    return isLowerLetterOrDigit(c) || (c >= 'A' && c <= 'Z');
}

bool isLeftoverName(QByteArrayView name, const std::function<bool(QByteArrayView name)> &savedThere)
{
    if (name.startsWith(hiddenPrefix)) {
        const QByteArrayView rest = name.sliced(hiddenPrefix.size());
        return !rest.isEmpty() && rest.size() <= 13 && allOf(rest, isLowerLetterOrDigit);
    }
    constexpr qsizetype random = 6;
    return savedThere && name.size() > random + 1 && name[name.size() - random - 1] == '.'
        && allOf(name.last(random), isLetterOrDigit)
        && savedThere(name.first(name.size() - random - 1));
}

// The process's file mode mask, read without changing it (umask() would, for every thread).
unsigned fileModeMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mask;
            }
        }
    }
    return 022;
}

} // namespace

unsigned documentPermissions(const QString &target)
{
    struct stat existing = {};
    if (::lstat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 0777;
    return 0666 & ~fileModeMask();
}

FileReplacement::FileReplacement(const QString &target, unsigned permissions)
    : m_permissions(permissions)
{
    QByteArray folder;
    std::tie(folder, m_name) = nativeFolderAndName(target);
    m_folder = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        m_error = lastErrno();
        return;
    }
    m_file = ::openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions & 0777);
    if (m_file >= 0)
        return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        m_error = lastErrno();
        return;
    }
    do {
        m_hiddenName = hiddenName();
        m_file = ::openat(m_folder, m_hiddenName.constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions & 0777);
    } while (m_file < 0 && errno == EEXIST);
    if (m_file < 0) {
        m_error = lastErrno();
        m_hiddenName.clear();
    }
}

FileReplacement::~FileReplacement()
{
    if (m_file >= 0)
        ::close(m_file);
    if (!m_hiddenName.isEmpty())
        ::unlinkat(m_folder, m_hiddenName.constData(), 0);
    if (m_folder >= 0)
        ::close(m_folder);
}

std::error_code FileReplacement::commit(Flush flush)
{
    if (m_error)
        return m_error;
    std::error_code error;
    if (::fchmod(m_file, m_permissions) != 0 || (flush == Flush::ToDisk && ::fsync(m_file) != 0))
        error = lastErrno();
    if (!error)
        error = putInPlace();
    if (::close(m_file) != 0 && !error)
        error = lastErrno();
    m_file = -1;
    if (!error && flush == Flush::ToDisk && ::fsync(m_folder) != 0)
        error = lastErrno();
    return error;
}

std::error_code FileReplacement::putInPlace()
{
    if (m_hiddenName.isEmpty()) {
        if (link(m_name) == 0)
            return {};
        if (errno != EEXIST)
            return lastErrno();
        // rename() replaces in one step where link() will not: the file needs a name first.
        m_hiddenName = hiddenName();
        if (link(m_hiddenName) != 0) {
            const std::error_code error = lastErrno();
            m_hiddenName.clear();
            return error;
        }
    }
    if (::renameat(m_folder, m_hiddenName.constData(), m_folder, m_name.constData()) != 0)
        return lastErrno();
    m_hiddenName.clear();
    return {};
}

int FileReplacement::link(const QByteArray &name) const
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file);
    if (::linkat(AT_FDCWD, self.constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    // Without /proc the descriptor itself is linked, which asks for more rights.
    if (errno == ENOENT)
        return ::linkat(m_file, "", m_folder, name.constData(), AT_EMPTY_PATH);
    return -1;
}

std::error_code writeAll(int descriptor, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::write(descriptor, bytes.data() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return lastErrno();
        done += put;
    }
    return {};
}

std::error_code replaceFileContent(
    const QString &target, QByteArrayView bytes, unsigned permissions, FileReplacement::Flush flush)
{
    FileReplacement file(target, permissions);
    if (file.error())
        return file.error();
    if (const std::error_code error = writeAll(file.descriptor(), bytes))
        return error;
    return file.commit(flush);
}

void removeLeftovers(
    const QString &folder, const std::function<bool(QByteArrayView name)> &savedThere)
{
    DIR *entries = ::opendir(nativeName(folder).constData());
    if (!entries)
        return;
    const int descriptor = ::dirfd(entries);
    const time_t before = ::time(nullptr) - leftoverAge;
    while (const dirent *entry = ::readdir(entries)) {
        if (!isLeftoverName(entry->d_name, savedThere))
            continue;
        struct stat info;
        if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < before)
            ::unlinkat(descriptor, entry->d_name, 0);
    }
    ::closedir(entries);
}

void removeLeftoversBeside(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo saved(file.isSymLink() ? file.canonicalFilePath() : file.absoluteFilePath());
    if (saved.filePath().isEmpty())
        return;
    const QByteArray name = nativeName(saved.fileName());
    removeLeftovers(saved.path(), [&](QByteArrayView base) { return base == name; });
}

} // namespace lumipane
