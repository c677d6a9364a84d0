#include "shared/files/directory_listing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

#include "shared/files/native_names.h"

namespace lumipane {

namespace {

// Case folding with a fast path for ASCII, which most file names are made of.
inline char32_t foldCase(char16_t c)
{
    if (c < 128)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return QChar::toCaseFolded(char32_t(c));
}

bool wildcardMatch(QStringView pattern, QStringView name)
{
    // Iterative match with one backtrack point: linear for the usual "*.ext" masks.
    qsizetype p = 0, n = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            mark = n;
        } else if (p < pattern.size()
            && (pattern[p] == QLatin1Char('?')
                || foldCase(pattern[p].unicode()) == foldCase(name[n].unicode()))) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

NameMask::NameMask(const QString &masks)
{
    for (const QString &pattern : masks.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "*.*" means every name, with or without a dot, as on the original platform.
        m_patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern.trimmed());
    }
}

bool NameMask::matches(const QString &name) const
{
    return std::any_of(m_patterns.cbegin(), m_patterns.cend(),
        [&](const QString &pattern) { return wildcardMatch(pattern, name); });
}

namespace {

thread_local SharedDirectoryRead *sharedRead = nullptr;

// One key for "/a/b" and "/a/b/".
QString folderKey(const QString &directory)
{
    return directory.size() > 1 && directory.endsWith(QLatin1Char('/')) ? directory.chopped(1)
                                                                        : directory;
}

QList<DirectoryEntry> readDirectoryOnce(const QString &directory);

} // namespace

SharedDirectoryRead::SharedDirectoryRead()
    : m_inCharge(!sharedRead)
{
    if (m_inCharge)
        sharedRead = this;
}

SharedDirectoryRead::~SharedDirectoryRead()
{
    if (m_inCharge)
        sharedRead = nullptr;
}

QList<DirectoryEntry> readDirectory(const QString &directory)
{
    if (!sharedRead)
        return readDirectoryOnce(directory);
    const QString key = folderKey(directory);
    auto found = sharedRead->m_reads.constFind(key);
    if (found == sharedRead->m_reads.cend())
        found = sharedRead->m_reads.insert(key, readDirectoryOnce(directory));
    return *found;
}

namespace {

QList<DirectoryEntry> readDirectoryOnce(const QString &directory)
{
    QList<DirectoryEntry> entries;
    std::unique_ptr<DIR, int (*)(DIR *)> dir(
        ::opendir(nativeName(directory).constData()), ::closedir);
    if (!dir)
        return entries;
    while (const dirent *entry = ::readdir(dir.get())) {
        const char *raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        DirectoryEntry item;
        item.name = nameFromNative(raw);
        item.isHidden = raw[0] == '.';
        if (entry->d_type == DT_DIR) {
            item.isDirectory = true;
        } else if (entry->d_type == DT_REG) {
            item.isRegularFile = true;
        } else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info;
            if (::fstatat(::dirfd(dir.get()), raw, &info, 0) == 0) {
                item.isDirectory = S_ISDIR(info.st_mode);
                item.isRegularFile = S_ISREG(info.st_mode);
            }
        }
        entries.append(std::move(item));
    }
    return entries;
}

} // namespace

QString nameFromDecoded(const QString &path)
{
    struct stat info;
    if (!path.startsWith(QLatin1Char('/')) || !path.contains(QChar::ReplacementCharacter)
        || statPath(path, info))
        return path;
    QString carried;
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        QString next = carried + QLatin1Char('/') + name;
        if (name.contains(QChar::ReplacementCharacter) && !statPath(next, info)) {
            QStringList found;
            for (const DirectoryEntry &entry :
                readDirectory(carried.isEmpty() ? QStringLiteral("/") : carried)) {
                if (QFile::decodeName(nativeName(entry.name)) == name)
                    found << entry.name;
            }
            if (found.size() == 1)
                next = carried + QLatin1Char('/') + found.first();
        }
        carried = next;
    }
    return carried;
}

