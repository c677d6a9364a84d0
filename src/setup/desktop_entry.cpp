#include "setup/desktop_entry.h"

#include <QXmlStreamWriter>

namespace setup {

namespace {

bool isReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

// The first lines of a desktop entry file of a type.
QString entryStart(const QString &type, const QString &name)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=%1\n"
                          "Version=1.4\n"
                          "Name=%2\n")
        .arg(type, escapeEntryValue(name));
}

} // namespace

QString quoteExecArgument(const QString &argument)
{
    QString quoted;
    const bool needsQuotes
        = argument.isEmpty() || std::any_of(argument.begin(), argument.end(), isReserved);
    for (const QChar c : argument) {
        if (needsQuotes
            && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\')))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%'))
            quoted += c;
    }
    return needsQuotes ? QLatin1Char('"') + quoted + QLatin1Char('"') : quoted;
}

QString escapeEntryValue(const QString &value)
{
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\'))
            escaped += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QLatin1String("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            escaped += QLatin1String("\\s");
        else
            escaped += c;
    }
    return escaped;
}

OpenedFiles openedFilesOf(const QByteArray &entryText)
{
    OpenedFiles opens;
    bool inMainGroup = false;
    for (const QByteArray &rawLine : entryText.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (!inMainGroup)
            continue;
        else if (line.startsWith(QLatin1String("Exec=")))
            opens.arguments = line.mid(5).section(QLatin1Char(' '), 1).trimmed();
        else if (line.startsWith(QLatin1String("MimeType=")))
            opens.mimeTypes = line.mid(9);
    }
    return opens;
}

QByteArray desktopEntryText(const DesktopEntry &entry)
{
    QString text = entryStart(QStringLiteral("Application"), entry.name);
    // GLib looks for the program before it reads "%%" as "%", so it would never find one whose
    // path holds a "%"; env, which every PATH holds, starts such a program instead.
    QString command = entry.program.contains(QLatin1Char('%'))
        ? QStringLiteral("env ") + quoteExecArgument(entry.program)
        : quoteExecArgument(entry.program);
    if (!entry.opens.arguments.isEmpty())
        command += QLatin1Char(' ') + entry.opens.arguments;
    text += QStringLiteral("Exec=%1\n").arg(escapeEntryValue(command));
    if (!entry.workingFolder.isEmpty())
        text += QStringLiteral("Path=%1\n").arg(escapeEntryValue(entry.workingFolder));
    text += QStringLiteral("Icon=%1\n").arg(escapeEntryValue(entry.icon));
    text += QStringLiteral("Terminal=false\n");
    if (!entry.opens.mimeTypes.isEmpty())
        text += QStringLiteral("MimeType=%1\n").arg(entry.opens.mimeTypes);
    return text.toUtf8();
}

QByteArray directoryEntryText(const QString &name, const QString &icon)
{
    return (entryStart(QStringLiteral("Directory"), name)
        + QStringLiteral("Icon=%1\n").arg(escapeEntryValue(icon)))
        .toUtf8();
}

QByteArray mergedMenuText(
    const QString &group, const QString &directoryFile, const QString &entryId)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(
        QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       "    \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("Menu"));
    xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("Applications"));
    xml.writeStartElement(QStringLiteral("Menu"));
    xml.writeTextElement(QStringLiteral("Name"), group);
    xml.writeTextElement(QStringLiteral("Directory"), directoryFile);
    xml.writeStartElement(QStringLiteral("Include"));
    xml.writeTextElement(QStringLiteral("Filename"), entryId);
    xml.writeEndDocument();
    return text;
}

} // namespace setup
