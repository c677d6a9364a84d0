// Records of the clip and of regions: clip rectangles, paths and regions, and filled regions.
#include "shared/metafile/metafile_player.h"

#include <QPainter>

namespace lumipane {

namespace {

// A WMF region object: scans of a top, a bottom and pairs of left and right edges.
LogicalRegion wmfRegion(const MetafileBytes &p)
{
    LogicalRegion region;
    region.area.setFillRule(Qt::WindingFill);
    const qint64 scans = p.i16(10);
    qint64 at = 22;
    for (qint64 i = 0; i < scans && p.has(at, 6); ++i) {
        const qint64 count = p.u16(at);
        const double top = p.i16(at + 2), bottom = p.i16(at + 4);
        if (!p.has(at + 6, count * 2 + 2))
            break;
        for (qint64 k = 0; k + 1 < count; k += 2)
            region.area.addRect(QRectF(
                QPointF(p.i16(at + 6 + k * 2), top), QPointF(p.i16(at + 8 + k * 2), bottom)));
        at += 6 + count * 2 + 2;
    }
    return region;
}

} // namespace

void MetafilePlayer::applyClip()
{
    std::optional<QPainterPath> clip = m_state.clip;
    if (m_outerClip)
        clip = clip ? clip->intersected(*m_outerClip) : *m_outerClip;
    if (!clip) {
        m_painter.setClipping(false);
        return;
    }
    const QTransform kept = m_painter.transform();
    m_painter.resetTransform();
    m_painter.setClipPath(*clip);
    m_painter.setTransform(kept);
}

void MetafilePlayer::combineClip(const QPainterPath &region, quint32 mode)
{
    QPainterPath whole;
    whole.addRect(QRectF(-1e9, -1e9, 2e9, 2e9));
    const QPainterPath current = m_state.clip.value_or(whole);
    switch (mode) {
    case 1:
        m_state.clip = current.intersected(region);
        break;
    case 2:
        m_state.clip = current.united(region);
        break;
    case 3:
        m_state.clip = current.subtracted(region).united(region.subtracted(current));
        break;
    case 4:
        m_state.clip = current.subtracted(region);
        break;
    case 5:
        m_state.clip = region;
        break;
    default:
        return;
    }
    applyClip();
}

void MetafilePlayer::clearClip()
{
    m_state.clip.reset();
    applyClip();
}

void MetafilePlayer::clipToLogicalRect(const QRectF &rect, bool exclude)
{
    if (!prepare())
        return;
    QPainterPath path;
    path.addRect(rect.normalized());
    combineClip(m_transform.map(path), exclude ? 4 : 1);
}

std::optional<QPainterPath> MetafilePlayer::regionOf(const MetafileBytes &data) const
{
    const quint32 count = data.u32(8);
    if (data.u32(0) != 32 || !data.has(32, qint64(count) * 16))
        return std::nullopt;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (quint32 i = 0; i < count; ++i) {
        const qint64 at = 32 + qint64(i) * 16;
        path.addRect(QRectF(
            QPointF(data.i32(at), data.i32(at + 4)), QPointF(data.i32(at + 8), data.i32(at + 12))));
    }
    return m_base.map(path);
}

void MetafilePlayer::offsetClip(const QPointF &logical)
{
    if (m_state.clip && prepare(false, false)) {
        m_state.clip->translate(m_transform.map(logical) - m_transform.map(QPointF()));
        applyClip();
    }
}

const LogicalRegion *MetafilePlayer::regionAt(qint64 index) const
{
    if (index < 0 || index >= qint64(m_objects.size()))
        return nullptr;
    return std::get_if<LogicalRegion>(&m_objects[std::size_t(index)]);
}

void MetafilePlayer::fillLogicalRegion(const LogicalRegion &region, const QBrush &brush)
{
    if (prepare(false, false))
        fillRegion(m_transform.map(region.area), brush);
}

void MetafilePlayer::fillRegion(const QPainterPath &region, const QBrush &brush)
{
    if (!prepare(false, false))
        return;
    m_painter.resetTransform();
    m_painter.fillPath(region, brush);
    m_painter.setTransform(m_transform);
}

// --- EMF ---------------------------------------------------------------------------------------

void MetafilePlayer::emfOffsetClip(quint32, const MetafileBytes &p)
{
    offsetClip(emfPointAt(p, 0));
}

void MetafilePlayer::emfClipToRect(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 16))
        clipToLogicalRect(emfRectAt(p, 0), type == 29);
}

void MetafilePlayer::emfSelectClipPath(quint32, const MetafileBytes &p)
{
    if (prepare(false, false)) {
        QPainterPath path = m_path;
        path.setFillRule(m_state.fillRule);
        combineClip(m_transform.map(path), p.u32(0));
    }
    m_inPath = false;
    m_path = QPainterPath();
}

void MetafilePlayer::emfFillRegion(quint32, const MetafileBytes &p)
{
    const auto region = regionOf(p.sub(24, p.u32(16)));
    if (const QBrush *brush = brushAt(p.u32(20)); region && brush)
        fillRegion(*region, *brush);
}

void MetafilePlayer::emfPaintRegion(quint32, const MetafileBytes &p)
{
    if (const auto region = regionOf(p.sub(20, p.u32(16))))
        fillRegion(*region, m_state.brush);
}

// No region with the copy mode clears the clip.
void MetafilePlayer::emfSelectClipRegion(quint32, const MetafileBytes &p)
{
    const quint32 mode = p.u32(4);
    if (mode == 5 && p.u32(0) == 0)
        clearClip();
    else if (const auto region = regionOf(p.sub(8, p.u32(0))))
        combineClip(*region, mode);
}

// --- WMF ---------------------------------------------------------------------------------------

void MetafilePlayer::wmfClipToRect(quint32 type, const MetafileBytes &p)
{
    if (p.has(0, 8))
        clipToLogicalRect(wmfRectAt(p, 0), type == 0x0415);
}

void MetafilePlayer::wmfCreateRegion(quint32, const MetafileBytes &p)
{
    storeInFreePlace(wmfRegion(p));
}

// No region clears the clip.
void MetafilePlayer::wmfSelectClipRegion(quint32, const MetafileBytes &p)
{
    const LogicalRegion *region = regionAt(p.u16(0));
    if (!region)
        clearClip();
    else if (prepare(false, false))
        combineClip(m_transform.map(region->area), 5);
}

void MetafilePlayer::wmfFillRegion(quint32, const MetafileBytes &p)
{
    const LogicalRegion *region = regionAt(p.u16(0));
    if (const QBrush *brush = brushAt(p.u16(2)); region && brush)
        fillLogicalRegion(*region, *brush);
}

void MetafilePlayer::wmfPaintRegion(quint32, const MetafileBytes &p)
{
    if (const LogicalRegion *region = regionAt(p.u16(0)))
        fillLogicalRegion(*region, m_state.brush);
}

void MetafilePlayer::wmfOffsetClip(quint32, const MetafileBytes &p)
{
    if (p.has(0, 4))
        offsetClip(wmfPointAt(p, 0));
}

} // namespace lumipane
