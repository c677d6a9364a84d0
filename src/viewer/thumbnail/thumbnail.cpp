#include "viewer/thumbnail/thumbnail.h"

#include <algorithm>

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextDocument>

#include "shared/files/file_drag.h"
#include "shared/files/native_names.h"
#include "shared/metafile/metafile.h"

namespace lumipane {

TileColors::TileColors(ThumbnailTile *owner)
    : m_owner(owner)
{ }

void TileColors::change(ColorCode &field, ColorCode value)
{
    if (field == value)
        return;
    field = value;
    if (m_owner)
        m_owner->update();
}

void TileColors::setColor(ColorCode value)
{
    change(m_color, value);
}
void TileColors::setHiLite(ColorCode value)
{
    change(m_hiLite, value);
}
void TileColors::setShadow(ColorCode value)
{
    change(m_shadow, value);
}

void TileColors::assign(const TileColors &source)
{
    m_color = source.m_color;
    m_hiLite = source.m_hiLite;
    m_shadow = source.m_shadow;
}

ThumbnailTile::ThumbnailTile(QWidget *parent)
    : QWidget(parent)
{
    resize(100, 100);
}

template <typename T> void ThumbnailTile::change(T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    update();
}

void ThumbnailTile::setColors(const TileColors &value)
{
    if (&value == &m_colors)
        return;
    m_colors.assign(value);
    update();
}

void ThumbnailTile::setHotColors(const TileColors &value)
{
    // The hot colours show at the next repaint only.
    if (&value != &m_hotColors)
        m_hotColors.assign(value);
}

void ThumbnailTile::setBorderWidth(int value)
{
    change(m_borderWidth, value);
}
void ThumbnailTile::setAutoShade(bool value)
{
    change(m_autoShade, value);
}
void ThumbnailTile::setIntensity(int value)
{
    change(m_intensity, value);
}
void ThumbnailTile::setCaption(const QString &value)
{
    change(m_caption, value);
}

void ThumbnailTile::setCapBorder(bool value)
{
    change(m_capBorder, value);
}
void ThumbnailTile::setFlat(bool value)
{
    change(m_flat, value);
}
void ThumbnailTile::setHotTrack(bool value)
{
    m_hotTrack = value;
}

void ThumbnailTile::setHint(const QString &value)
{
    m_hint = value;
    // Tool tips take any text that looks like markup as markup; a file name is escaped.
    const QString shown = displayName(value);
    setToolTip(shown.isEmpty() ? QString() : Qt::convertFromPlainText(shown, Qt::WhiteSpaceNoWrap));
}

void ThumbnailTile::setPicture(const LoadedPicture &value)
{
    if (&value == &m_picture)
        return;
    m_picture = value;
    update();
}

TileLook ThumbnailTile::look() const
{
    return TileLook { width(), height(), m_borderWidth, m_pressed, m_flat, m_hovered, m_capBorder };
}

const TileColors &ThumbnailTile::activeColors() const
{
    return m_hotTrack && m_hovered ? m_hotColors : m_colors;
}

namespace {

void fill(QPainter &painter, const TileRect &r, const QColor &color)
{
    if (r.width() > 0 && r.height() > 0)
        painter.fillRect(r.left, r.top, r.width(), r.height(), color);
}

// A line from (x1,y1) to (x2,y2), horizontal or vertical, drawn without its end point.
void line(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &color)
{
    if (x1 == x2 && y1 != y2) {
        const int top = y1 < y2 ? y1 : y2 + 1;
        painter.fillRect(x1, top, 1, std::abs(y2 - y1), color);
    } else if (y1 == y2 && x1 != x2) {
        const int left = x1 < x2 ? x1 : x2 + 1;
        painter.fillRect(left, y1, std::abs(x2 - x1), 1, color);
    }
}

// Outline in the pen colour, inside in the brush colour, as a filled rectangle is drawn.
void rectangle(QPainter &painter, const TileRect &r, const QColor &pen, const QColor &brush)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    fill(painter, r, pen);
    fill(painter, r.insetted(), brush);
}

} // namespace

void ThumbnailTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const TileLook look = this->look();
    const TileColors &triple = activeColors();
    // A tile looks the same while its window is disabled (as while the tiles flow again).
    QPalette colors = palette();
    colors.setCurrentColorGroup(QPalette::Active);
    const QColor fillColor = colorToQColor(triple.color(), colors);

    // Background: the last column and row keep what lies beneath the tile.
    fill(painter, TileRect { 0, 0, look.width - 1, look.height - 1 }, fillColor);

    QColor light, dark;
    if (m_autoShade) {
        light = lightenColor(fillColor, m_intensity);
        dark = darkenColor(fillColor, m_intensity);
    } else {
        light = colorToQColor(triple.hiLite(), colors);
        dark = colorToQColor(triple.shadow(), colors);
    }
    const QColor &first = m_pressed ? dark : light;
    const QColor &second = m_pressed ? light : dark;
    for (const TileRect &r : tileRings(look)) {
        line(painter, r.left, r.bottom, r.left, r.top, first);
        line(painter, r.left, r.top, r.right, r.top, first);
        line(painter, r.right, r.top, r.right, r.bottom, second);
        line(painter, r.right, r.bottom, r.left, r.bottom, second);
    }

    if (!m_caption.isEmpty()) {
        const CaptionBand band = tileCaptionBand(look, painter.fontMetrics().height());
        if (m_capBorder) {
            rectangle(painter, band.outerFrame, Qt::black, fillColor);
            rectangle(painter, band.innerFrame, Qt::black, fillColor);
        }
        const TileRect &q = band.textRect;
        fill(painter, q, fillColor);
        if (q.width() > 0 && q.height() > 0) {
            painter.save();
            painter.setClipRect(q.left, q.top, q.width(), q.height());
            painter.setPen(colors.color(QPalette::WindowText));
            painter.drawText(QRect(band.textOrigin, QSize(1 << 15, q.height())),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
            painter.restore();
        }
        m_captionRect = q;
    }

    const QSize natural
        = m_picture.naturalSize.isValid() ? m_picture.naturalSize : m_picture.image.size();
    if (const auto r = tilePictureRect(look, m_captionRect, natural);
        r && !m_picture.image.isNull()) {
        const QRect target(r->left, r->top, r->width(), r->height());
        // A metafile is drawn again at the size it takes here, so that it stays sharp.
        if (m_picture.metafile && m_picture.image.size() != target.size() && !target.isEmpty())
            m_picture.image = m_picture.metafile->render(target.size());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_picture.image);
    }

    if (m_current) {
        // A dotted frame just inside the bevel marks the tile the keys act on.
        const int inside = std::max(m_borderWidth, 0) + 1;
        painter.setPen(QPen(colors.color(QPalette::WindowText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRect(inside, inside, look.width - 2 * inside - 1, look.height - 2 * inside - 1));
    }
}

void ThumbnailTile::setCurrent(bool value)
{
    change(m_current, value);
}

void ThumbnailTile::enterEvent(QEnterEvent *)
{
    if (m_hovered)
        return;
    m_hovered = true;
    update();
    emit mouseEntered();
}

void ThumbnailTile::leaveEvent(QEvent *)
{
    if (!m_hovered)
        return;
    m_hovered = false;
    update();
    emit mouseLeft();
}

void ThumbnailTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftDown = true;
        m_pressedAt = event->position().toPoint();
        if (!m_pressed) {
            m_pressed = true;
            update();
        }
    }
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void ThumbnailTile::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_leftDown || m_filePath.isEmpty()
        || (event->position().toPoint() - m_pressedAt).manhattanLength()
            < QApplication::startDragDistance())
        return;
    // A drag is no click: the button comes up in another program.
    m_leftDown = false;
    m_pressed = false;
    update();
    auto *drag = new QDrag(this);
    drag->setMimeData(fileDragData({ m_filePath }));
    if (!m_picture.image.isNull())
        drag->setPixmap(QPixmap::fromImage(m_picture.image.scaled(64, 64, Qt::KeepAspectRatio)));
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void ThumbnailTile::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The click comes first, while the tile still looks pressed.
    // A handler may free the tile (a renewed view); nothing of it is touched afterwards.
    const QPointer<ThumbnailTile> alive(this);
    if (event->button() == Qt::LeftButton) {
        const bool click = m_leftDown && rect().contains(at);
        m_leftDown = false;
        if (click)
            emit clicked();
    }
    if (alive)
        emit mouseReleased(event->button(), event->modifiers(), at);
    if (alive && m_pressed) {
        m_pressed = false;
        update();
    }
}

} // namespace lumipane
