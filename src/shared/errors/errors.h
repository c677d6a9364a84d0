#pragma once

#include <exception>
#include <system_error>

#include <QString>

namespace lumipane {

// Refusals of the file operations that are not the system's, shown like the system's errors.
enum class FileRefusal {
    NotRegularFile = 1, // "Not a regular file": a named pipe, a device or a socket
    SameFile, // "The source and the destination files are the same"
};
std::error_code fileRefusal(FileRefusal refusal);

// An error raised by an operation; its message is what the error box shows.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

class ConvertError : public Exception
{
public:
    // "'%s' is not a valid integer value"
    static ConvertError notAnInteger(const QString &text);
    using Exception::Exception;
};

// A file name in these messages is shown as displayName() gives it.
class FileOpenError : public Exception
{
public:
    // "Cannot open file %s", or "Cannot open file %s: reason".
    explicit FileOpenError(const QString &fileName, const QString &reason = QString());
};

class FileCreateError : public Exception
{
public:
    // "Cannot create file %s", or "Cannot create file %s: reason".
    explicit FileCreateError(const QString &fileName, const QString &reason = QString());
};

class ListIndexError : public Exception
{
public:
    explicit ListIndexError(int index);
};

class InvalidPictureError : public Exception
{
public:
    // "Unknown picture file extension (.%s)"
    static InvalidPictureError unknownExtension(const QString &extension);
    using Exception::Exception;
};

class OwnerNotWindowError : public Exception
{
public:
    using Exception::Exception;
};

class DuplicateFormRegionError : public Exception
{
public:
    using Exception::Exception;
};

class RegionTextError : public Exception
{
public:
    using Exception::Exception;
};

class PrinterError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace lumipane
