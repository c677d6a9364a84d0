#include "viewer/settings/shortcuts_file.h"

#include <algorithm>
#include <iterator>

#include "shared/text/integer_text.h"
#include "viewer/settings/ini_file.h"

namespace lumipane {

namespace {

const QString section = QStringLiteral("SHORTCUTS");
const QString countKey = QStringLiteral("COUNT");

QString shortcutKey(qint64 number)
{
    return QStringLiteral("SHORTCUT") + QString::number(number);
}

// Blank when nothing but spaces and control characters.
bool isBlank(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

} // namespace

std::optional<QStringList> readShortcuts(const QString &path)
{
    return readShortcuts(IniFile(path));
}

std::optional<QStringList> readShortcuts(const IniFile &file)
{
    const std::int32_t count
        = tryParseInteger(file.value(section, countKey, QStringLiteral("0"))).value_or(0);
    if (count == 0)
        return std::nullopt;
    QStringList captions;
    for (qint64 number = 1; number <= count; ++number) {
        const QString caption = file.value(section, shortcutKey(number), QString());
        if (isBlank(caption))
            break;
        captions << caption;
    }
    return captions;
}

void writeShortcuts(const QString &path, const QStringList &captions)
{
    IniFile file(path);
    writeShortcuts(file, captions);
    file.save();
}

void writeShortcuts(IniFile &file, const QStringList &captions)
{
    QStringList kept;
    std::copy_if(captions.begin(), captions.end(), std::back_inserter(kept), &IniFile::canHold);
    file.setValue(section, countKey, QString::number(kept.size()));
    for (qsizetype i = 0; i < kept.size(); ++i)
        file.setValue(section, shortcutKey(i + 1), kept.at(i));
}

QString removeAccessMarks(const QString &caption)
{
    QString directory;
    directory.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (++i == caption.size())
                break;
        }
        directory += caption.at(i);
    }
    return directory;
}

QString escapeAccessMarks(const QString &directory)
{
    QString caption = directory;
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace lumipane
