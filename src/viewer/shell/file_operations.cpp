#include "viewer/shell/file_operations.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/errors/errors.h"
#include "shared/errors/prompts.h"
#include "shared/files/file_names.h"
#include "shared/files/file_replacement.h"
#include "shared/files/native_names.h"
#include "shared/files/regular_file.h"
#include "viewer/settings/options.h"

namespace lumipane {

namespace {

std::error_code lastErrno()
{
    return std::error_code(errno, std::generic_category());
}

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
        if (const std::error_code error = writeAll(to, QByteArrayView(buffer.data(), got)))
            return error;
    }
}

// Writes the whole source into a file beside the target, flushes it to disk and only then gives
// it the target's name, so that neither a failed copy nor a kill leaves a cut target or a
// stray file.
std::error_code writeCopy(const RegularFile &source, const QString &target)
{
    removeLeftovers(QFileInfo(target).path());
    FileReplacement copy(target, source.permissions());
    if (copy.error())
        return copy.error();
    if (const std::error_code error = copyBytes(source.descriptor(), copy.descriptor()))
        return error;
    return copy.commit();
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

namespace {

// The trash of the volume that holds folder, made when missing: the user's own where the folder
// is on the volume of the data folder, else the volume's own trash for this user.
std::optional<QString> trashOfVolume(const QString &folder, const QString &dataHome)
{
    struct stat here, home;
    if (!statPath(folder, here) || !statPath(dataHome, home))
        return std::nullopt;
    QString trash = dataHome + QStringLiteral("/Trash");
    if (here.st_dev != home.st_dev) {
        const QString top = QStorageInfo(folder).rootPath();
        const QString user = QString::number(::geteuid());
        struct stat shared;
        // A shared trash counts only as a sticky folder that is no link, as the standard says.
        if (::lstat(nativeName(top + QStringLiteral("/.Trash")).constData(), &shared) == 0
            && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX) != 0)
            trash = top + QStringLiteral("/.Trash/") + user;
        else
            trash = top + QStringLiteral("/.Trash-") + user;
    }
    for (const QString &inner : { QString(), QStringLiteral("/files"), QStringLiteral("/info") }) {
        if (::mkdir(nativeName(trash + inner).constData(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
    }
    return trash;
}

// Qt's trash goes by the volume of the file a link leads to and then cannot move the link
// there. As file managers do, the link itself goes to the trash of its own volume.
std::optional<QString> moveLinkToTrash(const QString &path, const QString &dataHome)
{
    const QString cannot = QStringLiteral("Cannot move %1 to the trash: %2").arg(displayName(path));
    const QString source = absoluteCleanPath(path);
    const auto [folder, name] = nativeFolderAndName(source);
    const auto trash = trashOfVolume(nameFromNative(folder), dataHome);
    if (!trash)
        return cannot.arg(systemErrorText(lastErrno()));
    const QByteArray info = "[Trash Info]\nPath=" + nativeName(source).toPercentEncoding("/")
        + "\nDeletionDate=" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + "\n";
    for (int copy = 1;; ++copy) {
        const QByteArray trashed = copy == 1 ? name : name + '.' + QByteArray::number(copy);
        const QByteArray files = nativeName(*trash) + "/files/" + trashed;
        const QByteArray infoFile = nativeName(*trash) + "/info/" + trashed + ".trashinfo";
        struct stat taken;
        if (::lstat(files.constData(), &taken) == 0)
            continue;
        // The info file claims the name, as every program that trashes does.
        const int fd = ::open(infoFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return cannot.arg(systemErrorText(lastErrno()));
        std::error_code error = writeAll(fd, info);
        if (::close(fd) != 0 && !error)
            error = lastErrno();
        if (!error && ::rename(nativeName(source).constData(), files.constData()) != 0)
            error = lastErrno();
        if (!error)
            return std::nullopt;
        ::unlink(infoFile.constData());
        return cannot.arg(systemErrorText(error));
    }
}

} // namespace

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
    if (::faccessat(AT_FDCWD, nativeFolderAndName(path).first.constData(), W_OK, AT_EACCESS) != 0)
        return systemErrorText(lastErrno());
    // Qt makes the trash inside the data folder but not the folder itself, which a fresh
    // account may lack; without it Qt moves the file to a "files" folder where it stands.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!QDir().mkpath(dataHome))
        return QStringLiteral("Cannot move %1 to the trash: cannot make %2")
            .arg(displayName(path), dataHome);
    if (S_ISLNK(info.st_mode))
        return moveLinkToTrash(path, dataHome);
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
