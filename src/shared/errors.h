#pragma once

#include <exception>

#include <QString>

namespace lumipane {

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

class FileOpenError : public Exception
{
public:
    explicit FileOpenError(const QString &fileName);
};

class FileCreateError : public Exception
{
public:
    explicit FileCreateError(const QString &fileName);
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
