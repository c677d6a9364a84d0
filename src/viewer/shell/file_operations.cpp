#include "viewer/shell/file_operations.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/errors/errors.h"
#include "shared/errors/prompts.h"
#include "shared/files/file_names.h"
#include "shared/files/native_names.h"
#include "shared/files/regular_file.h"
#include "viewer/settings/options.h"

namespace lumipane {

namespace {

std::error_code lastErrno()
{
    return std::error_code(errno, std::generic_category());
}

// Closes a descriptor once; the error of a close that fails is kept.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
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

// A short hidden name for the moment a file needs one; far within any name limit.
QByteArray temporaryName()
{
    return ".lumipane-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// The file a copy is written to before it takes the target's name: an unnamed file (O_TMPFILE)
// where the file system has them, so that a kill leaves nothing; else a short hidden name that
// is removed when the copy does not take its place.
class CopyInProgress
{
public:
    CopyInProgress(int folder, unsigned permissions)
        : m_folder(folder)
    {
        m_file.reset(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions));
        if (m_file.valid())
            return;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            m_error = lastErrno();
            return;
        }
        do {
            m_name = temporaryName();
            m_file.reset(::openat(
                folder, m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));
        } while (!m_file.valid() && errno == EEXIST);
        if (!m_file.valid()) {
            m_error = lastErrno();
            m_name.clear();
        }
    }
    ~CopyInProgress()
    {
        if (!m_name.isEmpty())
            ::unlinkat(m_folder, m_name.constData(), 0);
    }
    CopyInProgress(const CopyInProgress &) = delete;
    CopyInProgress &operator=(const CopyInProgress &) = delete;

    std::error_code error() const { return m_error; }
    int descriptor() const { return m_file.get(); }
    std::error_code close() { return m_file.close(); }

    // Gives the complete file the name, replacing a file of that name in one step.
    std::error_code putInPlace(const QByteArray &name)
    {
        if (m_name.isEmpty()) {
            if (link(name) == 0)
                return {};
            if (errno != EEXIST)
                return lastErrno();
            // rename() replaces in one step where link() will not: the file needs a name first.
            m_name = temporaryName();
            if (link(m_name) != 0) {
                const std::error_code error = lastErrno();
                m_name.clear();
                return error;
            }
        }
        if (::renameat(m_folder, m_name.constData(), m_folder, name.constData()) != 0)
            return lastErrno();
        m_name.clear();
        return {};
    }

private:
    int link(const QByteArray &name) const
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.get());
        if (::linkat(AT_FDCWD, self.constData(), m_folder, name.constData(), AT_SYMLINK_FOLLOW)
            == 0)
            return 0;
        // Without /proc the descriptor itself is linked, which asks for more rights.
        if (errno == ENOENT)
            return ::linkat(m_file.get(), "", m_folder, name.constData(), AT_EMPTY_PATH);
        return -1;
    }

    int m_folder;
    Descriptor m_file;
    QByteArray m_name;
    std::error_code m_error;
};

// The folder of a path and the file name in it, as native bytes.
std::pair<QByteArray, QByteArray> splitPath(const QString &path)
{
    const QByteArray full = nativeName(absoluteCleanPath(path));
    const qsizetype slash = full.lastIndexOf('/');
    return { slash == 0 ? QByteArray("/") : full.left(slash), full.mid(slash + 1) };
}

// Writes the whole source into a file beside the target, flushes it to disk and only then gives
// it the target's name, so that neither a failed copy nor a kill leaves a cut target or a
// stray file.
std::error_code writeCopy(const RegularFile &source, const QString &target)
{
    const auto [folderName, name] = splitPath(target);
    const Descriptor folder(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return lastErrno();
    CopyInProgress copy(folder.get(), source.permissions());
    if (copy.error())
        return copy.error();
    std::error_code error = copyBytes(source.descriptor(), copy.descriptor());
    // The source's permissions as they are, whatever the process's file mode mask.
    if (!error && ::fchmod(copy.descriptor(), source.permissions()) != 0)
        error = lastErrno();
    if (!error && ::fsync(copy.descriptor()) != 0)
        error = lastErrno();
    if (!error)
        error = copy.putInPlace(name);
    if (const std::error_code closed = copy.close(); !error)
        error = closed;
    if (!error && ::fsync(folder.get()) != 0)
        error = lastErrno();
    return error;
}

bool fileExists(const QString &path)
{
    struct stat info;
    return statPath(path, info) && !S_ISDIR(info.st_mode);
}

} // namespace

std::error_code removePictureFile(const QString &path)
{
    if (::unlink(nativeName(path).constData()) != 0)
        return lastErrno();
    return {};
}

