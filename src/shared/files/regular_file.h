#pragma once

#include <system_error>

#include <QString>

#include <sys/types.h>

class QFile;

namespace lumipane {

// An outside file opened for reading, and only when it is a regular file. It is opened without
// blocking, so a named pipe or a device with a picture's name never makes the program wait; the
// kind is checked on the descriptor itself (no race with a rename), then reads block as usual.
class RegularFile
{
public:
    enum class Links { Follow, Refuse };
    // With Links::Refuse, a symbolic link of that name is not opened (ELOOP).
    explicit RegularFile(const QString &path, Links links = Links::Follow);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }
    // Why it is not open: the system's error, EISDIR for a folder, FileRefusal::NotRegularFile
    // for a named pipe, a device or a socket.
    std::error_code error() const { return m_error; }
    // The file's permission bits.
    unsigned permissions() const { return m_permissions; }
    // The user who owns the file.
    uid_t owner() const { return m_owner; }
    // Gives the descriptor away; the caller closes it.
    int release();

private:
    int m_descriptor = -1;
    std::error_code m_error;
    unsigned m_permissions = 0;
    uid_t m_owner = 0;
};

// Opens an outside file into file for reading. Raises FileOpenError ("Cannot open file %s",
// saying so when it is not a regular file).
void openRegularFile(QFile &file, const QString &path);

} // namespace lumipane
