#pragma once

#include <optional>

#include <QImage>
#include <QString>
#include <QStringList>

#include "shared/metafile/metafile.h"
#include "shared/pictures/decode_ahead.h"

namespace lumipane {

// A picture as the picture view shows it: pixels, or a metafile drawn as vectors at every zoom.
struct ViewedPicture
{
    QImage image;
    std::optional<Metafile> metafile;
};

// Decodes the pictures of the picture view on a worker and waits for them in the event loop, so
// that the windows keep painting and answering during a long decode. A picture asked for later,
// or a cancel, drops the one waited for. The pictures next to the one shown are decoded ahead.
class ViewedPictureLoader
{
public:
    // The picture of path; none when another was asked for, or cancel called, during the wait.
    // Raises the loader's errors, and StalledReadError when the file does not come.
    std::optional<ViewedPicture> load(const QString &path);
    // Drops the picture waited for, if one is.
    void cancel() { ++m_requests; }
    // Decodes the neighbours of the picture shown ahead of time, and forgets any other: at most
    // two pictures are held besides the one shown.
    void prepareAround(const QString &shown, const QStringList &neighbours);
    // Blocks until the pictures under way are ready.
    void waitForDone() { m_pictures.waitForDone(); }

    // Decodes path on the calling thread: a GIF, JPEG or bitmap by its extension's decoder
    // whatever its content, a metafile as vectors, any other picture by its extension.
    static ViewedPicture decode(const QString &path);

private:
    DecodeAhead<ViewedPicture> m_pictures;
    quint64 m_requests = 0;
};

} // namespace lumipane
