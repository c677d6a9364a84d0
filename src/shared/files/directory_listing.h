#pragma once

#include <QHash>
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
    QString name; // as the program carries names (native_names.h)
    bool isDirectory = false;
    bool isRegularFile = false; // links are followed; pipes, devices and sockets are neither
    bool isHidden = false;
};

// Every entry of a directory but "." and "..", in the order the file system gives them.
// Empty when the directory cannot be read.
QList<DirectoryEntry> readDirectory(const QString &directory);

// While one lives, readDirectory reads each folder once in this thread and gives later callers that
// read: the lists and the picture count of one folder change share one listing. An inner one
// leaves the outer one in charge.
class SharedDirectoryRead
{
public:
    SharedDirectoryRead();
    ~SharedDirectoryRead();
    SharedDirectoryRead(const SharedDirectoryRead &) = delete;
    SharedDirectoryRead &operator=(const SharedDirectoryRead &) = delete;

private:
    friend QList<DirectoryEntry> readDirectory(const QString &directory);
    bool m_inCharge;
    QHash<QString, QList<DirectoryEntry>> m_reads;
};

// The path the program carries for an absolute path that Qt decoded from the file system's
// bytes, as its own file dialog gives them: Qt shows each byte that is not UTF-8 as U+FFFD, so a
// name that is not there as given stands for the one entry of its folder that Qt decodes to it.
// A name with no such entry, or with more than one, stays as given.
QString nameFromDecoded(const QString &path);

// Natural, case-insensitive order of two names: negative, zero or positive.
int naturalCompare(QStringView a, QStringView b);

// Sorts names in natural, case-insensitive order ("img2" before "img10").
void sortNaturally(QStringList &names);

// The index of a name in a list: the exact name first, else the first that differs only by case
// (names on Linux differ by case); -1 when there is neither.
qsizetype indexOfName(const QStringList &names, const QString &name);

// A regular file that is not hidden (dot): one a folder shows among its files.
bool isShownFile(const DirectoryEntry &entry);

// What a folder shows of its files: the regular files, not hidden (dot) ones, that match the
// masks, in natural order. Counting, the thumbnail view and the directory show see the same.
QStringList listMatchingFiles(const QString &directory, const NameMask &mask);

// The masks of the picture kinds a folder's pictures are counted and shown by, in their order.
const QStringList &pictureMasks();
bool matchesPictureMask(const QString &name);

// The files of a folder that match "*.gif", then "*.jpg", "*.jpeg" and "*.bmp", each mask's
// files in natural order.
QStringList listPictureFiles(const QString &directory);

// The number of files listPictureFiles gives.
int countPictures(const QString &directory);

} // namespace lumipane
