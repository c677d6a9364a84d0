// The INI reader and writer behind "shortcuts.cfg", in memory. The input is the file's text, then
// after a NUL byte the fields of one edit, NUL-separated: section, key, value, then captions.
#include <algorithm>
#include <iterator>

#include "fuzz/fuzz_support.h"
#include "viewer/settings/ini_file.h"
#include "viewer/settings/shortcuts_file.h"

using namespace lumipane;
using namespace lumipane::fuzz;

namespace {

QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast(); // the text of a whole file ends in a line end
    return lines;
}

// A name the program could use for a section or key: one that cannot end or open a line,
// a section or a value, and has no blanks at either end.
bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name.trimmed() != name)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('=')
            || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// A value as a reader finds it after writing: whole, with its line breaks dropped.
QString asRead(QString value)
{
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

bool isBlank(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

// Only the edited line changed, or one key line was added, or a new section with its key was
// added at the end.
bool onlyEditChanged(const QList<QByteArray> &before, const QList<QByteArray> &after)
{
    if (after.size() == before.size()) {
        qsizetype differing = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            differing += before[i] != after[i];
        return differing <= 1;
    }
    if (after.size() == before.size() + 1) {
        qsizetype i = 0;
        while (i < before.size() && before[i] == after[i])
            ++i;
        return after.mid(i + 1) == before.mid(i);
    }
    return after.size() == before.size() + 2 && after.first(before.size()) == before;
}

void checkEdit(IniFile file, const QString &section, const QString &key, const QString &value)
{
    const QByteArray before = file.text();
    file.setValue(section, key, value);
    const QString expected = asRead(value);
    FUZZ_CHECK(file.value(section, key, QStringLiteral("<none>")) == expected, value);
    const QByteArray after = file.text();
    const IniFile reread = IniFile::fromText(after);
    FUZZ_CHECK(reread.value(section, key, QStringLiteral("<none>")) == expected,
        QString::fromLocal8Bit(after));
    FUZZ_CHECK(reread.text() == after, QString::fromLocal8Bit(after));
    FUZZ_CHECK(onlyEditChanged(linesOf(before), linesOf(after)), QString::fromLocal8Bit(after));
}

void checkShortcuts(IniFile file, const QStringList &captions)
{
    if (const auto read = readShortcuts(file)) {
        for (const QString &caption : *read)
            FUZZ_CHECK(!isBlank(caption), caption);
    }
    writeShortcuts(file, captions);
    // A caption that could not be read back exactly is left out; reading stops at a blank one.
    QStringList kept;
    std::copy_if(captions.begin(), captions.end(), std::back_inserter(kept), &IniFile::canHold);
    QStringList expected;
    for (const QString &caption : kept) {
        if (isBlank(caption))
            break;
        expected << caption;
    }
    const auto read = readShortcuts(IniFile::fromText(file.text()));
    if (kept.isEmpty())
        FUZZ_CHECK(!read, QString::fromLocal8Bit(file.text()));
    else
        FUZZ_CHECK(read && *read == expected, QString::fromLocal8Bit(file.text()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [text, edit] = splitAtNul(bytesOf(data, size));

    // A file read and written unchanged keeps every byte; only a missing last line end is added.
    const IniFile file = IniFile::fromText(text);
    const QByteArray whole = text.isEmpty() || text.endsWith('\n') ? text : text + '\n';
    FUZZ_CHECK(file.text() == whole, QString::fromLocal8Bit(text));

    QStringList fields;
    for (const QByteArray &field : edit.split('\0'))
        fields << QString::fromUtf8(field);
    while (fields.size() < 3)
        fields << QString();
    const QString &section = fields[0];
    const QString &key = fields[1];
    if (isPlainName(section) && isPlainName(key))
        checkEdit(file, section, key, fields[2]);
    checkShortcuts(file, fields.mid(3));
    return 0;
}
