#pragma once

#include <optional>

#include <QImage>
#include <QString>

#include "shared/metafile/metafile.h"
#include "shared/pictures/worker_pool.h"

namespace lumipane {

// A picture as the picture view shows it: pixels, or a metafile drawn as vectors at every zoom.
struct ViewedPicture
{
    QImage image;
    std::optional<Metafile> metafile;
};

// Decodes the pictures of the picture view on a worker and waits for them in the event loop, so
// that the windows keep painting and answering during a long decode. A picture asked for later,
// or a cancel, drops the one waited for.
class ViewedPictureLoader
{
public:
    // The picture of path; none when another was asked for, or cancel called, during the wait.
    // Raises the loader's errors, and StalledReadError when the file does not come.
    std::optional<ViewedPicture> load(const QString &path);
    // Drops the picture waited for, if one is.
    void cancel() { ++m_requests; }

    // Decodes path on the calling thread: a GIF, JPEG or bitmap by its extension's decoder
    // whatever its content, a metafile as vectors, any other picture by its extension.
    static ViewedPicture decode(const QString &path);

private:
    // One decode at a time: a later picture asked for drops the earlier one anyway.
    WorkerPool m_workers { 1 };
    quint64 m_requests = 0;
};

} // namespace lumipane
