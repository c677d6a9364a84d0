#include "shared/directory_listing.h"

#include <algorithm>
#include <memory>

#include <QCollator>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>

namespace lumipane {

namespace {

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
                       || QChar::toCaseFolded(pattern[p].unicode())
                               == QChar::toCaseFolded(name[n].unicode()))) {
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

QList<DirectoryEntry> ReadDirectory(const QString &directory)
{
    QList<DirectoryEntry> entries;
    const QByteArray path = QFile::encodeName(directory);
    std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(path.constData()), ::closedir);
    if (!dir)
        return entries;
    while (const dirent *entry = ::readdir(dir.get())) {
        const char *raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        DirectoryEntry item;
        item.name = QFile::decodeName(raw);
        item.isHidden = raw[0] == '.';
        if (entry->d_type == DT_DIR) {
            item.isDirectory = true;
        } else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info;
            item.isDirectory = ::fstatat(::dirfd(dir.get()), raw, &info, 0) == 0 && S_ISDIR(info.st_mode);
        }
        entries.append(std::move(item));
    }
    return entries;
}

void SortNaturally(QStringList &names)
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(collator.sortKey(names[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto &a, const auto &b) {
        const int order = a.first.compare(b.first);
        // Names equal but for case keep a fixed order.
        return order != 0 ? order < 0 : names[a.second] < names[b.second];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto &key : keys)
        sorted.append(std::move(names[key.second]));
    names = std::move(sorted);
}

QStringList ListMatchingFiles(const QString &directory, const NameMask &mask)
{
    QStringList names;
    for (DirectoryEntry &entry : ReadDirectory(directory)) {
        if (!entry.isDirectory && !entry.isHidden && mask.matches(entry.name))
            names.append(std::move(entry.name));
    }
    SortNaturally(names);
    return names;
}

int CountPictures(const QString &directory)
{
    static const NameMask masks[] = { NameMask(QStringLiteral("*.gif")), NameMask(QStringLiteral("*.jpg")),
                                      NameMask(QStringLiteral("*.jpeg")), NameMask(QStringLiteral("*.bmp")) };
    int count = 0;
    for (const DirectoryEntry &entry : ReadDirectory(directory)) {
        for (const NameMask &mask : masks)
            count += mask.matches(entry.name) ? 1 : 0;
    }
    return count;
}

} // namespace lumipane
