#include "shared/errors.h"

namespace lumipane {

Exception::Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) { }

EConvertError EConvertError::notAnInteger(const QString &text)
{
    return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

EFOpenError::EFOpenError(const QString &fileName)
    : Exception(QStringLiteral("Cannot open file %1").arg(fileName))
{
}

EFCreateError::EFCreateError(const QString &fileName)
    : Exception(QStringLiteral("Cannot create file %1").arg(fileName))
{
}

EListError::EListError(int index)
    : Exception(QStringLiteral("List index out of bounds (%1)").arg(index))
{
}

EInvalidGraphic EInvalidGraphic::unknownExtension(const QString &extension)
{
    return EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

} // namespace lumipane
