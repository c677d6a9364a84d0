#pragma once

#include <optional>

#include <QByteArray>
#include <QSize>
#include <QString>

class QIODevice;

#include "shared/pictures/picture_loading.h"

namespace lumipane {

// What a kept thumbnail must still match of its original: the modification time in whole
// seconds and the size in bytes, which the standard keeps, and the nanoseconds of the time.
struct FileStamp
{
    qint64 modified = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
    bool operator==(const FileStamp &) const = default;
};

// The stamp of a file as it is now; none when it cannot be stat'ed.
std::optional<FileStamp> fileStamp(const QString &path);

// The desktop's shared thumbnails (freedesktop Thumbnail Managing Standard): PNG files named by
// the MD5 of the original's file URI, in "normal" (at most 128 pixels) and "large" (256), each
// valid while its Thumb::URI and Thumb::MTime match the original. Whole seconds miss a file
// replaced within the same second or restored with its times kept, so ours also carry the whole
// stamp in a key of their own, X-Lumipane::Stamp; another program's thumbnail, without it, is
// judged by the standard's keys alone. Other programs read and write the same files, so every
// file is written whole or not at all. A thumbnail someone else could have put there would show a
// picture that is not in the file: the cache is used only while the cache home (the folder
// above thumbnailsFolder, $XDG_CACHE_HOME), thumbnailsFolder and its size folder are the user's
// and writable by nobody else, none of the last two a link; so must a thumbnail file be, a
// regular file and not a link.
class ThumbnailCache
{
public:
    // thumbnailsFolder holds "normal" and "large".
    explicit ThumbnailCache(const QString &thumbnailsFolder);
    // $XDG_CACHE_HOME/thumbnails, ~/.cache/thumbnails when it is not set.
    static ThumbnailCache standard();

    // The edge of the smallest thumbnail size that covers box; 0 when box is larger than all.
    static int edgeCovering(const QSize &box);
    // The file URI of an absolute path, percent-encoded from the file system's own bytes.
    static QByteArray fileUri(const QString &path);
    // Where the thumbnail of path of that edge is kept.
    QString thumbnailPath(const QString &path, int edge) const;

    // The kept thumbnail of path of that edge with the original's size, when it is a PNG that
    // matches stamp and tells the original's size; none otherwise.
    std::optional<LoadedPicture> find(const QString &path, const FileStamp &stamp, int edge) const;
    // The same from the content of a kept thumbnail, wherever it was read from.
    static std::optional<LoadedPicture> read(
        QIODevice &file, const QString &path, const FileStamp &stamp, int edge);
    // Keeps picture, which fits within edge, as the thumbnail of path; false when it cannot be
    // written, and then nothing of it is left behind. Missing folders are made for the user alone.
    bool store(
        const QString &path, const FileStamp &stamp, int edge, const LoadedPicture &picture) const;

private:
    QString folderOf(int edge) const;
    // True when the folders of the size of edge may be read and written (warned once if not);
    // leftovers of killed writers in them are removed the first time in a run.
    bool trusted(int edge) const;

    QString m_folder;
};

// The picture of path for a box: a kept thumbnail when one covers the box; otherwise decoded as
// loadPictureFile does (raising its errors, so a bad file fails every time) and kept for the next
// time.
LoadedPicture loadThumbnailPicture(
    const QString &path, const QSize &box, const ThumbnailCache &cache);

} // namespace lumipane
