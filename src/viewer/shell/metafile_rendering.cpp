#include "viewer/shell/metafile_rendering.h"

#include <cmath>

#include <QtConcurrent>

#include "shared/errors/report_errors.h"

namespace lumipane {

namespace {

// The size drawn for a shown size: the same, or as large as the pixel limit allows.
QSize limitedSize(const QSize &size)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels <= metafileDrawingPixelLimit)
        return size;
    const double scale = std::sqrt(double(metafileDrawingPixelLimit) / double(pixels));
    return QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale)));
}

} // namespace

MetafileRendering::MetafileRendering(Prompts &prompts, std::function<void()> ready)
    : m_ready(std::move(ready))
{
    m_pool.setMaxThreadCount(1);
    connectReported(
        prompts, &m_watcher, &QFutureWatcher<QImage>::finished, &m_watcher, [this] { finished(); });
}

MetafileRendering::~MetafileRendering()
{
    if (m_running.stop)
        m_running.stop->store(true);
    m_watcher.waitForFinished();
}

void MetafileRendering::setMetafile(std::shared_ptr<const Metafile> metafile)
{
    m_metafile = std::move(metafile);
    m_drawing = QImage();
    m_drawingSize = m_wanted = QSize();
    if (m_running.stop)
        m_running.stop->store(true);
}

QImage MetafileRendering::drawing(const QSize &size)
{
    if (!m_metafile || size.isEmpty())
        return {};
    if (size != m_drawingSize && size != m_wanted) {
        m_wanted = size;
        if (!m_running.metafile)
            start(size);
        else if (m_running.size != size || m_running.metafile != m_metafile)
            m_running.stop->store(true); // the newer size starts when it ends
    }
    return m_drawing;
}

void MetafileRendering::start(const QSize &size)
{
    m_running = Job { m_metafile, size, std::make_shared<std::atomic_bool>(false) };
    ++m_replays;
    m_watcher.setFuture(QtConcurrent::run(
        &m_pool, [metafile = m_metafile, drawn = limitedSize(size), stop = m_running.stop] {
            return metafile->render(drawn, stop.get());
        }));
}

void MetafileRendering::finished()
{
    const Job done = std::exchange(m_running, Job {});
    if (!done.stop->load() && done.metafile == m_metafile && done.size == m_wanted) {
        m_drawing = m_watcher.result();
        m_drawingSize = done.size;
        m_wanted = QSize();
        m_ready();
    } else if (m_metafile && m_wanted.isValid()) {
        start(m_wanted);
    }
}

} // namespace lumipane
