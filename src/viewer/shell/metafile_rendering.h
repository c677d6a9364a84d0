#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QFutureWatcher>
#include <QImage>
#include <QSize>
#include <QThreadPool>

#include "shared/metafile/metafile.h"

namespace lumipane {

class Prompts;

// The most pixels one drawing of a metafile holds (64 MB); a larger zoom shows it stretched.
inline constexpr qint64 metafileDrawingPixelLimit = qint64(4096) * 4096;

// A metafile drawn on a worker at the size it is shown, so that a repaint only copies pixels:
// its records are played again only when the size or the metafile changes, and a drawing that a
// newer one supersedes is stopped between records.
class MetafileRendering
{
public:
    // ready runs on this thread when a drawing asked for is done.
    MetafileRendering(Prompts &prompts, std::function<void()> ready);
    ~MetafileRendering();
    MetafileRendering(const MetafileRendering &) = delete;
    MetafileRendering &operator=(const MetafileRendering &) = delete;

    void setMetafile(std::shared_ptr<const Metafile> metafile);
    // The metafile drawn at size (device pixels, within the pixel limit). When that drawing is not
    // done yet, starts it and gives the last one of this metafile at another size, or a null image.
    QImage drawing(const QSize &size);
    // Drawings started since this was made.
    int replays() const { return m_replays; }

private:
    struct Job
    {
        std::shared_ptr<const Metafile> metafile;
        QSize size;
        std::shared_ptr<std::atomic_bool> stop;
    };
    void start(const QSize &size);
    void finished();

    std::function<void()> m_ready;
    std::shared_ptr<const Metafile> m_metafile;
    QImage m_drawing;
    QSize m_drawingSize; // the size asked for, before the pixel limit
    QSize m_wanted;
    Job m_running;
    QThreadPool m_pool;
    QFutureWatcher<QImage> m_watcher;
    int m_replays = 0;
};

} // namespace lumipane
