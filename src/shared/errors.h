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

class EConvertError : public Exception
{
public:
    // "'%s' is not a valid integer value"
    static EConvertError notAnInteger(const QString &text);
    using Exception::Exception;
};

class EFOpenError : public Exception
{
public:
    explicit EFOpenError(const QString &fileName);
};

class EFCreateError : public Exception
{
public:
    explicit EFCreateError(const QString &fileName);
};

class EListError : public Exception
{
public:
    explicit EListError(int index);
};

class EInvalidGraphic : public Exception
{
public:
    // "Unknown picture file extension (.%s)"
    static EInvalidGraphic unknownExtension(const QString &extension);
    using Exception::Exception;
};

class EOwnerMustBeForm : public Exception
{
public:
    using Exception::Exception;
};

class EDuplicateComponent : public Exception
{
public:
    using Exception::Exception;
};

class ECannotTranslate : public Exception
{
public:
    using Exception::Exception;
};

class EPrinter : public Exception
{
public:
    using Exception::Exception;
};

} // namespace lumipane