std::optional<QString> movePictureToTrash(const QString &path)
{
    // Qt's file classes know names only as UTF-8; a name that is not would reach another file.
    if (QFile::encodeName(path) != nativeName(path))
        return QStringLiteral("Cannot move %1 to the trash: its name is not UTF-8 text.")
            .arg(displayName(path));
    // A file that is gone, or a folder in its path that is not one, reads as deleting says it.
    struct stat info;
    if (::lstat(nativeName(path).constData(), &info) != 0)
        return systemErrorText(lastErrno());
    // So does a file its folder will not let go (a read-only volume): Qt would try the trash
    // of the home folder instead and say only that it is on another volume.
    if (::faccessat(AT_FDCWD, splitPath(path).first.constData(), W_OK, AT_EACCESS) != 0)
        return systemErrorText(lastErrno());
    // Qt makes the trash inside the data folder but not the folder itself, which a fresh
    // account may lack; without it Qt moves the file to a "files" folder where it stands.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!QDir().mkpath(dataHome))
        return QStringLiteral("Cannot move %1 to the trash: cannot make %2")
            .arg(displayName(path), dataHome);
    QFile file(path);
    if (!file.moveToTrash())
        return QStringLiteral("Cannot move %1 to the trash: %2")
            .arg(displayName(path), file.errorString());
    if (QDir::isRelativePath(file.fileName())) {
        // Not a trash at all: put the file back where it was.
        ::rename(QFile::encodeName(file.fileName()).constData(), nativeName(path).constData());
        return QStringLiteral("Cannot move %1 to the trash: there is no trash folder")
            .arg(displayName(path));
    }
    return std::nullopt;
}

bool sameFile(const QString &a, const QString &b)
{
    if (absoluteCleanPath(a) == absoluteCleanPath(b))
        return true;
    struct stat first, second;
    return statPath(a, first) && statPath(b, second) && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

namespace {

// Why the opened source of a copy or a move is refused: it could not be opened as a regular
// file, or it is the target itself (checked before anything is written, which would cut it).
std::error_code sourceRefusal(const RegularFile &in, const QString &source, const QString &target)
{
    if (!in.isOpen())
        return in.error();
    return sameFile(source, target) ? fileRefusal(FileRefusal::SameFile) : std::error_code();
}

} // namespace

std::error_code copyFileReplacing(const QString &source, const QString &target)
{
    const RegularFile in(source);
    if (const std::error_code refused = sourceRefusal(in, source, target))
        return refused;
    return writeCopy(in, target);
}

std::error_code moveFileReplacing(const QString &source, const QString &target)
{
    const RegularFile in(source);
    if (const std::error_code refused = sourceRefusal(in, source, target))
        return refused;
    const QByteArray from = nativeName(source);
    if (::rename(from.constData(), nativeName(target).constData()) == 0)
        return {};
    if (errno != EXDEV)
        return lastErrno();
    const bool replacing = fileExists(target);
    if (const std::error_code error = writeCopy(in, target))
        return error;
    if (::unlink(from.constData()) != 0) {
        // The source stays. A copy that replaced nothing is taken back; one that replaced a
        // file stays, as the source's content is whole in both places.
        const std::error_code error = lastErrno();
        if (!replacing)
            ::unlink(nativeName(target).constData());
        return error;
    }
    return {};
}

QString systemErrorText(std::error_code error)
{
    return QString::fromLocal8Bit(error.message()).left(299);
}

PictureFileOperations::PictureFileOperations(
    Prompts &prompts, const Options &options, QString &lastTargetFolder)
    : m_prompts(prompts)
    , m_options(options)
    , m_lastTargetFolder(lastTargetFolder)
{ }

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
        && m_prompts.confirm(
               QStringLiteral("Are you sure you want to delete %1?").arg(displayName(source)),
               false, PromptButton::No)
            != PromptButton::Yes)
        return false;
    if (m_options.deleteToTrash()) {
        if (const auto refusal = movePictureToTrash(source))
            m_prompts.error(*refusal);
    } else {
        failed(removePictureFile(source));
    }
    return true;
}

namespace {

// The save dialog offers the source's own extension as written: names differ by case here, so
// an upper-cased one would make a new file beside the one the user meant to replace.
std::optional<QString> askTarget(
    Prompts &prompts, const QString &title, const QString &source, QString &lastTargetFolder)
{
    const QString ext = fileExtension(source);
    const QString mask = ext.isEmpty() ? QStringLiteral("*") : QStringLiteral("*.") + ext;
    const QFileInfo file(source);
    const QString folder = lastTargetFolder.isEmpty() ? file.absolutePath() : lastTargetFolder;
    const auto target = prompts.saveFile(FileDialogRequest { title, mask + QLatin1Char('|') + mask,
        ext, withTrailingSeparator(folder) + file.fileName() });
    if (!target)
        return std::nullopt;
    const QString chosen = absoluteCleanPath(*target);
    lastTargetFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

} // namespace

bool PictureFileOperations::copyPictureFile(const QString &source, bool ask)
{
    const auto target
        = askTarget(m_prompts, QStringLiteral("Copy File To...."), source, m_lastTargetFolder);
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
    const auto target
        = askTarget(m_prompts, QStringLiteral("Move File To...."), source, m_lastTargetFolder);
    if (!target)
        return false;
    if (sameFile(source, *target)) {
        failed(fileRefusal(FileRefusal::SameFile));
        return false;
    }
    if (fileExists(*target) && ask
        && m_prompts.confirm(QStringLiteral("File already exists. Do you want to overwrite it?"))
            != PromptButton::Yes)
        return false;
    // The old target is replaced only once the new content is complete: nothing is deleted first.
    failed(moveFileReplacing(source, *target));
    return true;
}

} // namespace lumipane
