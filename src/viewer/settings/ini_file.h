#pragma once

#include <optional>
#include <utility>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace lumipane {

// An INI file held in memory. Section and key names match without regard to case; lines that
// are not changed are written back byte for byte, so other sections and keys stay as they were.
class IniFile
{
public:
    // A missing or unreadable file reads as an empty one.
    explicit IniFile(const QString &path);
    // The same reading of a text already in memory; such a file has no path to save to.
    static IniFile fromText(const QByteArray &content);

    // True when the value reads back exactly as written: a line would end at a line break.
    static bool canHold(const QString &value);

    // The whole value of the first such key; the default when the section or the key is absent.
    QString value(const QString &section, const QString &key, const QString &defaultValue) const;
    // Replaces the first such key, or adds it at the end of the section (made when missing). The
    // line breaks of a value that the file cannot hold are dropped.
    void setValue(const QString &section, const QString &key, const QString &value);
    // The text save() writes.
    QByteArray text() const;
    // Replaces the file atomically; false when it cannot be written.
    bool save() const;

private:
    struct Entry
    {
        QByteArray raw; // the line without its '\n'
        QString key; // case-folded key name, empty for lines that hold no key
    };
    struct Section
    {
        QByteArray header; // empty for the lines before the first section
        QList<Entry> entries;
        QHash<QString, qsizetype> keys; // first occurrence of each key
    };

    IniFile(); // only the lead section, which holds the lines before the first header
    void parse(const QByteArray &content);
    // Section and entry index of the first such key, or nothing.
    std::optional<std::pair<qsizetype, qsizetype>> find(
        const QString &section, const QString &key) const;
    void addLine(Section &section, const QByteArray &raw);
    QByteArray newLine(const QString &text) const;

    QString m_path;
    QList<Section> m_sections;
    QHash<QString, QList<qsizetype>> m_sectionsByName; // every section of a name, in file order
    bool m_crlf = false;
};

} // namespace lumipane
