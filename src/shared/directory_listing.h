#pragma once

#include <QString>
#include <QStringList>

namespace lumipane {

// Case-insensitive wildcard match ("*" and "?") of a name against any of ";"-separated masks.
class NameMask
{
public:
    explicit NameMask(const QString &masks = QStringLiteral("*.*"));
    bool matches(const QString &name) const;

private:
    QStringList m_patterns;
};

struct DirectoryEntry
{
    QString name;
    bool isDirectory = false;
    bool isHidden = false;
};

// Every entry of a directory but "." and "..", in the order the file system gives them.
// Empty when the directory cannot be read.
QList<DirectoryEntry> readDirectory(const QString &directory);

// Natural, case-insensitive order of two names: negative, zero or positive.
int naturalCompare(QStringView a, QStringView b);

// Sorts names in natural, case-insensitive order ("img2" before "img10").
void sortNaturally(QStringList &names);

// The visible files of a directory that match the masks, in natural order.
QStringList listMatchingFiles(const QString &directory, const NameMask &mask);

// The masks of the picture kinds a folder's pictures are counted and shown by, in their order.
const QStringList &pictureMasks();

// The names of every entry of a directory, hidden ones included, in natural order.
QStringList listDirectoryNames(const QString &directory);

// The entries of a directory matching "*.gif", "*.jpg", "*.jpeg" and "*.bmp", each mask counted
// on its own, hidden entries and directories included.
int countPictures(const QString &directory);

} // namespace lumipane
