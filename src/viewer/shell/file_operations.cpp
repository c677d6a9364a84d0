#include "viewer/shell/file_operations.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/file_names.h"
#include "shared/prompts.h"
#include "viewer/settings/options.h"

namespace lumipane {

namespace {

std::error_code lastErrno() { return std::error_code(errno, std::generic_category()); }

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// Closes a descriptor once; the error of a close that fails is kept.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) { }
    ~Descriptor() { if (m_fd >= 0) ::close(m_fd); }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    std::error_code close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? std::error_code() : lastErrno();
    }

private:
    int m_fd;
};

std::error_code copyBytes(int from, int to)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return lastErrno();
        if (got == 0)
            return {};
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer.data() + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return lastErrno();
            done += put;
        }
    }
}

std::error_code syncDirectoryOf(const QString &path)
{
    Descriptor dir(::open(native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY));
    if (!dir.valid() || ::fsync(dir.get()) != 0)
        return lastErrno();
    return dir.close();
}

// Writes the whole source into a hidden file beside the target, flushes it to disk and only then
// renames it onto the target, so that neither a failed copy nor a crash leaves a cut target.
std::error_code copyViaSibling(const QString &source, const QString &target)
{
    Descriptor in(::open(native(source).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.valid())
        return lastErrno();
    struct stat info;
    if (::fstat(in.get(), &info) != 0)
        return lastErrno();
    if (S_ISDIR(info.st_mode))
        return std::make_error_code(std::errc::is_a_directory);

    const QFileInfo targetInfo(target);
    QByteArray pattern = native(targetInfo.absolutePath() + QLatin1String("/.")
                                + targetInfo.fileName() + QLatin1String(".copy-XXXXXX"));
    Descriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!out.valid())
        return lastErrno();
    std::error_code error = copyBytes(in.get(), out.get());
    if (!error && ::fchmod(out.get(), info.st_mode & 07777) != 0)
        error = lastErrno();
    if (!error && ::fsync(out.get()) != 0)
        error = lastErrno();
    if (const std::error_code closed = out.close(); !error)
        error = closed;
    if (!error && ::rename(pattern.constData(), native(target).constData()) != 0)
        error = lastErrno();
    if (error) {
        ::unlink(pattern.constData());
        return error;
    }
    return syncDirectoryOf(target);
}

bool statOf(const QString &path, struct stat &info)
{
    return ::stat(native(path).constData(), &info) == 0;
}

} // namespace

std::error_code removePictureFile(const QString &path)
{
    if (::unlink(native(path).constData()) != 0)
        return lastErrno();
    return {};
}

bool sameFile(const QString &a, const QString &b)
{
    if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
        return true;
    struct stat first, second;
    return statOf(a, first) && statOf(b, second) && first.st_dev == second.st_dev
            && first.st_ino == second.st_ino;
}

std::error_code copyFileReplacing(const QString &source, const QString &target)
{
    // Checked before anything is opened for writing: a copy onto itself must not cut the file.
    if (QFileInfo::exists(target) && sameFile(source, target))
        return std::make_error_code(std::errc::file_exists);
    return copyViaSibling(source, target);
}

std::error_code moveFileTo(const QString &source, const QString &target)
{
    const QByteArray from = native(source);
    const QByteArray to = native(target);
    struct stat info;
    if (::lstat(to.constData(), &info) == 0)
        return std::make_error_code(std::errc::file_exists);
    if (::rename(from.constData(), to.constData()) == 0)
        return {};
    if (errno != EXDEV)
        return lastErrno();
    if (const std::error_code error = copyViaSibling(source, target))
        return error;
    if (::unlink(from.constData()) != 0) {
        // The source stays; take the copy back so the move leaves things as they were.
        const std::error_code error = lastErrno();
        ::unlink(to.constData());
        return error;
    }
    return {};
}

QString systemErrorText(std::error_code error)
{
    return QString::fromLocal8Bit(error.message()).left(299);
}

PictureFileOperations::PictureFileOperations(Prompts &prompts, const Options &options)
    : m_prompts(prompts)
    , m_options(options)
{
}

bool PictureFileOperations::failed(std::error_code error)
{
    if (!error)
        return false;
    m_lastError = error;
    showLastSystemError();
    return true;
}

void PictureFileOperations::showLastSystemError()
{
    m_prompts.error(systemErrorText(m_lastError));
}

bool PictureFileOperations::deletePictureFile(const QString &source)
{
    if (m_options.confirmDelete()
        && m_prompts.confirm(QStringLiteral("Are you sure you want to delete %1?").arg(source))
                != PromptButton::Yes)
        return false;
    failed(removePictureFile(source));
    return true;
}

namespace {

// The save dialog offers the source's own extension as written: names differ by case here, so
// an upper-cased one would make a new file beside the one the user meant to replace.
std::optional<QString> askTarget(Prompts &prompts, const QString &title, const QString &source)
{
    const QString ext = fileExtension(source);
    const QString mask = ext.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + ext;
    const auto target = prompts.saveFile(FileDialogRequest { title, mask + QLatin1Char('|') + mask, ext, QString() });
    if (!target)
        return std::nullopt;
    return QFileInfo(*target).absoluteFilePath();
}

bool fileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace

bool PictureFileOperations::copyPictureFile(const QString &source, bool ask)
{
    const auto target = askTarget(m_prompts, QStringLiteral("Copy File To...."), source);
    if (!target)
        return false;
    if (fileExists(*target) && ask
        && m_prompts.confirm(QStringLiteral("File already exists. Do you want to overwirte it?"))
                != PromptButton::Yes)
        return false;
    failed(copyFileReplacing(source, *target));
    return true;
}

bool PictureFileOperations::movePictureFile(const QString &source, bool ask)
{
    const auto target = askTarget(m_prompts, QStringLiteral("Move File To...."), source);
    if (!target)
        return false;
    if (sameFile(source, *target)) {
        m_prompts.error(QStringLiteral("The source and the destination files are the same"));
        return false;
    }
    if (fileExists(*target)) {
        if (ask
            && m_prompts.confirm(QStringLiteral("File already exists. Do you want to overwrite it?"))
                    != PromptButton::Yes)
            return false;
        if (failed(removePictureFile(*target)))
            return true;
    }
    failed(moveFileTo(source, *target));
    return true;
}

} // namespace lumipane
