#include "viewer/settings/ini_file.h"

#include <QFile>
#include <QSaveFile>

#include "shared/files/file_replacement.h"

namespace lumipane {

namespace {

QString folded(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

bool isQuoted(const QString &text)
{
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

// The value part of a key line: blanks around it dropped, one pair of enclosing quotes removed.
QString valueOf(const QString &line)
{
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (isQuoted(value))
        value = value.mid(1, value.size() - 2);
    return value;
}

// A value as written: line breaks would end the line and let a value forge keys or sections,
// so they are dropped; quotes keep blanks at either end and quotes of the value's own.
QString encodedValue(QString value)
{
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    if (value.trimmed().size() != value.size() || isQuoted(value))
        value = QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    m_sections.append(Section {});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    parse(file.readAll());
}

IniFile::IniFile()
{
    m_sections.append(Section {});
}

IniFile IniFile::fromText(const QByteArray &content)
{
    IniFile file;
    file.parse(content);
    return file;
}

void IniFile::parse(const QByteArray &content)
{
    QList<QByteArray> lines = content.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    m_crlf = !lines.isEmpty() && lines.first().endsWith('\r');
    for (const QByteArray &raw : std::as_const(lines)) {
        const QString text = QString::fromLocal8Bit(raw).trimmed();
        if (text.startsWith(QLatin1Char('['))) {
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            const QString name = text.mid(1, close < 0 ? -1 : close - 1);
            m_sectionsByName[folded(name)].append(m_sections.size());
            m_sections.append(Section { raw, {}, {} });
        } else {
            addLine(m_sections.last(), raw);
        }
    }
}

void IniFile::addLine(Section &section, const QByteArray &raw)
{
    const QString text = QString::fromLocal8Bit(raw);
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const QString key = equals < 0 ? QString() : folded(text.left(equals));
    if (!key.isEmpty() && !section.keys.contains(key))
        section.keys.insert(key, section.entries.size());
    section.entries.append(Entry { raw, key });
}

std::optional<std::pair<qsizetype, qsizetype>> IniFile::find(
    const QString &section, const QString &key) const
{
    const QString keyName = folded(key);
    for (const qsizetype index : m_sectionsByName.value(folded(section))) {
        const auto found = m_sections.at(index).keys.constFind(keyName);
        if (found != m_sections.at(index).keys.cend())
            return std::pair { index, *found };
    }
    return std::nullopt;
}

bool IniFile::canHold(const QString &value)
{
    return !value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n'));
}

QString IniFile::value(
    const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto found = find(section, key);
    if (!found)
        return defaultValue;
    const Entry &entry = m_sections.at(found->first).entries.at(found->second);
    return valueOf(QString::fromLocal8Bit(entry.raw));
}

QByteArray IniFile::newLine(const QString &text) const
{
    QByteArray raw = text.toLocal8Bit();
    if (m_crlf)
        raw += '\r';
    return raw;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray line = newLine(key + QLatin1Char('=') + encodedValue(value));
    if (const auto found = find(section, key)) {
        m_sections[found->first].entries[found->second].raw = line;
        return;
    }
    const QList<qsizetype> sections = m_sectionsByName.value(folded(section));
    if (sections.isEmpty()) {
        m_sectionsByName[folded(section)].append(m_sections.size());
        m_sections.append(
            Section { newLine(QLatin1Char('[') + section + QLatin1Char(']')), {}, {} });
    }
    Section &target = m_sections[sections.isEmpty() ? m_sections.size() - 1 : sections.first()];
    // New keys go after the section's last non-blank line; blank lines carry no keys, so the
    // indices of the section's keys stay valid.
    qsizetype at = target.entries.size();
    while (at > 0 && target.entries.at(at - 1).raw.trimmed().isEmpty())
        --at;
    target.keys.insert(folded(key), at);
    target.entries.insert(at, Entry { line, folded(key) });
}

QByteArray IniFile::text() const
{
    QByteArray content;
    for (const Section &section : m_sections) {
        if (!section.header.isEmpty())
            content += section.header + '\n';
        for (const Entry &entry : section.entries)
            content += entry.raw + '\n';
    }
    return content;
}

bool IniFile::save() const
{
    const QByteArray content = text();
    removeLeftoversBeside(m_path);
    QSaveFile file(m_path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size()
        && file.commit();
}

} // namespace lumipane
