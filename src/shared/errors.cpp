#include "shared/errors.h"

#include "shared/native_names.h"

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

} // namespace

std::error_code fileRefusal(FileRefusal refusal)
{
    static const FileRefusalCategory category;
    return std::error_code(int(refusal), category);
}

Exception::Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) { }

ConvertError ConvertError::notAnInteger(const QString &text)
{
    return ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

FileOpenError::FileOpenError(const QString &fileName, const QString &reason)
    : Exception(QStringLiteral("Cannot open file %1").arg(displayName(fileName))
        + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason))
{
}

FileCreateError::FileCreateError(const QString &fileName)
    : Exception(QStringLiteral("Cannot create file %1").arg(displayName(fileName)))
{
}

ListIndexError::ListIndexError(int index)
    : Exception(QStringLiteral("List index out of bounds (%1)").arg(index))
{
}

InvalidPictureError InvalidPictureError::unknownExtension(const QString &extension)
{
    return InvalidPictureError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

} // namespace lumipane
