#include "shared/errors.h"

namespace lumipane {

Exception::Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) { }

ConvertError ConvertError::notAnInteger(const QString &text)
{
    return ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

FileOpenError::FileOpenError(const QString &fileName)
    : Exception(QStringLiteral("Cannot open file %1").arg(fileName))
{
}

FileCreateError::FileCreateError(const QString &fileName)
    : Exception(QStringLiteral("Cannot create file %1").arg(fileName))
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