namespace {

// A name with each UTF-16 unit case-folded: what names are sorted by, made once per name.
std::u32string sortKey(QStringView name)
{
    std::u32string key;
    key.reserve(std::size_t(name.size()));
    for (const QChar c : name)
        key.push_back(foldCase(c.unicode()));
    return key;
}

bool isDigit(char32_t c)
{
    return c >= '0' && c <= '9' ? true : c >= 128 && QChar::isDigit(c);
}

// Natural order of two sort keys: runs of digits by value, the rest unit by unit.
int compareKeys(const std::u32string &a, const std::u32string &b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Leading zeros aside, the longer run is larger.
            std::size_t si = i, sj = j;
            while (si < a.size() && a[si] == '0')
                ++si;
            while (sj < b.size() && b[sj] == '0')
                ++sj;
            std::size_t ei = si, ej = sj;
            while (ei < a.size() && isDigit(a[ei]))
                ++ei;
            while (ej < b.size() && isDigit(b[ej]))
                ++ej;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            if (const int c = a.compare(si, ei - si, b, sj, ej - sj); c != 0)
                return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    return 0;
}

} // namespace

int naturalCompare(QStringView a, QStringView b)
{
    if (const int order = compareKeys(sortKey(a), sortKey(b)); order != 0)
        return order;
    // Names equal but for case or leading zeros keep a fixed order.
    return a.compare(b);
}

void sortNaturally(QStringList &names)
{
    struct Keyed
    {
        std::u32string key;
        QString name;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(names.size()));
    for (QString &name : names)
        keyed.push_back({ sortKey(name), std::move(name) });
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        const int order = compareKeys(a.key, b.key);
        return order != 0 ? order < 0 : a.name.compare(b.name) < 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        names[qsizetype(i)] = std::move(keyed[i].name);
}

qsizetype indexOfName(const QStringList &names, const QString &name)
{
    if (const qsizetype exact = names.indexOf(name); exact >= 0)
        return exact;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool isShownFile(const DirectoryEntry &entry)
{
    return entry.isRegularFile && !entry.isHidden;
}

namespace {

const QList<NameMask> &pictureMaskMatchers()
{
    static const QList<NameMask> masks = [] {
        QList<NameMask> list;
        for (const QString &mask : pictureMasks())
            list << NameMask(mask);
        return list;
    }();
    return masks;
}

} // namespace

QStringList listMatchingFiles(const QString &directory, const NameMask &mask)
{
    QStringList names;
    // Read only: the listing may be shared.
    for (const DirectoryEntry &entry : readDirectory(directory)) {
        if (isShownFile(entry) && mask.matches(entry.name))
            names.append(entry.name);
    }
    sortNaturally(names);
    return names;
}

const QStringList &pictureMasks()
{
    static const QStringList masks = { QStringLiteral("*.gif"), QStringLiteral("*.jpg"),
        QStringLiteral("*.jpeg"), QStringLiteral("*.bmp") };
    return masks;
}

bool matchesPictureMask(const QString &name)
{
    for (const NameMask &mask : pictureMaskMatchers()) {
        if (mask.matches(name))
            return true;
    }
    return false;
}

QStringList listPictureFiles(const QString &directory)
{
    const QStringList shown = listMatchingFiles(directory, NameMask());
    QStringList names;
    for (const NameMask &mask : pictureMaskMatchers()) {
        for (const QString &name : shown) {
            if (mask.matches(name))
                names.append(name);
        }
    }
    return names;
}

int countPictures(const QString &directory)
{
    // Counted without sorting: a folder of thousands of photographs is counted on every change.
    int count = 0;
    for (const DirectoryEntry &entry : readDirectory(directory)) {
        if (!isShownFile(entry))
            continue;
        for (const NameMask &mask : pictureMaskMatchers())
            count += mask.matches(entry.name) ? 1 : 0;
    }
    return count;
}

} // namespace lumipane
