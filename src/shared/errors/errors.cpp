#include "shared/errors/errors.h"

#include "shared/files/native_names.h"

namespace lumipane {

namespace {

class FileRefusalCategory : public std::error_category
{
public:
    const char *name() const noexcept override { return "lumipane file refusal"; }
    std::string message(int value) const override
    {
        switch (FileRefusal(value)) {
        case FileRefusal::NotRegularFile:
            return "Not a regular file";
        case FileRefusal::SameFile:
            return "The source and the destination files are the same";
        }
        return "Refused";
    }
};

// A file's message, with the reason after it when there is one.
QString fileMessage(const QString &pattern, const QString &fileName, const QString &reason)
{
    return pattern.arg(displayName(fileName))
        + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

} // namespace

std::error_code fileRefusal(FileRefusal refusal)
{
    static const FileRefusalCategory category;
    return std::error_code(int(refusal), category);
}

Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{ }

ConvertError ConvertError::notAnInteger(const QString &text)
{
    return ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

FileOpenError::FileOpenError(const QString &fileName, const QString &reason)
    : Exception(fileMessage(QStringLiteral("Cannot open file %1"), fileName, reason))
{ }

FileCreateError::FileCreateError(const QString &fileName, const QString &reason)
    : Exception(fileMessage(QStringLiteral("Cannot create file %1"), fileName, reason))
{ }

ListIndexError::ListIndexError(int index)
    : Exception(QStringLiteral("List index out of bounds (%1)").arg(index))
{ }

InvalidPictureError InvalidPictureError::unknownExtension(const QString &extension)
{
    return InvalidPictureError(
        QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

} // namespace lumipane
