/*
 * Opens a file by its native name and keeps the descriptor only once its kind is known and
 * blocking reads are restored. A RegularFile thus starts with either a descriptor or an error, and
 * its destructor closes what it still holds. openRegularFile passes the descriptor on to a QFile
 * and turns errors into exceptions.
 */
#include "shared/files/regular_file.h"

#include <cerrno>

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/errors/errors.h"
#include "shared/files/native_names.h"

namespace lumipane {

RegularFile::RegularFile(const QString &path, Links links)
{
    const int descriptor = ::open(nativeName(path).constData(),
        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0));
    if (descriptor < 0) {
        m_error = std::error_code(errno, std::generic_category());
        return;
    }
    struct stat info;
    int flags = 0;
    // fcntl runs only after fstat succeeds, so errno belongs to the call that failed.
    if (::fstat(descriptor, &info) != 0 || (flags = ::fcntl(descriptor, F_GETFL)) < 0)
        m_error = std::error_code(errno, std::generic_category());
    else if (S_ISDIR(info.st_mode))
        m_error = std::make_error_code(std::errc::is_a_directory);
    else if (!S_ISREG(info.st_mode))
        m_error = fileRefusal(FileRefusal::NotRegularFile);
    else if (::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        m_error = std::error_code(errno, std::generic_category());
    if (m_error) {
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    m_permissions = info.st_mode & 07777;
    m_owner = info.st_uid;
}

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

int RegularFile::release()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
}

void openRegularFile(QFile &file, const QString &path)
{
    RegularFile opened(path);
    if (opened.error() == fileRefusal(FileRefusal::NotRegularFile))
        throw FileOpenError(path, QStringLiteral("not a regular file"));
    if (!opened.isOpen()
        || !file.open(opened.descriptor(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw FileOpenError(path);
    // The QFile closes the descriptor from here on; without this it would be closed twice. When
    // its open fails, opened still owns and closes it.
    opened.release();
}

} // namespace lumipane
