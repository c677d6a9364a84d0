#include "shared/text/paragraphs.h"

#include <QStringList>

namespace lumipane {

QString unwrappedParagraphs(const QString &text)
{
    QStringList paragraphs = QString(text)
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                 .trimmed()
                                 .split(QStringLiteral("\n\n"));
    for (QString &paragraph : paragraphs)
        paragraph.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace lumipane
