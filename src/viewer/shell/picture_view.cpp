#include "viewer/shell/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "shared/errors/report_errors.h"
#include "viewer/shell/picture_zoom.h"

namespace lumipane {

PictureView::PictureView(Prompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_rendering(prompts, [this] { update(); })
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    resize(0, 0);
}

void PictureView::setPicture(const QImage &picture)
{
    m_movie.reset();
    m_picture = picture;
    m_metafile.reset();
    m_rendering.setMetafile(nullptr);
    if (!m_zoomed)
        resize(naturalSize());
    update();
}

void PictureView::setPicture(const Metafile &metafile)
{
    m_movie.reset();
    m_picture = QImage();
    m_metafile = std::make_shared<const Metafile>(metafile);
    m_rendering.setMetafile(m_metafile);
    if (!m_zoomed)
        resize(naturalSize());
    update();
}

void PictureView::clearPicture()
{
    m_movie.reset();
    m_picture = QImage();
    m_metafile.reset();
    m_rendering.setMetafile(nullptr);
    if (!m_zoomed)
        resize(0, 0);
    update();
}

void PictureView::playAnimation(std::unique_ptr<QMovie> movie, Prompts &prompts)
{
    m_movie = std::move(movie);
    if (!m_movie)
        return;
    connectReported(prompts, m_movie.get(), &QMovie::frameChanged, this, &PictureView::showFrame);
    m_movie->start();
}

void PictureView::showFrame()
{
    const QImage frame = m_movie->currentImage();
    if (frame.isNull())
        return;
    m_picture = frame;
    if (!m_zoomed && size() != m_picture.size())
        resize(m_picture.size());
    update();
}

QSize PictureView::naturalSize() const
{
    return m_metafile ? m_metafile->naturalSize() : m_picture.size();
}

void PictureView::setNaturalSize()
{
    m_zoomed = false;
    resize(naturalSize());
    update();
}

void PictureView::setZoomedSize(const QSize &size)
{
    m_zoomed = true;
    resize(size);
    update();
}

void PictureView::paintEvent(QPaintEvent *event)
{
    if (m_metafile) {
        // Until the drawing at this size is done, the one at the last size stands in for it.
        const QSize device = size() * devicePixelRatioF();
        const QImage drawing = m_rendering.drawing(device);
        if (drawing.isNull())
            return;
        const QRect exposed = event->rect();
        const double sx = double(drawing.width()) / width();
        const double sy = double(drawing.height()) / height();
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, drawing.size() != device);
        painter.drawImage(QRectF(exposed), drawing,
            QRectF(
                exposed.x() * sx, exposed.y() * sy, exposed.width() * sx, exposed.height() * sy));
        return;
    }
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (!m_zoomed) {
        painter.drawImage(event->rect(), m_picture, event->rect());
        return;
    }
    const QRectF source = visibleSourceRect(event->rect(), size(), m_picture.size());
    if (source.isEmpty())
        return;
    const double sx = double(width()) / m_picture.width();
    const double sy = double(height()) / m_picture.height();
    // Whole source pixels, so neighbouring exposed strips line up.
    const QRect wholeSource = source.toAlignedRect().intersected(m_picture.rect());
    const QRectF target(wholeSource.x() * sx, wholeSource.y() * sy, wholeSource.width() * sx,
        wholeSource.height() * sy);
    painter.setClipRect(event->rect());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, sx < 1.0 || sy < 1.0);
    painter.drawImage(target, m_picture, wholeSource);
}

} // namespace lumipane
