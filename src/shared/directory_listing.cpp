#include "shared/directory_listing.h"

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

#include "shared/native_names.h"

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

QList<DirectoryEntry> readDirectory(const QString &directory)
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

int naturalCompare(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            // Compare whole runs of digits by value: leading zeros aside, the longer is larger.
            qsizetype si = i, sj = j;
            while (si < a.size() && a[si] == QLatin1Char('0'))
                ++si;
            while (sj < b.size() && b[sj] == QLatin1Char('0'))
                ++sj;
            qsizetype ei = si, ej = sj;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            for (qsizetype k = 0; k < ei - si; ++k) {
                if (a[si + k] != b[sj + k])
                    return a[si + k] < b[sj + k] ? -1 : 1;
            }
            i = ei;
            j = ej;
            continue;
        }
        const char32_t ca = foldCase(a[i].unicode());
        const char32_t cb = foldCase(b[j].unicode());
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Names equal but for case or leading zeros keep a fixed order.
    return a.compare(b);
}

void sortNaturally(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return naturalCompare(a, b) < 0; });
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

namespace {

bool isShownFile(const DirectoryEntry &entry)
{
    return entry.isRegularFile && !entry.isHidden;
}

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
    for (DirectoryEntry &entry : readDirectory(directory)) {
        if (isShownFile(entry) && mask.matches(entry.name))
            names.append(std::move(entry.name));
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
